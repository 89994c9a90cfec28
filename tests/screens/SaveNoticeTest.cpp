// The notice that progress is not kept: shown once a run, on whichever screen is up when the store
// gives up, and never for a store that saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "LevelScreenFixture.h"
#include "data/GameDataSaveManager.h"

namespace fs = std::filesystem;

namespace {

GameObject* Toast() {
    GameObject* notice = Object::Find("SaveNotice");
    return notice ? notice->Find("safeArea/toast") : nullptr;
}

std::string ToastText() {
    GameObject* label = Toast() ? Toast()->Find("Text") : nullptr;
    return label && label->GetComponent<Text>() ? label->GetComponent<Text>()->text() : "";
}

TEST(SaveNotice, AStoreThatCannotBeWrittenIsToldOnceOnScreen) {
    // A directory where the file should be: the store plays on in memory and says so.
    fs::path dir = fs::temp_directory_path() / ("tt-notice-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto unsaved = PreferenceStore::Open(dir);
    ASSERT_TRUE(unsaved->unsaved());
    GameDataSaveManager::ResetNotice();

    LevelScreenFixture f;
    Preferences::Use(unsaved.get());
    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 100);  // no help panel in the way
    f.Load(3);
    f.t.Step(2);
    ASSERT_NE(Toast(), nullptr);
    EXPECT_TRUE(Toast()->activeInHierarchy());
    EXPECT_EQ(ToastText(), std::string(GameDataSaveManager::unsavedNoticeText));
    f.t.Run(7);
    EXPECT_FALSE(Toast()->activeInHierarchy());

    // The next scene of the same run does not say it again.
    f.Load(3);
    f.t.Step(2);
    ASSERT_NE(Toast(), nullptr);
    EXPECT_FALSE(Toast()->activeInHierarchy());
    Preferences::Use(nullptr);
    fs::remove_all(dir);
}

TEST(SaveNotice, StaysHiddenWhileProgressIsSaved) {
    GameDataSaveManager::ResetNotice();
    LevelScreenFixture f;
    f.Load(3);
    f.t.Run(1);
    ASSERT_NE(Toast(), nullptr);
    EXPECT_FALSE(Toast()->activeInHierarchy());
}

}  // namespace
