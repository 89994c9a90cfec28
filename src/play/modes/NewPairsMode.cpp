// Mode 2: a budget of new tiles at random moments, at most one batch per window of pairs.
#include "play/JudgeLink.h"
#include "play/modes/PlayMode.h"

namespace {

class NewPairs final : public PlayMode {
  public:
    int Quota(const LevelAttribute& r) const override {
        return RoundQuota(static_cast<float>(r.randomTimes + r.itemNum / 2) /
                          static_cast<float>(r.randomTimes));
    }
    void Check(const LevelAttribute& r, const FieldFault& bad) const override {
        CheckEventBudget(r, bad);
    }
    void PrimeBudget(JudgeLink& judge, const LevelAttribute& r) const override {
        judge.randomB = r.randomTimes;
    }
    void OnPairRemoved(JudgeLink& judge, ItemManager&, const LevelAttribute&, GameObject*,
                       GameObject*) const override {
        judge.WindowedEvent(judge.randomB, false, judge.Quota(), true);
    }
    // New tiles may leave too few to reshuffle into a linkable board.
    DeadEndRepair DeadEnd() const override { return DeadEndRepair::reshuffleFromThreeTiles; }
};

}  // namespace

const PlayMode& NewPairsMode() {
    static const NewPairs mode;
    return mode;
}
