/*
 * Turns a level record's playMode number into the mode object that answers for it. Every lookup
 * goes through one fixed table, and both the quota and the record checks reach a mode by way of
 * Find. CheckEventBudget closes the loop: a mode's Check calls it, and it asks PlayModeQuota for
 * that same mode's quota.
 */
#include "play/modes/PlayModes.h"

#include <cmath>
#include <span>
#include <string>

// Each defined in its own file of this folder.
const PlayMode& NullMode();
const PlayMode& ReshuffleMode();
const PlayMode& NewPairsMode();
const PlayMode& AlternatingMode();
const PlayMode& TimeBackMode();
const PlayMode& SlideMode();

namespace {

// Indexed by playMode; entry 0 is the null mode, which no level uses.
std::span<const PlayMode* const> Table() {
    // The position is the mode's number, so a new mode goes at the end; inserting one would
    // renumber those after it.
    static const PlayMode* const table[] = {&NullMode(),        &ReshuffleMode(), &NewPairsMode(),
                                            &AlternatingMode(), &TimeBackMode(),  &SlideMode()};
    return table;
}

class TableChecks final : public PlayModeChecks {
  public:
    int Count() const override { return PlayModes::Count(); }
    void CheckRecord(const LevelAttribute& record, const FieldFault& bad) const override {
        PlayModes::Find(record.playMode).Check(record, bad);
    }
};

}  // namespace

const PlayMode& PlayModes::Find(int number) {
    std::span<const PlayMode* const> table = Table();
    // The lower bound is tested before the cast to size_t, where a negative number would turn into
    // a huge index.
    if (number < 1 || number >= static_cast<int>(table.size())) return *table.front();
    return *table[static_cast<std::size_t>(number)];
}

// The null mode in entry 0 is not counted: six entries give 5.
int PlayModes::Count() { return static_cast<int>(Table().size()) - 1; }

const PlayModeChecks& PlayModes::Checks() {
    static const TableChecks checks;
    return checks;
}

int PlayModeQuota(const LevelAttribute& record) {
    // The modes divide by randomTimes, so 0 must be caught before their Quota is asked.
    if (record.randomTimes <= 0) return 0;
    return PlayModes::Find(record.playMode).Quota(record);
}

int RoundQuota(float quotient) {
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(quotient));
}

void CheckEventBudget(const LevelAttribute& r, const FieldFault& bad) {
    const std::string mode = std::to_string(r.playMode);
    if (r.randomTimes < 1)
        bad("randomTimes",
            std::to_string(r.randomTimes) + " in mode " + mode + ", needs 1 or more");
    // Reached only with randomTimes of 1 or more, as `bad` throws. In mode 1, itemNum 48 with
    // randomTimes 20 gives 24 / 20 = 1.2, rounded to 1 and refused.
    int quota = PlayModeQuota(r);
    if (quota < 2)
        bad("randomTimes", std::to_string(r.randomTimes) + " with itemNum " +
                               std::to_string(r.itemNum) + " gives " + std::to_string(quota) +
                               " pairs per event, needs 2 or more");
}
