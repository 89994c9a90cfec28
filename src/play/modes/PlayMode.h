#pragma once
// One play mode: what the level table, the removal sequence and the HUD ask of it. Each mode is
// a file beside this one with one line in PlayModes.cpp's table; NullMode.cpp is the template.
#include "data/LevelTables.h"

class GameObject;
class ItemManager;
class JudgeLink;

// How the removal sequence repairs a board left without a linkable pair.
enum class DeadEndRepair {
    reshuffle,                // always reshuffle
    reshuffleFromThreeTiles,  // reshuffle only while 3 or more tiles are live
    afterSlideFromThreeTiles  // wait for the slide to settle, then reshuffle in the slide's manner
};

class PlayMode {
  public:
    virtual ~PlayMode() = default;

    // Pairs per event window; only asked for records with randomTimes of 1 or more.
    virtual int Quota(const LevelAttribute&) const { return 0; }
    // Refuses a record this mode cannot play by calling `bad`, which throws.
    virtual void Check(const LevelAttribute&, const FieldFault&) const {}
    // Sets the mode's event budget on the selection component's first frame.
    virtual void PrimeBudget(JudgeLink&, const LevelAttribute&) const {}
    // True when the mode's own event takes the removed pair's cells off the link grid.
    virtual bool ClearsRemovedCells() const { return false; }
    // The mode's event after each removed pair, given the pair's two tiles.
    virtual void OnPairRemoved(JudgeLink&, ItemManager&, const LevelAttribute&, GameObject*,
                               GameObject*) const {}
    virtual DeadEndRepair DeadEnd() const { return DeadEndRepair::reshuffle; }
    // True when the clock bar runs in fractions of a second (a mode that gives time back).
    virtual bool FractionalClock() const { return false; }
};

// A quotient of the event quota rounded as the level data expects: halves to the even neighbour.
int RoundQuota(float quotient);
// The event budget of the windowed modes: randomTimes 1 or more and a quota of 2 or more, since
// the chance step divides by quota - 1.
void CheckEventBudget(const LevelAttribute& record, const FieldFault& bad);
