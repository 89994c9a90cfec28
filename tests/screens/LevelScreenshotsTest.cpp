// The level screen drawn by the SDL backend offscreen at two phone shapes, in the states a player
// sees: the clock at 5秒, the pause overlay, the help panel, a win with three stars, a new record,
// a loss with the hint and the theme-unlock panel. Each frame is saved as a PNG to look at
// ($TT_SHOT_DIR, or tt-level-screens in the temporary directory) and checked for what
// must be visible.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "FreshGame.h"
#include "board/ItemManager.h"
#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"
#include "play/GameManager.h"
#include "play/GameTimeManager.h"
#include "scenes/Scenes.h"
#include "screens/UIManager.h"
#include "sdl/SdlFrame.h"
#include "sdl/SdlGameFixture.h"

namespace {

std::filesystem::path LevelShotDir() {
    std::filesystem::path dir =
        ShotDir(std::filesystem::temp_directory_path() / "tt-level-screens");
    std::filesystem::create_directories(dir);
    return dir;
}

class LevelScreenshots : public SdlGameFixture<Vector2> {
  protected:
    void SetUp() override {
        SdlOptions options;
        options.width = int(GetParam().x);
        options.height = int(GetParam().y);
        OpenGame(options);
        GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 100);
    }

    void Load(int level, const std::function<void(LevelAttribute&)>& tweak = {}) {
        LoadLevel(level, tweak);
        Step(2);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    UIManager& ui() { return *Object::FindObjectOfType<UIManager>(); }

    // Lets transitions settle, saves the frame and hands it back.
    SdlFrame Shot(const std::string& name) {
        Step(90);
        RenderState::MarkDirty();
        engine_->Step();
        auto file = LevelShotDir() / (name + "-" + std::to_string(int(GetParam().x)) + "x" +
                                      std::to_string(int(GetParam().y)) + ".png");
        EXPECT_TRUE(sdl_->SaveScreenshot(file)) << file;
        SdlFrame f;
        EXPECT_TRUE(sdl_->ReadPixels(f.argb, f.w, f.h));
        return f;
    }
    // A widget's rect in window pixels.
    static Rect OnScreen(const Component* c) {
        Rect r = c->GetComponent<RectTransform>()->CanvasRect();
        Vector2 topLeft = Screen::CanvasToScreen({r.x, r.y + r.h});
        float s = Screen::CanvasScale();
        return {topLeft.x, topLeft.y, r.w * s, r.h * s};
    }
    static float Brightness(const SdlFrame& f, Rect r) {
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(f.h, int(r.y + r.h)); y += 2)
            for (int x = std::max(0, int(r.x)); x < std::min(f.w, int(r.x + r.w)); x += 2) {
                uint32_t p = f.At(x, y);
                sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
                n += 3;
            }
        return n ? float(sum / n) : 0;
    }
    Rect Corner() const { return {4, GetParam().y * 0.45f, GetParam().x * 0.06f, 40}; }
    void Win(float used) {
        GameTimeManager::useTime = used;
        GameManager::SetisSucess(true);
        GameManager::SetisOver(true);
    }

};

