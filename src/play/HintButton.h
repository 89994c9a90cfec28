#pragma once
// The HUD's hint button: three times a level it lights up a pair that links (the one with the
// fewest turns, then the nearest) until one of them is tapped, 3 s pass or the board rearranges.
// Nothing else in the game changes for it.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Component.h"

class GameObject;
class Button;
class Text;

class HintButton : public Behaviour<HintButton> {
  public:
    static constexpr int perLevel = 3;
    static constexpr float showSeconds = 3;

    void Start() override;
    void Update() override;

    // Shows a hint now, as a press does; false when none may be shown, one is showing already or
    // no pair links.
    bool Show();
    int left() const { return left_; }
    bool showing() const { return !tiles_.empty(); }
    // The tiles of the hint showing, or none.
    std::pair<GameObject*, GameObject*> shownPair() const;
    bool CanHint() const;
    // The pair a hint shows on the board as it stands, or none.
    static std::pair<GameObject*, GameObject*> PickPair();

  private:
    void TakeDown();
    bool ShouldEnd() const;
    void Pulse();
    void Refresh();
    GameObject* Tile(size_t i) const;

    int left_ = perLevel;
    float age_ = 0;
    std::vector<uint64_t> tiles_, glows_;
    std::vector<std::pair<int, int>> cells_;
    size_t liveAtShow_ = 0;
    Button* button_ = nullptr;
    Text* count_ = nullptr;
    int shownLeft_ = -1;
};
