#pragma once
// The theme panel: every theme some level unlocks, in unlock order; unlocked ones can be put to
// use, locked ones tell the level that unlocks them, and the one in use is marked.
#include "data/ThemeType.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class Button;

class ThemePanel : public Behaviour<ThemePanel> {
  public:
    Button* closeBtn = nullptr;
    GameObject* contentParent = nullptr;
    GameObject* bgPanelPrefab = nullptr;
    const Sprite* onBgKuangImage = nullptr;
    const Sprite* onTopKuangImage = nullptr;
    const Sprite* onBottomKuangImage = nullptr;
    Color onNameTextColor = Color::white();
    Color onTipTextColor = Color::white();
    const Sprite* offBgKuangImage = nullptr;
    const Sprite* offTopKuangImage = nullptr;
    const Sprite* offBottomKuangImage = nullptr;
    Color offNameTextColor = Color::white();
    Color offTipTextColor = Color::white();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The level after which a locked theme unlocks (0 when no level unlocks it).
    static int UnlockLevel(ThemeType theme);

  private:
    void BuildEntry(ThemeType theme, bool unlocked);
    void Use(ThemeType theme, Button* useBtn);
    void Close();
};
