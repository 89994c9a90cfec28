// The template of a play mode: a level that only removes pairs. A new mode copies this file,
// overrides the hooks it needs and takes its number in PlayModes.cpp's table; its levels go in
// Jsons/Level and its name and level range in Jsons/playModeName.
#include "play/modes/PlayMode.h"

namespace {

class Null final : public PlayMode {
  public:
    // A mode with an event budget spread over windows of pairs says how many pairs a window is
    // long (see the windowed modes); without windows, 0.
    int Quota(const LevelAttribute&) const override { return 0; }
    // The level table is refused at load, naming record and key, for a record this mode could
    // not play; `bad` throws. Nothing here is needed beyond the checks every record gets.
    void Check(const LevelAttribute&, const FieldFault&) const override {}
    // A budget of events (JudgeLink's randomA/B/C) is set from the record here.
    void PrimeBudget(JudgeLink&, const LevelAttribute&) const override {}
    // A mode whose event moves the tiles itself clears the removed cells there; otherwise the
    // removal sequence clears them at once.
    bool ClearsRemovedCells() const override { return false; }
    // What happens after every removed pair, before the dead-end test.
    void OnPairRemoved(JudgeLink&, ItemManager&, const LevelAttribute&, GameObject*,
                       GameObject*) const override {}
    // How a board with no linkable pair left is repaired.
    DeadEndRepair DeadEnd() const override { return DeadEndRepair::reshuffle; }
    // Whether the clock bar shows fractions of a second.
    bool FractionalClock() const override { return false; }
};

}  // namespace

const PlayMode& NullMode() {
    static const Null mode;
    return mode;
}
