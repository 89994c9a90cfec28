#pragma once
// The mode panel: one entry per play mode with its level range, styled as passed, current or to
// come, with the progress through the current mode; the current mode's entry plays on.
#include <cstdint>

#include "data/PlayModeAttribute.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Resources.h"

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

    // The state of a mode for the current level (all passed once every level is).
    static LevelState StateOf(const PlayModeAttribute& mode);
    // Percent through the mode at the current level: 0 at its first level, 100 at its last.
    static int Progress(const PlayModeAttribute& mode);

  private:
    void SetObjectStatus(GameObject& go, LevelState levelState,
                         const PlayModeAttribute& playModeAttribute);
    void StyleState(GameObject& go, Image* root, LevelState levelState,
                    const PlayModeAttribute& playModeAttribute);
};
