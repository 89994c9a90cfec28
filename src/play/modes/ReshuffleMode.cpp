// Mode 1: a budget of reshuffles at random moments, at most one per window of pairs.
#include "play/JudgeLink.h"
#include "play/modes/PlayMode.h"

namespace {

class Reshuffle final : public PlayMode {
  public:
    // Half of itemNum is shared out over the events: itemNum 48 and randomTimes 10 give 24 / 10 =
    // 2.4, so 2 pairs per window. The division needs a randomTimes other than 0, which
    // PlayModeQuota sees to.
    int Quota(const LevelAttribute& r) const override {
        return RoundQuota(static_cast<float>(r.itemNum / 2) / static_cast<float>(r.randomTimes));
    }
    void Check(const LevelAttribute& r, const FieldFault& bad) const override {
        CheckEventBudget(r, bad);
    }
    void PrimeBudget(JudgeLink& judge, const LevelAttribute& r) const override {
        judge.randomA = r.randomTimes;
    }
    void OnPairRemoved(JudgeLink& judge, ItemManager&, const LevelAttribute&, GameObject*,
                       GameObject*) const override {
        // This has to be the same counter that PrimeBudget fills.
        judge.WindowedEvent(judge.randomA, true, judge.Quota(), false);
    }
};

}  // namespace

const PlayMode& ReshuffleMode() {
    static const Reshuffle mode;
    return mode;
}
