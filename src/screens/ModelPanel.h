#pragma once
// The mode panel: one entry per play mode with its level range, styled as passed, current or to
// come, with the progress through the current mode; the current mode's entry plays on. Modes are
// rated by the player's progress, the level the start button plays, not by the level last
// played: replaying an early level from the chooser locks nothing already reached.
#include <cstdint>

#include "data/PlayModeAttribute.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class Button;
class Image;
class Scrollbar;
class Text;

class ModelPanel : public Behaviour<ModelPanel> {
  public:
    enum class LevelState : int32_t { pass = 0, on = 1, future = 2 };

    Button* closeBtn = nullptr;
    Scrollbar* scrollbar = nullptr;
    GameObject* contentParent = nullptr;
    GameObject* modelImagePrefab = nullptr;
    Image* passLevelImage = nullptr;
    Text* tipLevelText = nullptr;
    Text* modelNameText = nullptr;
    Text* tipText = nullptr;
    Image* suoImage = nullptr;
    Color onPassTipColor = Color::white();
    Color futureTipColor = Color::white();
    Color onPassOutlineColor = Color::black();
    Color futureOutlineColor = Color::black();
    Color passModelNameColor = Color::white();
    Color onModelNameColor = Color::white();
    Color futureModelNameColor = Color::white();
    const Sprite* passModelSprite = nullptr;
    const Sprite* onModelSprite = nullptr;
    const Sprite* futureModelSprite = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override {}

    // The state of a mode at the level the start button plays (all passed once every level is).
    static LevelState StateOf(const PlayModeAttribute& mode);
    // The share of the mode's levels passed, in whole percent rounded down: 100 only once every
    // one of them is passed.
    static int Progress(const PlayModeAttribute& mode);

  private:
    void SetObjectStatus(GameObject& go, LevelState levelState,
                         const PlayModeAttribute& playModeAttribute);
    void StyleState(GameObject& go, Image* root, LevelState levelState,
                    const PlayModeAttribute& playModeAttribute);
};
