// Mode 3: a budget of events that alternate between new tiles and a reshuffle.
#include "play/JudgeLink.h"
#include "play/modes/PlayMode.h"

namespace {

// Ties the event budget in randomC to the alternating event that follows each removed pair.
class Alternating final : public PlayMode {
  public:
    // Both halvings are whole-number divisions made before the float one: randomTimes 4 and
    // itemNum 50 give (2 + 25 - 1) / 4 = 6.5, which RoundQuota takes to 6.
    int Quota(const LevelAttribute& r) const override {
        return RoundQuota(static_cast<float>(r.randomTimes / 2 + r.itemNum / 2 - 1) /
                          static_cast<float>(r.randomTimes));
    }
    void Check(const LevelAttribute& r, const FieldFault& bad) const override {
        CheckEventBudget(r, bad);
    }
    void PrimeBudget(JudgeLink& judge, const LevelAttribute& r) const override {
        judge.randomC = r.randomTimes;
    }
    void OnPairRemoved(JudgeLink& judge, ItemManager&, const LevelAttribute&, GameObject*,
                       GameObject*) const override {
        judge.AlternatingEvent(judge.Quota());
    }
};

}  // namespace

const PlayMode& AlternatingMode() {
    static const Alternating mode;
    return mode;
}
