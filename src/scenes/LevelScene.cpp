#include "scenes/LevelScene.h"

#include "audio/VoiceSettingManager.h"
#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "platform/Audio.h"
#include "platform/Render.h"
#include "platform/World.h"
#include "platform/ui/Ui.h"
#include "play/ComboManager.h"
#include "play/DrawLine.h"
#include "play/GameManager.h"
#include "play/JudgeLink.h"
#include "screens/UIManager.h"

namespace scenes {
namespace {

void AddCamera(World& world) {
    GameObject& cam = world.CreateObject("GameCamera");
    cam.SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 11.05f;
    cam.AddComponent<AudioListener>();
}

void AddBoard(World& world) {
    GameObject& theme = world.CreateObject("ThemeSprite");
    theme.AddComponent<SpriteRenderer>().SetSortingOrder(-20);
    GameObject& bg = theme.CreateChild("themeBgSprite");
    bg.AddComponent<SpriteRenderer>().SetSortingOrder(-10);
}

void AddAudio(World& world) {
    GameObject& voice = world.CreateObject("VoiceSettingManager");
    voice.CreateChild("musicAudio").AddComponent<AudioSource>().loop = true;
    voice.CreateChild("soundAudio").AddComponent<AudioSource>();
    auto& countdown = voice.CreateChild("countdownAudio").AddComponent<AudioSource>();
    countdown.loop = false;
    countdown.volume = 0.9f;
    voice.AddComponent<VoiceSettingManager>();
}

void AddScreen(World& world) {
    GameObject& ui = world.CreateObject("UIManager");
    ui.AddComponent<Canvas>().sortingOrder = 10;
    GameObject& label = ui.CreateChild("resultLabel");
    label.SetLocalPosition({0, 200, 0});
    label.AddComponent<RectTransform>(Vector2{1100, 400});
    auto& text = label.AddComponent<Text>();
    text.fontSize = 96;
    text.color = Color::Hex(0xfff3b0);
    text.outline = true;
    text.outlineColor = Color::Hex(0x7a3e00);
    label.SetActive(false);
    ui.AddComponent<UIManager>();
}

}  // namespace

// Object order sets the order of first-frame calls: the level manager first, then the pair
// controller, the board, and the screen.
void BuildLevelScene(World& world) {
    AddCamera(world);
    world.CreateObject("GameManager").AddComponent<GameManager>();
    world.CreateObject("ComboManager").AddComponent<ComboManager>();
    world.CreateObject("JudgeLink").AddComponent<JudgeLink>();
    world.CreateObject("judgeRules_Manager").AddComponent<judgeRules_Manager>();
    AddBoard(world);
    world.CreateObject("ItemManager").AddComponent<ItemManager>(levelRows, levelColumns);
    world.CreateObject("DrawLine").AddComponent<DrawLine>();
    AddAudio(world);
    AddScreen(world);
}

}  // namespace scenes
