// The loading and start screens drawn through the SDL backend at two phone shapes. Each state is
// saved as a PNG (in $TT_SHOT_DIR, else the temporary directory) to be looked at, and checked for
// what must be visible.
#include <gtest/gtest.h>

#include <cstdlib>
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
#include "data/NewsFlags.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/Scenes.h"

namespace {

// Drives the loading and start scenes at 540 pixels wide and a height taken from the test
// parameter, then judges them from pixels read back out of the backend. A test sets the saved
// progress, loads a scene, opens panels by path, lets time pass with Run and calls Shot; the frame
// it returns is sampled at a widget's centre or measured around a text. Widget rects are in canvas
// units, so they pass through Screen::CanvasToScreen and a frame-to-window scale before they index
// pixels. One panel is closed before the next opens, because they share the screen.
class StartScreens : public SdlGameFixture<int> {
  protected:
    void SetUp() override {
        OpenGame(SdlOptions{.width = 540, .height = GetParam(), .title = "start", .fontFile = {}});
    }
    // A wrong path records a failure and yields a shared placeholder object, so the caller's chain
    // goes on and the test reports the path. The scene must already hold a Canvas, as that lookup
    // is dereferenced at once.
    GameObject& At(const std::string& path) {
        GameObject* o = engine_->world().Find("Canvas")->Find(path);
        if (!o) ADD_FAILURE() << path;
        static GameObject none;
        return o ? *o : none;
    }
    void Open(const std::string& panel) {
        At(panel).SetActive(true);
        Run(0.5f);
    }
    // Draws the frame, saves it, and reads it back.
    SdlFrame Shot(const std::string& name) {
        RenderState::MarkDirty();
        engine_->Step();
        SdlFrame f;
        // EXPECT and not ASSERT: the fatal form returns without a value, which a function
        // returning a frame cannot do.
        EXPECT_TRUE(sdl_->ReadPixels(f.argb, f.w, f.h));
        // The height is part of the name, so the two runs of a test do not overwrite each other:
        // tt_loading_540x960.png and tt_loading_540x1170.png.
        std::filesystem::path png =
            ShotDir() / ("tt_" + name + "_540x" + std::to_string(GetParam()) + ".png");
        EXPECT_TRUE(sdl_->SaveScreenshot(png)) << png;
        return f;
    }
    // The colour under a widget's centre.
    uint32_t Under(const SdlFrame& f, const std::string& path) {
        auto* rt = At(path).GetComponent<RectTransform>();
        Rect r = rt ? rt->CanvasRect() : Rect{};
        Vector2 p = Screen::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
        // Window units to frame pixels: a frame 1080 wide for a window 540 wide gives 2. The
        // width's ratio serves both axes.
        float scale = float(f.w) / Screen::WindowSize().x;
        // The clamp makes a centre beyond the frame read the nearest border pixel instead of
        // indexing outside it.
        return f.At(std::clamp(int(p.x * scale), 0, f.w - 1),
                    std::clamp(int(p.y * scale), 0, f.h - 1));
    }
    // A widget's rect in the frame's pixels (top-left corner).
    Rect InFrame(const SdlFrame& f, GameObject& o) {
        auto* rt = o.GetComponent<RectTransform>();
        Rect r = rt ? rt->CanvasRect() : Rect{};
        // Opposite corners are converted and then sorted with min and abs, so the result starts at
        // the top left with a positive size even when the vertical axis flips on the way to the
        // screen.
        Vector2 a = Screen::CanvasToScreen({r.x, r.y});
        Vector2 b = Screen::CanvasToScreen({r.x + r.w, r.y + r.h});
        float scale = float(f.w) / Screen::WindowSize().x;
        return {std::min(a.x, b.x) * scale, std::min(a.y, b.y) * scale, std::abs(b.x - a.x) * scale,
                std::abs(b.y - a.y) * scale};
    }
    // Pixels between the ink of the text's outline and the drawn edge of the pill under it.
    struct Inside {
        // The -1 defaults mark a failed measurement and also fail each "at least 2" check on the
        // margins.
        int top = -1, bottom = -1, left = -1, right = -1;
    };
    // First bounds the outline's ink inside the rect, then walks inwards from each side to the
    // first pill pixel; the differences are the margins. The rect must be in frame pixels, as
    // InFrame gives it.
    static Inside TextInPill(const SdlFrame& f, Rect r) {
        // 0xf0a050 passes with red 240 and red minus blue 160. White fails on the difference (0),
        // and the outline's 0x8a5a00 fails on red (138), so ink is not taken for the pill.
        auto orange = [](uint32_t px) {
            int red = (px >> 16) & 255, blue = px & 255;
            return red > 200 && red - blue > 120;
        };
        const int x0 = int(r.x), x1 = int(r.x + r.w), y0 = int(r.y), y1 = int(r.y + r.h);
        // The bounds start inside out, so the first ink pixel sets all four, and a top still below
        // the bottom afterwards means that no ink was found.
        int inkTop = y1, inkBottom = y0, inkLeft = x1, inkRight = x0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (f.NearAt(x, y, Color::Hex(0x8a5a00), 40)) {
                    inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
                    inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                }
        if (inkTop > inkBottom) {
            ADD_FAILURE() << "no text in the pill";
            return {};
        }
        // The pill's edges: along a column past its round end, and along the text's middle row.
        const int column = x0 + int(r.h * 0.6f), row = (inkTop + inkBottom) / 2;
        // In a pill 50 high the column lies 30 in, past the round end's radius of 25. The loop
        // limits end each walk even where no orange turns up.
        int top = y0, bottom = y1 - 1, left = x0, right = x1 - 1;
        while (top < y1 && !orange(f.At(column, top))) ++top;
        while (bottom > y0 && !orange(f.At(column, bottom))) --bottom;
        while (left < x1 && !orange(f.At(left, row))) ++left;
        while (right > x0 && !orange(f.At(right, row))) --right;
        // With the pill starting at row 100 and the ink at row 106 the top margin is 6; ink that
        // sticks out above the pill gives a negative one.
        return {inkTop - top, bottom - inkBottom, inkLeft - left, right - inkRight};
    }
    // A plain channel sum from 0 to 765, alpha left out; above 600 means an average over 200 a
    // channel.
    static int Brightness(uint32_t px) {
        return int((px >> 16) & 255) + int((px >> 8) & 255) + int(px & 255);
    }

};

TEST_P(StartScreens, LoadingThenTheStartScreenOfANewPlayer) {
    engine_->LoadSceneNow(scenes::loadingScene);
    Run(1.03f);  // the bar on its way
    SdlFrame loading = Shot("loading");
    EXPECT_GT(Brightness(Under(loading, "loadingPanel/loadingSlider")), 0);
    // The test does not load the next scene itself: the loading scene has to hand over within
    // these roughly three seconds.
    Run(2);
    ASSERT_EQ(engine_->activeSceneIndex(), scenes::startScene);
    SdlFrame start = Shot("start_new_player");
    // The start button is drawn in its green.
    uint32_t px = Under(start, "startPanel/bottom/startGameBtn");
    EXPECT_GT(int((px >> 8) & 255), int((px >> 16) & 255)) << std::hex << px;
}

TEST_P(StartScreens, BadgesQuitDialogAndSettings) {
    LevelManager::SetPassLevel(8);
    for (NewsFlag flag : {NewsFlag::newRecord, NewsFlag::newTheme, NewsFlag::newModel})
        NewsFlags::Set(flag, true);
    engine_->LoadSceneNow(scenes::startScene);
    Run(0.5f);
    SdlFrame badges = Shot("start_three_badges");
    uint32_t dot = Under(badges, "startPanel/bottom/bg/themeBtn/badge");
    EXPECT_GT(int((dot >> 16) & 255), int(dot & 255)) << "the badge is red " << std::hex << dot;
    // Taken before the dialog opens, to be compared with the same point underneath the dim layer.
    uint32_t before = Under(badges, "startPanel/bottom/startGameBtn");

    Open("quitPanel");
    SdlFrame quit = Shot("quit_dialog");
    EXPECT_LT(Brightness(Under(quit, "startPanel/bottom/startGameBtn")), Brightness(before))
        << "the dim layer darkens the screen behind the dialog";
    EXPECT_GT(Brightness(Under(quit, "quitPanel/bg")), 600) << "the dialog's white card";
    At("quitPanel").SetActive(false);

    Open("settingPanel");
    SdlFrame settings = Shot("settings");
    EXPECT_GT(Brightness(Under(settings, "settingPanel/bg/musicBtnLabel")), 0);
}

TEST_P(StartScreens, ListsOfMidGame) {
    LevelManager::SetPassLevel(60);
    for (int level = 1; level <= 60; ++level) {  // records of a player who took their time
        auto key = [level](std::string_view suffix) {
            return GameDataSaveManager::LevelKey(level, suffix);
        };
        // Varied but repeatable times: level 1 gets 57.5 and level 3 gets 41.5 (111 % 90 is 21).
        // As 37 and 90 share no factor, no two of the 60 levels get the same time.
        GameDataSaveManager::SaveFloatData(key(GameDataSaveManager::maxTimeSuffix),
                                           20.5f + float(level * 37 % 90));
        GameDataSaveManager::SaveIntData(key(GameDataSaveManager::maxComboSuffix), level % 9);
        GameDataSaveManager::SaveIntData(key(GameDataSaveManager::maxStarsSuffix), 1 + level % 3);
    }
    ThemeManager::UnLockingTheme("Animal");
    ThemeManager::UnLockingTheme("National_Flag");
    ThemeManager::UnLockingTheme("Fruit");
    ThemeManager::SetCurrentTheme(ThemeType::National_Flag);
    engine_->LoadSceneNow(scenes::startScene);
    Run(0.3f);
    Open("choseLevelPanel");
    auto* view = At("choseLevelPanel/bgImage/kuangImage/ScrollView").GetComponent<ScrollRect>();
    ASSERT_NE(view, nullptr);
    view->SetVerticalNormalizedPosition(0.5f);
    Run(0.2f);
    Shot("chooser_60_middle");
    At("choseLevelPanel").SetActive(false);

    LevelManager::SetPassLevel(29);
    LevelManager::SetcurrentLevel(30);
    Open("modelPanel");
    SdlFrame modes = Shot("modes_mid_game");
    // The progress text sits inside its pill with a margin all round, not over its edge.
    GameObject* current = At("modelPanel/Scroll View/Viewport/Content").GetChild(2);
    GameObject* pill = current ? current->Find("progressImg") : nullptr;
    ASSERT_NE(pill, nullptr);
    const Inside fit = TextInPill(modes, InFrame(modes, *pill));
    EXPECT_GE(fit.top, 2);
    EXPECT_GE(fit.bottom, 2);
    EXPECT_GE(fit.left, 2);
    EXPECT_GE(fit.right, 2);
    At("modelPanel").SetActive(false);

    Open("themePanel");
    Shot("themes");
    EXPECT_GT(At("themePanel/RawImage/ScrollView/Viewport/Content").childCount(), 3u);
}

// Each test runs once per height: 540x960 is a 9:16 screen, 540x1170 a 9:19.5 one.
INSTANTIATE_TEST_SUITE_P(Phone, StartScreens, ::testing::Values(960, 1170));

}  // namespace
