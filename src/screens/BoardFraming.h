#pragma once
// The world camera's framing of the level's board: the board takes all the room the HUD leaves
// it, as large as that room allows with its tiles square, and sits in the middle of that room, on
// any window shape. Everything on the board (tiles, links, frames, slides, picks) is world
// space, so it follows the camera.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

struct BoardView {
    float zoom = 1;  // against the camera's size as authored
    Vector2 centre;  // where the board's centre lands, in canvas coordinates
};

// Fits a board of `extent` (canvas units at zoom 1) in `room`: each rect of `keepClear` that
// reaches into the room is cut away, the board taking the side of it with the most room; the
// board stays `margin` clear of the room's edges and of what it keeps clear of.
BoardView FitBoard(Rect room, const std::vector<Rect>& keepClear, Vector2 extent, float margin);

// Marks a widget beside the board that the board keeps clear of (the HUD card, its buttons).
class KeepClearOfBoard : public Behaviour<KeepClearOfBoard> {};

// On the world camera of the level scene; frames the board of the scene's ItemManager.
class BoardFraming : public Behaviour<BoardFraming> {
  public:
    float margin = 24;  // canvas units
    void Update() override;
    // The framing for the window as it is now, or none while there is no board.
    bool Reframe();

  private:
    float authoredSize_ = 0;
    float authoredZ_ = 0;
};
