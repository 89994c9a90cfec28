#pragma once
// The real start-screen scenes in the headless engine, on a preference file that survives a
// restart of the game, with helpers that press buttons where a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestEngine.h"
#include "audio/VoiceManager.h"
#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "scenes/Scenes.h"

class StartFixture {
  public:
    explicit StartFixture(Vector2 window = {540, 960})
        : window_(window),
          file_(std::filesystem::temp_directory_path() /
                ("tt-start-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite")) {
        std::filesystem::remove(file_);
        Boot();
    }
    ~StartFixture() {
        t_.reset();
        Preferences::Use(nullptr);
        store_.reset();
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file_.string() + suffix, ec);
    }

    // Quits and starts the game again on the same preference file; statics start afresh.
    void Restart() {
        t_.reset();
        Preferences::Use(nullptr);
        store_.reset();
        Boot();
    }

    TestEngine& t() { return *t_; }

    // The start screen as the loading screen leaves it.
    void LoadStart() {
        t().engine().LoadSceneNow(scenes::startScene);
        t().Step(2);
    }

    GameObject& Find(const std::string& path) {
        GameObject* canvas = Object::Find("Canvas");
        GameObject* o = canvas ? canvas->Find(path) : nullptr;
        if (!o) ADD_FAILURE() << "no object Canvas/" << path;
        static GameObject none("none");
        return o ? *o : none;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Find(path).GetComponent<T>();
        if (!c) ADD_FAILURE() << "no component at Canvas/" << path;
        static T none;
        return c ? *c : none;
    }
    bool Shown(const std::string& path) { return Find(path).activeInHierarchy(); }
    // A button's news badge is its child 0.
    bool BadgeShown(const std::string& button) {
        GameObject& b = Find(button);
        return b.childCount() > 0 && b.GetChild(0)->activeSelf();
    }

    // A press and release in the middle of the widget, then time for any opening to play out.
    void Click(const std::string& path) { Click(Find(path)); }
    void Click(GameObject& o) {
        const std::string& path = o.name();
        auto* rect = o.GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        ASSERT_TRUE(o.activeInHierarchy()) << path << " is hidden";
        Rect r = rect->CanvasRect();
        t().backend().Tap(Screen::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}));
        t().Step(2);
        t().Run(0.3f);
    }

    // A finger that presses at a canvas point, moves by `by` in even steps, one a frame, and lifts.
    void Swipe(Vector2 from, Vector2 by, int steps = 20) {
        HeadlessBackend& b = t().backend();
        b.PressDown(Screen::CanvasToScreen(from));
        for (int i = 1; i <= steps; ++i)
            b.MoveTo(Screen::CanvasToScreen(from + by * (float(i) / float(steps))));
        b.Release();
        t().Step(steps + 2);
    }

    static constexpr const char* start = "startPanel/";
    static constexpr const char* levelBtn = "startPanel/center/levelBtn";
    static constexpr const char* centerThemeBtn = "startPanel/center/themeBtn";
    static constexpr const char* levelText =
        "startPanel/center/themeBtn/RawImage/RawImage/levelText";
    static constexpr const char* startBtn = "startPanel/bottom/startGameBtn";
    static constexpr const char* themeBtn = "startPanel/bottom/bg/themeBtn";
    static constexpr const char* modeBtn = "startPanel/bottom/bg/settingBtn";
    static constexpr const char* homeBtn = "startPanel/bottom/bg/homeBtn";

  private:
    void Boot() {
        store_ = PreferenceStore::Open(file_);
        Preferences::Use(store_.get());
        LevelManager::Reset();
        ThemeManager::Reset();
        VoiceManager::allAudioClips.clear();
        t_ = std::make_unique<TestEngine>(window_);
        scenes::RegisterAll(t_->engine());
    }

    Vector2 window_;
    std::filesystem::path file_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<TestEngine> t_;
};
