#pragma once
// The world camera's framing of the level's board: the board takes all the room the HUD leaves
// it, as large as that room allows with its tiles square, and sits in the middle of that room, on
// any window shape. Everything on the board (tiles, links, frames, slides, picks) is world
// space, so it follows the camera.
#include <optional>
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
// Showing or hiding one tells the framing to look for the marks again, so that it need not search
// the scene every frame.
class KeepClearOfBoard : public Behaviour<KeepClearOfBoard> {
  public:
    void OnEnable() override { MarksChanged(); }
    void OnDisable() override { MarksChanged(); }

  private:
    static void MarksChanged();
};

// On the world camera of the level scene; frames the board of the scene's ItemManager.
class BoardFraming : public Behaviour<BoardFraming> {
  public:
    float margin = 24;  // canvas units
    void Update() override;
    // The framing for the window as it is now, or none while there is no board.
    bool Reframe();

    void ForgetMarks() { marks_.reset(); }

  private:
    float authoredSize_ = 0;
    float authoredZ_ = 0;
    // What the framing was worked out from. Widgets beside the board move only when the window
    // changes or once while the scene lays itself out, so once the framing has come out the same a
    // few frames running, it is not worked out again until one of these changes.
    struct Inputs {
        Rect safe;
        Vector2 reference;
        Vector2 units;
        float size = 0;
        Vector3 at;
        bool operator==(const Inputs&) const = default;
    };
    std::optional<std::vector<KeepClearOfBoard*>> marks_;  // none: search again
    Inputs inputs_;
    int sameFrames_ = 0;
};
