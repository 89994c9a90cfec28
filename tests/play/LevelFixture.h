#pragma once
// The real level scene in the headless engine, with an in-memory preference store, the shipped
// tables and helpers that tap tiles the way a player does.
#include <functional>
#include <memory>

#include "TestEngine.h"
#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "play/GameManager.h"
#include "play/JudgeLink.h"
#include "scenes/Scenes.h"
#include "screens/UIManager.h"

class LevelFixture {
  public:
    LevelFixture() : store_(PreferenceStore::OpenInMemory()) {
        Preferences::Use(store_.get());
        LevelManager::Reset();
        ThemeManager::Reset();
        scenes::RegisterAll(t.engine());
    }
    ~LevelFixture() { Preferences::Use(nullptr); }

    // Loads the level scene for `level`; `tweak` may change the record before the first frame.
    void Load(int level, const std::function<void(LevelAttribute&)>& tweak = {}) {
        LevelManager::SetcurrentLevel(level);
        t.engine().LoadSceneNow(scenes::levelScene);
        if (tweak)
            if (LevelAttribute* rec = LevelManager::levelDic.find(level)) tweak(*rec);
        t.Step();
        if (!keepHelp) CloseHelp();
    }
    // A first run (level 1, no gold) opens paused on the help panel; tests about other things
    // close it as the player would.
    void CloseHelp() {
        UIManager* ui = Object::FindObjectOfType<UIManager>();
        if (ui && ui->helpPanel && ui->helpPanel->activeSelf() && ui->hlepCloseBtn)
            ui->hlepCloseBtn->onClick.Invoke();
    }
    bool keepHelp = false;

    ItemManager& board() { return *ItemManager::Instance(); }
    JudgeLink& judge() { return *Object::FindObjectOfType<JudgeLink>(); }

    Vector2 ScreenOf(const GameObject& tile) {
        Camera* cam = Object::Find("GameCamera")->GetComponent<Camera>();
        return cam->WorldToScreenPoint(tile.position());
    }
    void Tap(const GameObject& tile) {
        t.backend().Tap(ScreenOf(tile));
        t.Step(2);
    }
    // A pair of live tiles with one picture that the rules can link, or {null, null}.
    std::pair<GameObject*, GameObject*> LinkablePair() {
        auto pairs = judgeRules_Manager::Instance()->LinkablePairs();
        return pairs.empty() ? std::pair<GameObject*, GameObject*>{nullptr, nullptr}
                             : pairs.front();
    }
    // Taps a linkable pair and waits out its removal and any rearranging it caused.
    void RemoveAPair() {
        auto [a, b] = LinkablePair();
        ASSERT_NE(a, nullptr);
        Tap(*a);
        Tap(*b);
        t.Run(0.3f);
        for (int i = 0; i < 200 && GameManager::isRestItem; ++i) t.Step();
    }

    TestEngine t;

  private:
    std::unique_ptr<PreferenceStore> store_;
};