TEST_P(LevelScreenshots, RunningLevelPauseAndHelp) {
    ASSERT_TRUE(sdl_->hasFont()) << "install fonts-noto-cjk";
    Load(12, [](LevelAttribute& r) { r.time = 60; });
    GameTimeManager::levelTime = 55;  // held there: no tile picked, so the clock stands
    SdlFrame running = Shot("level-clock-5s");
    EXPECT_EQ(ui().levelTimeText->text(), "5秒");
    // The label is drawn in dark ink over the light HUD card.
    EXPECT_GT(running.Count(OnScreen(ui().levelTimeText), Color::Hex(0x3a2e56), 60), 50);
    // The theme's backdrop reaches the window's edges, whatever its shape: the rows at the top
    // and the bottom show a picture, not one flat colour.
    for (int y : {2, running.h - 3}) {
        int same = 0;
        for (int x = 0; x < running.w; ++x) same += running.At(x, y) == running.At(0, y);
        EXPECT_LT(same, running.w * 9 / 10) << "row " << y;
    }

    // The HUD band and the pause button sit at the window's top edge of a portrait window; in a
    // landscape one the HUD card stands beside the board, right of it, whole in the window.
    const Rect hud = OnScreen(ui().levelTip->Find("hudCard")->GetComponent<Image>());
    if (GetParam().y > GetParam().x) {
        EXPECT_LT(OnScreen(ui().levelTip->GetComponent<RectTransform>()).y, 4.f);
        EXPECT_LT(OnScreen(ui().pauseBtn).y, 0.1f * running.h);
    } else {
        const Camera* camera = Object::Find("GameCamera")->GetComponent<Camera>();
        const float ringRight =
            camera->WorldToScreenPoint(ItemManager::Instance()->GetItemPos(7, 1)).x;
        EXPECT_GT(hud.x, ringRight) << "beside the board";
        EXPECT_LT(hud.x + hud.w, GetParam().x);
        EXPECT_GT(hud.y, 0.f);
        EXPECT_LT(hud.y + hud.h, GetParam().y);
        const Rect pause = OnScreen(ui().pauseBtn);
        EXPECT_GT(pause.x, hud.x);
        EXPECT_LT(pause.x + pause.w, hud.x + hud.w + 4);
    }

    ui().pauseBtn->onClick.Invoke();
    SdlFrame paused = Shot("level-paused");
    EXPECT_LT(Brightness(paused, Corner()), 0.7f * Brightness(running, Corner()));

    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 0);
    Load(1);
    ASSERT_TRUE(ui().helpPanel->activeSelf());
    SdlFrame help = Shot("level-help");
    EXPECT_LT(Brightness(help, Corner()), 0.7f * Brightness(running, Corner()));
}

TEST_P(LevelScreenshots, ResultPanels) {
    ASSERT_TRUE(sdl_->hasFont()) << "install fonts-noto-cjk";
    Load(7, [](LevelAttribute& r) { r.minTime = 30; });
    GameDataSaveManager::SaveFloatData("7MaxTime", 10);  // not a record
    Win(21.4f);
    SdlFrame won = Shot("level-won-3-stars");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_GT(won.Count(OnScreen(ui().starParent->GetChild(i)->GetComponent<Image>()),
                            Color::Hex(0xffc428), 70),
                  200)
            << "star " << i << " is not gold";

    Load(8);
    Win(30);
    Shot("level-new-record");
    EXPECT_EQ(ui().tipImage->sprite, ui().newRecordSprite);

    for (int i = 0; i < 3; ++i) {
        Load(9);
        GameManager::SetisSucess(false);
        GameManager::SetisOver(true);
    }
    ASSERT_TRUE(ui().failedText->gameObject().activeSelf());
    SdlFrame lost = Shot("level-lost-hint");
    EXPECT_GT(lost.Count(OnScreen(ui().failedText), Color::Hex(0xf8545c), 60), 100);

    Load(5);
    Win(20);
    ui().nextBtn->onClick.Invoke();
    ASSERT_TRUE(ui().unlockThemePanel->activeSelf());
    Shot("level-unlock-theme");
}

// A level table that fails its checks: the dialog that says so is drawn over the empty board, its
// message in ink on the card and its way home on a button.
TEST_P(LevelScreenshots, DamagedDataDialog) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("tt-damaged-shot-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Jsons");
    std::ofstream(root / "Jsons/Level.json") << R"([{"level": 1, "itemNum": "many"}])";
    fs::path shipped = Resources::Root();
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Jsons")
            fs::create_symlink(entry.path(), root / entry.path().filename());
    fs::copy_file(shipped / "Jsons/playModeName.json", root / "Jsons/playModeName.json");
    struct Restore {
        fs::path shipped, root;
        ~Restore() {
            Resources::SetRoot(shipped);
            LevelManager::Reset();
            fs::remove_all(root);
        }
    } restore{shipped, root};
    Resources::SetRoot(root);
    LevelManager::Reset();
    Load(1);
    GameObject* dialog = ui().gameObject().Find("dataErrorPanel");
    ASSERT_TRUE(dialog && dialog->activeInHierarchy());
    SdlFrame shot = Shot("level-data-damaged");
    const Text* message = dialog->Find("bg/message")->GetComponent<Text>();
    EXPECT_GT(shot.Count(OnScreen(message), Color::Hex(0x3a2e56), 60), 50);
    const Button* home = dialog->Find("bg/homeBtn")->GetComponent<Button>();
    EXPECT_GT(shot.Count(OnScreen(home), Color::Hex(0xffffff), 60), 50) << "its label";
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelScreenshots,
                         ::testing::Values(Vector2{540, 1170}, Vector2{540, 960}, Vector2{600, 800},
                                           Vector2{900, 540}, Vector2{960, 540}));

}  // namespace
