// Mode 5: after every removed pair the remaining tiles slide in the level's direction.
#include <string>

#include "board/ItemManager.h"
#include "play/modes/PlayMode.h"

namespace {

class Slide final : public PlayMode {
  public:
    // The slide clears the removed pair's cells; without one the board breaks.
    void Check(const LevelAttribute& r, const FieldFault& bad) const override {
        if (r.removeIndex < 1 || r.removeIndex > 6)
            bad("removeIndex", std::to_string(r.removeIndex) + " is not a slide 1..6 of mode 5");
    }
    bool ClearsRemovedCells() const override { return true; }
    void OnPairRemoved(JudgeLink&, ItemManager& board, const LevelAttribute& level,
                       GameObject* first, GameObject* second) const override {
        board.ItemMoveEffect(level.removeIndex, first, second, 0.3f);
    }
    DeadEndRepair DeadEnd() const override { return DeadEndRepair::afterSlideFromThreeTiles; }
};

}  // namespace

const PlayMode& SlideMode() {
    static const Slide mode;
    return mode;
}
