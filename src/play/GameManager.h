#pragma once
// Runs a level from creation to its end and holds the play flags the other level parts test.
#include "data/LevelFlags.h"
#include "engine/GameObject.h"

class GameManager : public Behaviour<GameManager> {
  public:
    static constexpr int sortingOrderStandard = 50;

    static bool isPause() { return pause; }
    static void SetisPause(bool v);  // also sets the time scale: 0 paused, 1 running
    static bool isOver() { return over; }
    static void SetisOver(bool v);  // true ends the level
    static bool isSucess() { return sucess; }
    static void SetisSucess(bool v) { sucess = v; }
    static inline bool& isRestItem = LevelFlags::isRestItem;

    static bool isNewRecord();
    static void SetisNewRecord(bool v);
    static bool isNewTheme();
    static void SetisNewTheme(bool v);
    static bool isNewModel();
    static void SetisNewModel(bool v);

    static void PassLevel();
    // Loads the level and play-mode tables; false when they are unusable (the creation step stops).
    static bool LoadLevelInfo();
    static void LoadSaveData();
    static void GetLockedTheme();
    static void LoadAllVoiceFiles();


    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

  private:
    static void EndLevel();
    static void LoseLevel();
    static void WinLevel();
    static inline bool& pause = LevelFlags::pause;
    static inline bool over = false;
    static inline bool sucess = false;
    static inline bool isRecord = false;
    static inline bool isTheme = false;
    bool ready_ = false;
};
