#pragma once
// The combo chain of quick successive matches and the best combo of the current level.
#include <map>

#include "game/Base.h"
#include "play/ComboState.h"

class ComboManager : public Base<ComboManager> {
  public:
    float startComboTime = 0;
    int comboStandardTime = 3;
    int comboNum = 0;
    int maxComboNum = 0;
    ComboState comboState = ComboState::noSelect;
    bool isFirstSucess = false;
    int brokenComboNum = 0;  // the count of the chain a late pair just broke
    std::map<int, int> levelMaxComboDic;

    int ComboStandardTime() const { return comboStandardTime; }
    int ComboNum() const { return comboNum; }
    void SetComboNum(int v);
    int MaxComboNum();
    void SetMaxComboNum(int v);
    int GetLevelMaxComboNum(int level) const;

    // The combo machine's step for this frame (only while a chain is active).
    void Step(float frameTime);
    // After every second tap, with whether the pair was linked.
    void PairFinished(bool linked);
};
