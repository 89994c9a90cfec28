// Every panel of the start and level screens drawn through the SDL backend at four window shapes
// (two phones, a 3:4 tablet, a landscape desktop window), saved as PNGs ($TT_SHOT_DIR, else
// tt-panels in the temporary directory) to be looked at, and checked for fit: a card no taller
// than its content needs, a scrollbar only with something to scroll, every panel whole in the
// window, and in a landscape window targets of a finger and text that reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "FreshGame.h"
#include "SdlFrame.h"
#include "SdlGameFixture.h"
#include "audio/VoiceManager.h"
#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTree.h"
#include "platform/sdl/SdlBackend.h"
#include "play/GameManager.h"
#include "play/GameTimeManager.h"
#include "scenes/Scenes.h"
#include "screens/UIManager.h"

namespace {

class Panels : public SdlGameFixture<Vector2> {
  protected:
    void SetUp() override {
        SdlOptions options;
        options.width = int(GetParam().x);
        options.height = int(GetParam().y);
        OpenGame(options);
        ASSERT_TRUE(sdl_->hasFont()) << "install fonts-noto-cjk";
    }
    bool Landscape() const { return GetParam().x > GetParam().y; }
    GameObject& At(const std::string& path) {
        GameObject* root = Object::Find("Canvas");
        if (!root) root = Object::Find("UIManager");
        GameObject* o = root ? root->Find(path) : nullptr;
        if (!o) ADD_FAILURE() << "no " << path;
        static GameObject none;
        return o ? *o : none;
    }
    GameObject& Open(const std::string& panel) {
        GameObject& p = At(panel);
        p.SetActive(true);
        Run(0.6f);
        return p;
    }
    UIManager& ui() { return *Object::FindObjectOfType<UIManager>(); }
    void StartScreen() {
        engine_->LoadSceneNow(scenes::startScene);
        Run(0.3f);
    }
    void Level(int level, const std::function<void(LevelAttribute&)>& tweak = {}) {
        LoadLevel(level, tweak);
        Run(0.1f);
    }
    void Win(float used) {
        GameTimeManager::useTime = used;
        GameManager::SetisSucess(true);
        GameManager::SetisOver(true);
    }

    // Lets the panel settle, draws, saves and reads the frame back.
    SdlFrame Shot(const std::string& name) {
        Run(1.5f);
        RenderState::MarkDirty();
        engine_->Step();
        std::filesystem::path dir = ShotDir(std::filesystem::temp_directory_path() / "tt-panels");
        std::filesystem::create_directories(dir);
        auto file = dir / (name + "-" + std::to_string(int(GetParam().x)) + "x" +
                           std::to_string(int(GetParam().y)) + ".png");
        EXPECT_TRUE(sdl_->SaveScreenshot(file)) << file;
        SdlFrame f;
        EXPECT_TRUE(sdl_->ReadPixels(f.argb, f.w, f.h));
        return f;
    }

