/*
 * Builds a scrolling list with one entry per passed level and starts the level whose entry is
 * pressed. Awake looks up the widgets and hides the panel; OnEnable fills the list when it is
 * empty and otherwise shows the existing entries again. The link from an entry to its level is the
 * entry object's name, which BuildEntry writes and Play parses. LevelManager's current level is
 * shared state: building borrows it for each entry, and Play sets it before the level scene loads.
 */
#include "screens/ChoseLevelPanel.h"

#include <algorithm>
#include <string>

#include "data/LevelManager.h"
#include "data/SceneIds.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/LeavingTap.h"
#include "engine/ui/Ui.h"
#include "play/ComboManager.h"
#include "play/GameTimeManager.h"
#include "screens/ScreenLookup.h"
#include "screens/TextFormats.h"

namespace {
constexpr const char* owner = "ChoseLevelPanel";
constexpr float secondsPerMinute = 60;
constexpr float noRecordSeconds = 1000;  // what a passed level without a stored best time shows

std::string LevelTitle(int n) {
    // A single digit gets a space on both sides: 7 gives "第 7 关", 12 gives "第12关".
    return n < 10 ? "第 " + std::to_string(n) + " 关" : "第" + std::to_string(n) + "关";
}

std::string RecordText(float t, int combo) {
    // A store made elsewhere may hold any number: what no play can give shows as no record.
    if (!(t > 0) || t > noRecordSeconds) t = noRecordSeconds;
    combo = std::max(combo, 0);
    // Tested after the correction above, so a missing record, turned into 1000, takes the minutes
    // form; 59.5 stays in seconds and 60 is already in minutes.
    if (t >= secondsPerMinute)
        return "用时:" + screens::MinutesText(t) + "分  连击:" + std::to_string(combo);
    return "用时:" + screens::ShortestFloat(t) + "秒  连击:" + std::to_string(combo);
}

void SetText(const GameObject& entry, const char* path, const std::string& text) {
    if (Text* t = screens::FindWidget<Text>(&entry, path, owner)) t->SetText(text);
}
}  // namespace

void ChoseLevelPanel::Awake() {
    contentParent =
        screens::FindChild(&gameObject(), "bgImage/kuangImage/ScrollView/Viewport/Content", owner);
    closeBtn = screens::FindWidget<Button>(&gameObject(), "bgImage/closeBtn", owner);
    if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
    prefabBgImage2 = Resources::LoadTemplate("Prefabs/BgImage2");
    showStar = Resources::LoadSprite("Prefabs/ShowStar");
    hidenStar = Resources::LoadSprite("Prefabs/HiddenStar");
    if (!verticalScrollbar)
        verticalScrollbar = gameObject().GetComponentInChildren<Scrollbar>(IncludeInactive::yes);
    gameObject().SetActive(false);
}

void ChoseLevelPanel::OnEnable() {
    if (!contentParent) return;
    // Close only deactivates the entries, so a filled list is switched on again and keeps the
    // records and stars it was built with.
    if (contentParent->childCount() > 0) {
        for (size_t i = 0; i < contentParent->childCount(); ++i)
            contentParent->GetChild(i)->SetActive(true);
        return;
    }
    screens::SetScrollbar(verticalScrollbar, &gameObject(), 1);
    if (LevelManager::levelDic.empty() || LevelManager::PassLevel() <= 0) return;
    if (!prefabBgImage2) {
        Debug::LogError(std::string(owner) + ": no template \"Prefabs/BgImage2\"");
        return;
    }
    for (int n = 1; n <= LevelManager::PassLevel(); ++n) BuildEntry(n);
    // The entries were added below the top: show the top again.
    screens::SetScrollbar(verticalScrollbar, &gameObject(), 1);
}

void ChoseLevelPanel::BuildEntry(int n) {
    GameObject& entry = Object::Instantiate(*prefabBgImage2, contentParent);
    SetText(entry, "levelText", LevelTitle(n));
    // The record getters take no level, so level n is made current while the entry is filled and
    // the earlier one is put back at the end. A return added in between would leave the wrong
    // level selected.
    int remembered = LevelManager::currentLevel();
    LevelManager::SetcurrentLevel(n);
    FillRecord(entry);
    FillStars(entry, LevelManager::MaxPassLevelStars());
    entry.SetName(std::to_string(n));
    if (auto* marker = entry.GetComponent<PassLevelBtn>()) marker->levelIndex = n;
    if (auto* button = entry.GetComponent<Button>()) {
        button->onClick.RemoveAllListeners();
        // The handler holds the entry by reference, which works because the button sits on that
        // same entry.
        button->onClick.AddListener([this, &entry] { Play(entry); });
    }
    LevelManager::SetcurrentLevel(remembered);
}

void ChoseLevelPanel::FillRecord(GameObject& entry) {
    ComboManager* combos = ComboManager::Instance();
    int c = combos ? combos->MaxComboNum() : 0;
    float t = GameTimeManager::LevelMaxTime();
    SetText(entry, "maxRecordText", RecordText(t, c));
}

void ChoseLevelPanel::FillStars(GameObject& entry, int stars) {
    Image* images[3] = {
        screens::FindWidget<Image>(&entry, "challengeBtn/starImage1", owner),
        screens::FindWidget<Image>(&entry, "challengeBtn/starImage2", owner),
        screens::FindWidget<Image>(&entry, "challengeBtn/starImage3", owner),
    };
    // All three start hidden, so a count outside 1 to 3 leaves no star lit; with 2, the first two
    // are replaced.
    for (Image* i : images)
        if (i) i->SetSprite(hidenStar);
    Debug::Log(std::to_string(stars) + "星星");
    if (stars < 1 || stars > 3) return;
    for (int i = 0; i < stars; ++i)
        if (images[i]) images[i]->SetSprite(showStar);
}

void ChoseLevelPanel::Play(const GameObject& entry) {
    // The current level is handed over as the fallback for a name that does not parse.
    LevelManager::SetcurrentLevel(screens::ParseInt(entry.name(), LevelManager::currentLevel()));
    ui::NoteLeavingTap();
    SceneManager::LoadScene(scenes::levelScene);
    gameObject().SetActive(false);
}

void ChoseLevelPanel::Close() {
    gameObject().SetActive(false);
    if (!contentParent) return;
    for (size_t i = 0; i < contentParent->childCount(); ++i)
        contentParent->GetChild(i)->SetActive(false);
}
