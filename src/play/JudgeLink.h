#pragma once
// Turns taps into tile selections and pair tests, and runs the removal sequence of linked pairs
// with the play-mode events.
#include "board/JudgeRules_Base.h"

class JudgeLink : public Behaviour<JudgeLink, JudgeRules_Base> {
  public:
    int x1 = 0, x2 = 0;
    int y1 = 0, y2 = 0;
    int value1 = 0, value2 = 0;
    bool isSelect = false;
    int LinkType = 0;
    Vector3 z1{}, z2{};
    // Events left for play modes 1, 2 and 3; Start fills only the one its level uses.
    int randomA = 0, randomB = 0, randomC = 0;
    GameObject* go1 = nullptr;
    GameObject* go2 = nullptr;
    int sucessNum = 0;
    // Highest roll that still fires an event. Each miss adds ChanceStep, so a quota of 5 gives 20,
    // 40, 60, 80, 100; an event drops it to -100 until the window resets.
    int sucessRandom = 20;
    int temp = 0;

    void Start() override;
    void Update() override;
    void IsSelect();
    bool IsSame(GameObject* first, GameObject* second);
    bool IsLink(int ax1, int ay1, int ax2, int ay2, GameObject* first, GameObject* second);
    void SetTween(GameObject* tile);
    Routine DestoryObj(int a1, int b1, int a2, int b2, GameObject* first, GameObject* second);

    // The event schemes the play modes (play/modes/) run after a removed pair.
    void WindowedEvent(int& events, bool reshuffle, int quota, bool isModeTwo);
    void AlternatingEvent(int quota);
    int Quota() const;

  private:
    void Highlight(GameObject& tile, bool on);
    void PlayModeEvent(GameObject* first, GameObject* second);
    void LastEvent(int& events, bool reshuffle, bool isModeTwo);
    int ChanceStep(int quota) const;
};