    // A widget's rect in window points (top-left corner, y down).
    static Rect OnScreen(const GameObject& o) {
        Rect r = FrameOf(o).CanvasRect();
        Vector2 a = Screen::CanvasToScreen({r.x, r.y + r.h});
        float s = Screen::CanvasScale();
        return {a.x, a.y, r.w * s, r.h * s};
    }
    static float PointsPerUnit(const GameObject& o) {
        return Screen::CanvasScale() * std::abs(FrameOf(o).scale.y);
    }
    // The rect lies in the window (a point of rounding allowed).
    static void ExpectInWindow(const GameObject& o, const std::string& what) {
        Rect r = OnScreen(o);
        Vector2 w = Screen::WindowSize();
        EXPECT_GE(r.x, -1) << what;
        EXPECT_GE(r.y, -1) << what;
        EXPECT_LE(r.x + r.w, w.x + 1) << what;
        EXPECT_LE(r.y + r.h, w.y + 1) << what;
    }
    // In a landscape window every button shown is at least 44 points each way and every text at
    // least 14 points tall.
    void ExpectFingerSized(const GameObject& panel) {
        if (!Landscape()) return;
        Walk(panel, [&](const GameObject& o) {
            if (o.GetComponent<Button>()) {
                Rect r = OnScreen(o);
                EXPECT_GE(std::min(r.w, r.h), 44.f) << o.name() << " of " << panel.name();
            }
            if (auto* t = o.GetComponent<Text>(); t && !t->text().empty()) {
                EXPECT_GE(float(t->fontSize) * PointsPerUnit(o), 14.f)
                    << o.name() << " \"" << t->text() << "\" of " << panel.name();
            }
        });
    }
    static void Walk(const GameObject& o, const std::function<void(const GameObject&)>& visit) {
        if (!o.activeSelf()) return;
        visit(o);
        for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), visit);
    }
    // A list whose rows fit: its card ends a margin below the last row and no scrollbar shows.
    // One whose rows do not: the scrollbar shows.
    // `kept`: reference units of empty list the card keeps below its last row at the least.
    void ExpectListFits(const GameObject& card, const GameObject& scrollView, bool rowsFit,
                        float kept = 0) {
        const auto* view = scrollView.GetComponent<ScrollRect>();
        ASSERT_NE(view, nullptr);
        GameObject* content = view->content();
        ASSERT_TRUE(content && content->childCount() > 0);
        GameObject* bar = scrollView.Find(view->scrollbarPath);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->activeInHierarchy(), !rowsFit) << card.name();
        ExpectInWindow(card, card.name());
        if (!rowsFit) return;
        const GameObject* last = nullptr;
        for (size_t i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->activeSelf()) last = content->GetChild(i);
        ASSERT_NE(last, nullptr);
        Rect row = FrameOf(*last).CanvasRect(), box = FrameOf(card).CanvasRect();
        float units = std::abs(FrameOf(card).scale.y);
        EXPECT_LT((row.y - box.y) / units, 160.f + kept) << "the card ends soon after its last row";
        EXPECT_GT((row.y - box.y) / units, 20.f) << "and not over it";
    }

    // The mean of red, green and blue summed over the rect's pixels that are not white (the
    // lettering), on its middle rows.
    static float RibbonBrightness(const SdlFrame& f, Rect r) {
        double sum = 0;
        int n = 0;
        for (int y = int(r.y + r.h * 0.3f); y < int(r.y + r.h * 0.7f); ++y)
            for (int x = int(r.x); x < int(r.x + r.w); ++x) {
                uint32_t px = f.At(std::clamp(x, 0, f.w - 1), std::clamp(y, 0, f.h - 1));
                int b = int((px >> 16) & 255) + int((px >> 8) & 255) + int(px & 255);
                if (b < 3 * 240) sum += b, ++n;
            }
        return n ? float(sum / n) : 0;
    }
    // Reference units between the bottom of `upper` and the top of `lower`.
    static float Gap(const GameObject& upper, const GameObject& lower) {
        Rect a = FrameOf(upper).CanvasRect(), b = FrameOf(lower).CanvasRect();
        return (a.y - (b.y + b.h)) / std::abs(FrameOf(upper).scale.y);
    }

};

void Records(int passed) {
    LevelManager::SetPassLevel(passed);
    for (int level = 1; level <= passed; ++level) {
        auto key = [level](std::string_view suffix) {
            return GameDataSaveManager::LevelKey(level, suffix);
        };
        GameDataSaveManager::SaveFloatData(key(GameDataSaveManager::maxTimeSuffix),
                                           20.5f + float(level * 37 % 90));
        GameDataSaveManager::SaveIntData(key(GameDataSaveManager::maxComboSuffix), level % 9);
        GameDataSaveManager::SaveIntData(key(GameDataSaveManager::maxStarsSuffix), 1 + level % 3);
    }
}

TEST_P(Panels, TheChooserFitsFewLevelsAndScrollsMany) {
    Records(3);
    StartScreen();
    GameObject& few = Open("choseLevelPanel");
    Shot("chooser-3");
    // Three rows fit a phone and a tablet; the landscape window's height holds fewer. The card
    // keeps room for a fourth row, so that the start screen's 选择关卡 button under its middle
    // does not peek out below it as if it were the panel's own.
    constexpr float fourthRow = 220 + 28;
    ExpectListFits(At("choseLevelPanel/bgImage"),
                   At("choseLevelPanel/bgImage/kuangImage/ScrollView"), !Landscape(), fourthRow);
    if (!Landscape()) {
        Rect card = OnScreen(At("choseLevelPanel/bgImage"));
        Rect button = OnScreen(At("startPanel/center/levelBtn"));
        EXPECT_LT(card.y, button.y) << "the card covers the button above";
        EXPECT_GT(card.y + card.h, button.y + button.h) << "and below";
    }
    ExpectFingerSized(few);
    few.SetActive(false);

    Records(60);
    StartScreen();  // the chooser lists the levels passed when it first opens in a scene
    GameObject& many = Open("choseLevelPanel");
    Shot("chooser-60");
    ExpectListFits(At("choseLevelPanel/bgImage"),
                   At("choseLevelPanel/bgImage/kuangImage/ScrollView"), false);
    ExpectFingerSized(many);
}

TEST_P(Panels, TheModePanelIsAsTallAsItsRowsWhereTheyFit) {
    StartScreen();
    GameObject& first = Open("modelPanel");
    Shot("modes-new-player");
    ExpectFingerSized(first);
    first.SetActive(false);

    Records(29);
    LevelManager::SetcurrentLevel(30);
    Open("modelPanel");
    Shot("modes-mid-game");
    // Five rows fit a phone and a tablet; a landscape window scrolls them.
    ExpectListFits(At("modelPanel/RawImage"), At("modelPanel/Scroll View"), !Landscape());
}

