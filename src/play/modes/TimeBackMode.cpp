// Mode 4: every removed pair gives time back to the clock.
#include "board/ItemManager.h"
#include "play/modes/PlayMode.h"

namespace {

class TimeBack final : public PlayMode {
  public:
    void OnPairRemoved(JudgeLink&, ItemManager& board, const LevelAttribute& level, GameObject*,
                       GameObject*) const override {
        if (!board.itemObjects.empty()) board.AddTimer(level.addTime, level.time);
    }
    DeadEndRepair DeadEnd() const override { return DeadEndRepair::reshuffleFromThreeTiles; }
    // Time given back is fractional, so the clock bar is too.
    bool FractionalClock() const override { return true; }
};

}  // namespace

const PlayMode& TimeBackMode() {
    static const TimeBack mode;
    return mode;
}
