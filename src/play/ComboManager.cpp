/*
 * Counts linked pairs that follow each other in time and saves the level's highest count.
 * PairFinished only judges a pair and sets comboState; Step later turns that state into the count,
 * the coins and the event. Both depend on isFirstSucess, which marks an open chain: the pair that
 * opens one counts 0, and the next one in time makes it 1.
 */
#include "play/ComboManager.h"

#include <string>

#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "play/GoldManager.h"
#include "play/LevelEvents.h"

namespace {
std::string MaxComboKey(int level) {
    return GameDataSaveManager::LevelKey(level, GameDataSaveManager::maxComboSuffix);
}
}  // namespace

void ComboManager::SetComboNum(int v) {
    comboNum = v;
    // The best is read from the save and written only when beaten, so a reset to 0 leaves it
    // alone.
    if (comboNum > MaxComboNum()) SetMaxComboNum(comboNum);
}

int ComboManager::MaxComboNum() {
    maxComboNum = GameDataSaveManager::GetIntData(MaxComboKey(LevelManager::currentLevel()), 0);
    return maxComboNum;
}

void ComboManager::SetMaxComboNum(int v) {
    maxComboNum = v;
    GameDataSaveManager::SaveIntData(MaxComboKey(LevelManager::currentLevel()), v);
}

int ComboManager::GetLevelMaxComboNum(int level) const {
    return GameDataSaveManager::GetIntData(MaxComboKey(level), 0);
}

void ComboManager::Step(float frameTime) {
    if (!isFirstSucess) return;
    switch (comboState) {
        case ComboState::noSelect:
            startComboTime = 0;
            break;
        case ComboState::start:
            startComboTime += frameTime;
            break;
        case ComboState::sucess:
            SetComboNum(ComboNum() + 1);
            GoldManager::AddGoldCoins(GoldManager::comboGoldStandard);
            LevelEvents::comboChanged.Emit();
            startComboTime = 0;
            // Leaving the sucess state makes the pair count once; otherwise each frame would add
            // another combo and more coins.
            comboState = ComboState::start;
            break;
        case ComboState::faild:
            // Only a counted combo is a loss worth telling; a chain of one pair breaks silently.
            if (brokenComboNum > 0)
                LevelEvents::comboChanged.Emit();
            // Cleared after the event, so listeners can still read how long the lost chain was.
            brokenComboNum = 0;
            SetComboNum(0);
            comboState = ComboState::noSelect;
            break;
    }
}

void ComboManager::PairFinished(bool linked) {
    // The limit itself is late: with 3 seconds, 2.9 continues the chain and 3.0 breaks it.
    bool late = startComboTime >= float(comboStandardTime);
    if (linked && isFirstSucess) {
        if (late) {
            isFirstSucess = false;
            comboState = ComboState::faild;
        } else {
            comboState = ComboState::sucess;
        }
    } else {
        if (late) {
            isFirstSucess = false;
            comboState = ComboState::faild;
        }
        // A miss within the time changes nothing and the clock runs on. A late miss closes the
        // chain, and Step then does nothing until a linked pair opens a new one.
        if (!linked) return;
    }
    if (!isFirstSucess) {
        // The late pair starts the next chain at once; the frame step still tells of the old one.
        brokenComboNum = comboNum;
        // Comes after the copy, since it wipes the count: a chain of 4 leaves brokenComboNum at 4
        // and comboNum at 0.
        SetComboNum(0);
        isFirstSucess = true;
    }
}