TEST_P(Panels, ThemesFewAndManyUnlocked) {
    StartScreen();
    GameObject& few = Open("themePanel");
    SdlFrame locked = Shot("themes-1");
    // A locked theme's white name stands on a ribbon dark enough to read it.
    GameObject* second = At("themePanel/RawImage/ScrollView/Viewport/Content").GetChild(1);
    ASSERT_NE(second, nullptr);
    GameObject* ribbon = second->Find("themeImage/bgKuangImage/topKuangImage");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_LT(RibbonBrightness(locked, OnScreen(*ribbon)), 3 * 175);
    ExpectListFits(At("themePanel/RawImage"), At("themePanel/RawImage/ScrollView"), false);
    ExpectFingerSized(few);
    few.SetActive(false);

    Records(29);
    for (const char* theme : {"Animal", "National_Flag", "Fruit", "Cosmetics", "Billiards"})
        ThemeManager::UnLockingTheme(theme);
    ThemeManager::SetCurrentTheme(ThemeType::Fruit);
    StartScreen();
    Open("themePanel");
    Shot("themes-5");
}

TEST_P(Panels, SettingsAndQuit) {
    StartScreen();
    GameObject& settings = Open("settingPanel");
    Shot("settings");
    ExpectInWindow(At("settingPanel/bg"), "settings");
    ExpectFingerSized(settings);
    settings.SetActive(false);

    GameObject& quit = Open("quitPanel");
    Shot("quit");
    ExpectInWindow(At("quitPanel/bg"), "quit");
    ExpectFingerSized(quit);
}

TEST_P(Panels, HelpAndPause) {
    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 0);
    Level(1);
    ASSERT_TRUE(ui().helpPanel->activeSelf());
    Shot("help");
    ExpectFingerSized(*ui().helpPanel);

    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 100);
    Level(12);
    ui().pauseBtn->onClick.Invoke();
    Shot("pause");
    ExpectFingerSized(*ui().settingPanelNew);
}

TEST_P(Panels, WinLossAndUnlock) {
    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 100);
    Level(7, [](LevelAttribute& r) { r.minTime = 30; });
    GameDataSaveManager::SaveFloatData("7MaxTime", 10);
    Win(21.4f);
    GameObject& result = At("settlementPanel");
    Shot("won-3-stars");
    // No empty band between the last line and the buttons.
    EXPECT_LT(Gap(At("settlementPanel/tipParent/bestText"), At("settlementPanel/againBtn")), 110);
    ExpectInWindow(At("settlementPanel/card"), "win card");
    ExpectInWindow(At("settlementPanel/tipImage"), "win banner");
    ExpectFingerSized(result);

    Level(8);
    Win(30);
    Shot("won-new-record");
    // The best time gives way to the banner: the lines close up, no gap under the combo.
    EXPECT_LT(Gap(At("settlementPanel/tipParent/comboMaxNumText"), At("settlementPanel/againBtn")),
              110);
    ExpectFingerSized(At("settlementPanel"));

    for (int i = 0; i < 3; ++i) {
        Level(9);
        GameManager::SetisSucess(false);
        GameManager::SetisOver(true);
    }
    Shot("lost");
    ExpectInWindow(At("settlementPanel/card"), "loss card");
    EXPECT_LT(Gap(At("settlementPanel/lostImage/caption"), At("settlementPanel/failedText")), 80);
    EXPECT_LT(Gap(At("settlementPanel/failedText"), At("settlementPanel/againBtn")), 80);
    ExpectFingerSized(At("settlementPanel"));

    Level(5);
    Win(20);
    ui().nextBtn->onClick.Invoke();
    ASSERT_TRUE(ui().unlockThemePanel->activeSelf());
    SdlFrame unlock = Shot("unlock");
    // The headline stands out from the bright rays: a dark rim round warm letters.
    EXPECT_GT(
        unlock.Count(OnScreen(At("unlockThemePanel/lightImage/title")), Color::Hex(0xb0421c), 40),
        100);
    ExpectInWindow(At("unlockThemePanel/lightImage/bgImage/noUseBtn"), "unlock buttons");
    ExpectInWindow(At("unlockThemePanel/lightImage/title"), "unlock headline");
    if (Landscape()) {
        // Side by side, the new theme's picture as tall as the window's height allows.
        Rect cover = OnScreen(At("unlockThemePanel/lightImage/themeImage"));
        Rect use = OnScreen(At("unlockThemePanel/lightImage/bgImage/useBtn"));
        EXPECT_LT(cover.x + cover.w, use.x);
        EXPECT_GT(cover.h, 0.45f * GetParam().y);
    }
    ExpectFingerSized(*ui().unlockThemePanel);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Panels,
                         ::testing::Values(Vector2{540, 960}, Vector2{540, 1170}, Vector2{600, 800},
                                           Vector2{960, 540}));

}  // namespace
