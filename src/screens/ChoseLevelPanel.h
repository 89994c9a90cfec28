#pragma once
// The level chooser: one entry per passed level with its best time, best combo and stars; an entry
// plays its level.
#include "engine/GameObject.h"
#include "engine/Resources.h"

class Button;
class Scrollbar;

// Marks a chooser entry in the scene; it has no behaviour.
class PassLevelBtn : public Behaviour<PassLevelBtn> {
  public:
    int levelIndex = 0;
};

class ChoseLevelPanel : public Behaviour<ChoseLevelPanel> {
  public:
    GameObject* contentParent = nullptr;
    GameObject* prefabBgImage2 = nullptr;
    const Sprite* showStar = nullptr;
    const Sprite* hidenStar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    Button* closeBtn = nullptr;

    void Awake() override;
    void OnEnable() override;

  private:
    void BuildEntry(int level);
    void FillRecord(GameObject& entry);
    void FillStars(GameObject& entry, int stars);
    void Play(const GameObject& entry);
    void Close();
};
