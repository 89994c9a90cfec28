#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LevelFixture.h"
#include "autoplay/AutoPlayerPanels.h"
#include "engine/Resources.h"
#include "engine/ui/Ui.h"
#include "scenes/Scenes.h"
#include "screens/UIManager.h"

namespace {

// A level table that fails its checks: the level scene still loads and runs, nothing in it
// finds a level to play, and it does not inherit the end of the level played before it.
TEST(LevelPlay, ALevelSceneWithUnusableTablesRunsWithoutALevel) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("tt-badtables-" + std::to_string(::getpid()));
    fs::create_directories(root / "Jsons");
    std::ofstream(root / "Jsons/Level.json") << R"([{"level": 1, "itemNum": "many"}])";
    std::ofstream(root / "Jsons/playModeName.json") << "[]";
    fs::path oldRoot = Resources::Root();
    // The shipped scene and templates, so that only the tables are bad.
    fs::create_symlink(oldRoot / "Scenes", root / "Scenes");
    fs::create_symlink(oldRoot / "Prefabs", root / "Prefabs");
    fs::create_symlink(oldRoot / "UI", root / "UI");
    {
        LevelFixture f;
        f.Load(1);
        GameManager::SetisSucess(false);
        GameManager::SetisOver(true);  // lost: paused and over
        Resources::SetRoot(root);
        LevelManager::Reset();
        LogCapture log;
        f.keepHelp = true;  // a first game would open on the help panel
        f.Load(1);
        EXPECT_GE(log.Count(LogLevel::error, "Jsons/Level"), 1);
        EXPECT_TRUE(LevelManager::levelDic.empty());
        EXPECT_EQ(LevelManager::CurrentRecord(), nullptr);
        EXPECT_TRUE(f.board().itemObjects.empty());  // no level, no tiles
        f.t.backend().Tap({270, 480});
        f.t.Run(2);
        EXPECT_FALSE(GameManager::isOver());
        EXPECT_FALSE(GameManager::isPause());
        EXPECT_FALSE(f.judge().isSelect);

        // The player is told, in place of the empty board, and goes home from there.
        UIManager* ui = Object::FindObjectOfType<UIManager>();
        ASSERT_NE(ui, nullptr);
        GameObject* told = ui->gameObject().Find("dataErrorPanel");
        ASSERT_TRUE(told && told->activeInHierarchy());
        EXPECT_EQ(told->Find("bg/message")->GetComponent<Text>()->text(), "游戏数据已损坏");
        EXPECT_FALSE(ui->helpPanel->activeSelf()) << "no lesson for a level that is not there";
        const Button* home = told->Find("bg/homeBtn")->GetComponent<Button>();
        ASSERT_TRUE(autoplay::PressButton(f.t.engine(), home));
        f.t.Run(0.5f);
        EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), scenes::startScene);
    }
    Resources::SetRoot(oldRoot);
    fs::remove_all(root);
}

}  // namespace
