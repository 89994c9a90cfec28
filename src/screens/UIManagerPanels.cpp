// The result panels of the level screen: the settlement panel of a won or lost level and the
// theme-unlock panel.
#include <vector>

#include "audio/VoiceSettingManager.h"
#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "data/SceneIds.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "play/BestTime.h"
#include "play/ComboManager.h"
#include "play/GameManager.h"
#include "play/GameTimeManager.h"
#include "play/GoldManager.h"
#include "screens/LevelWidgets.h"
#include "screens/PackPicture.h"
#include "screens/TextFormats.h"
#include "screens/ThemeLead.h"
#include "screens/UIManager.h"

using namespace level_ui;

namespace {
// 23.4, or 23 for a whole number.
std::string Seconds(float value) { return screens::ShortestFloat(value); }

// Takes the first three children at most, and none for a null parent. A child without an Image
// still fills its place with null, so index i stays star i and callers test each entry.
std::vector<Image*> Stars(const GameObject* parent) {
    std::vector<Image*> stars;
    for (size_t i = 0; parent && i < parent->childCount() && i < 3; ++i)
        stars.push_back(parent->GetChild(i)->GetComponent<Image>());
    return stars;
}

// Reaches the direct children alone and passes over those without a ParticleEffect; a null effect
// is ignored.
void PlayEffects(GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    for (size_t i = 0; i < effect->childCount(); ++i)
        if (auto* fx = effect->GetChild(i)->GetComponent<ParticleEffect>()) fx->Play();
}

// Text set while hidden, then shown.
void Reveal(Text* t, std::string text) {
    if (!t) return;
    t->gameObject().SetActive(false);
    t->SetText(std::move(text));
    t->gameObject().SetActive(true);
}
}  // namespace

// Finds the panel's widgets and leaves the panel hidden. The home button gets its action here
// because it does the same after a win or a loss; the again and next buttons are wired when a
// result is known.
void UIManager::InitResultPanel() {
    GameObject& self = gameObject();
    settIementPanel = Child(&self, "settlementPanel");
    tipImage = Widget<Image>(settIementPanel, "tipImage");
    // The rest position must be read before any result is shown, since FaildCurrentLevel moves the
    // picture and both results place it from this value.
    if (tipImage) tipImagePos = tipImage->gameObject().position();
    againBtn = Widget<Button>(settIementPanel, "againBtn");
    nextBtn = Widget<Button>(settIementPanel, "nextBtn");
    starParent = Child(settIementPanel, "starParent");
    Show(starParent, false);
    tipParent = Child(settIementPanel, "tipParent");
    timeText = Widget<Text>(tipParent, "timeText");
    comboMaxNumText = Widget<Text>(tipParent, "comboMaxNumText");
    comboMaxNumGoldText = Widget<Text>(settIementPanel, "comboMaxNumGoldText");
    bestText = Widget<Text>(tipParent, "bestText");
    homeBtn = Widget<Button>(settIementPanel, "homeBtn");
    // Looked up beside the home button, under the same parent, so homeBtn has to be found first.
    failedText = Widget<Text>(ParentOf(homeBtn), "failedText");
    Show(failedText, false);
    Rewire(homeBtn, [this] { OnHome(); });
    Show(settIementPanel, false);
    effect = Child(settIementPanel, "Effect");
    Show(effect, false);
    lostImage_ = settIementPanel ? settIementPanel->Find("lostImage") : nullptr;
    Show(lostImage_, false);
}

// Fills the panel for the won level tempLevel and shows it last, once its contents are set. The
// current level may already have moved on, so tempLevel is passed along to the stars, the best
// time and the buttons.
void UIManager::PassCurrentLevelShowPanel(int tempLevel) {
    // Undoes the shift that FaildCurrentLevel gives the picture.
    if (tipImage) tipImage->gameObject().SetPosition(tipImagePos);
    Show(starParent, true);
    Show(lostImage_, false);
    ShowStars(tempLevel);
    PlayEffects(effect);
    Time::SetTimeScale(1);  // the effects run; the pause flag still holds the clock
    if (tipImage) tipImage->SetSprite(sucessSprite);
    Show(againBtn, true);
    Show(nextBtn, true);
    WireWinButtons(tempLevel);
    Reveal(timeText, "用时：" + Seconds(RoundToTenths(GameTimeManager::useTime)) + "秒");
    SetBestText(tempLevel);
    // Has to follow SetBestText, which ends by showing bestText: on a new record that line is
    // hidden again and the success picture set above is replaced.
    if (GameTimeManager::isNewRecord) {
        GameManager::SetisNewRecord(true);
        if (tipImage) tipImage->SetSprite(newRecordSprite);
        Show(bestText, false);
    }
    ComboManager* combo = ComboManager::Instance();
    Reveal(comboMaxNumText,
           "连击：x" + std::to_string(combo ? combo->GetLevelMaxComboNum(tempLevel) : 0));
    // Filled but not shown: the reward of the best combo of the level before the current one.
    Show(comboMaxNumGoldText, false);
    int previous = LevelManager::currentLevel() - 1;
    int reward =
        GoldManager::GetPassLevelComboReward(combo ? combo->GetLevelMaxComboNum(previous) : 0);
    // Appended, not "+" + string: GCC 12 warns falsely (-Wrestrict) on that form at -O2.
    SetText(comboMaxNumGoldText, std::string("+").append(std::to_string(reward)));
    Show(settIementPanel, true);
}

void UIManager::ShowStars(int tempLevel) {
    const Sprite* earned = Resources::LoadSprite("Prefabs/ShowStar");
    const Sprite* hidden = Resources::LoadSprite("Prefabs/HiddenStar");
    // PassLevelStars takes no level, so the won level is made current for the call and the former
    // one put back straight after. An early return between the two would leave the wrong level
    // current.
    int current = LevelManager::currentLevel();
    LevelManager::SetcurrentLevel(tempLevel);
    int stars = LevelManager::PassLevelStars();
    LevelManager::SetcurrentLevel(current);
    std::vector<Image*> images = Stars(starParent);
    // A count outside 0 to 3 leaves the sprites as they are and starts no animation.
    if (stars < 0 || stars > 3) return;
    // With 0 stars each image gets the hidden sprite. With 2, images 0 and 1 get the earned one
    // and image 2 keeps the sprite it has.
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        if (stars == 0)
            images[i]->SetSprite(hidden);
        else if (int(i) < stars)
            images[i]->SetSprite(earned);
    }
    StartRoutine(RevealStars(stars));
}

// The earned stars pop in one after another; the others are there from the start.
Routine UIManager::RevealStars(int earned) {
    std::vector<Image*> images = Stars(starParent);
    // All earned stars are shrunk before the first wait, so a later one does not stand at full
    // size while an earlier one pops in.
    for (int i = 0; i < earned && i < int(images.size()); ++i)
        if (images[i]) images[i]->gameObject().SetLocalScale({0.01f, 0.01f, 1});
    co_await WaitForSecondsRealtime{0.25f};
    // Pops start 0.3 s apart but last 0.35 s, so they overlap slightly: three stars start at about
    // 0.25, 0.55 and 0.85 s. A null image is skipped without using up a wait.
    for (int i = 0; i < earned && i < int(images.size()); ++i) {
        if (!images[i]) continue;
        GameObject& star = images[i]->gameObject();
        Tweens::Scale(star, 1.f, 0.35f).SetEase(Ease::outBack);
        co_await WaitForSecondsRealtime{0.3f};
    }
}

void UIManager::SetBestText(int tempLevel) {
    Show(bestText, false);
    int count = int(LevelManager::levelDic.size());
    Debug::Log("LevelManager.levelDic.Count" + std::to_string(count));
    // With fewer table entries than the current level number, the label keeps its former text and
    // is still shown below.
    if (count >= LevelManager::currentLevel()) {
        Debug::Log("LevelManager.currentLevel" + std::to_string(LevelManager::currentLevel()));
        // LevelMaxTime takes no level either. Below the last level the current one is stepped back
        // for the reading and forward again: after winning level 5 with 6 current, it goes 6, 5,
        // read, 6. For the last level it is read as it stands.
        if (tempLevel < LevelManager::maxLevel) {
            LevelManager::SetcurrentLevel(LevelManager::currentLevel() - 1);
            float best = GameTimeManager::LevelMaxTime();
            Debug::Log(Seconds(best) + "秒");
            SetText(bestText, "本关最佳纪录：" + Seconds(best) + "秒");
            LevelManager::SetcurrentLevel(LevelManager::currentLevel() + 1);
        } else {
            SetText(bestText, "本关最佳纪录：" + Seconds(GameTimeManager::LevelMaxTime()) + "秒");
        }
    }
    if (bestText) Debug::Log(bestText->text());
    Show(bestText, true);
}

// Wired on each win, because a loss gives againBtn another action and tempLevel differs from win
// to win.
void UIManager::WireWinButtons(int tempLevel) {
    Rewire(againBtn, [this, tempLevel] { OnWinButton(tempLevel, true); });
    Rewire(nextBtn, [this, tempLevel] { OnWinButton(tempLevel, false); });
}

// Again replays the won level, next plays the current one (already the next level); either
// first shows the unlock panel when the current level's theme is still locked.
void UIManager::OnWinButton(int tempLevel, bool replay) {
    Show(settIementPanel, false);
    // Read before SetcurrentLevel below, since the theme belongs to the level that is current now,
    // not to the one replayed.
    const LevelAttribute* record = LevelManager::CurrentRecord();
    std::string theme = record ? record->unlockThemeName : "";
    std::string themeName = record ? record->themeName : "";
    if (ThemeManager::ThemeIsLocked(theme)) {
        if (replay) LevelManager::SetcurrentLevel(tempLevel);
        LoadScene(scenes::levelScene);
        return;
    }
    GameDataSaveManager::SaveIntData(theme, 1);
    // The panel's own buttons load the level scene later, so the level to replay must be set
    // before it opens.
    if (replay) LevelManager::SetcurrentLevel(tempLevel);
    ShowUnlockThemePanel(themeName, theme);
}

void UIManager::OnHome() {
    const LevelAttribute* record = LevelManager::CurrentRecord();
    std::string theme = record ? record->unlockThemeName : "";
    if (!ThemeManager::ThemeIsLocked(theme)) {
        GameDataSaveManager::SaveIntData(theme, 1);
        ShowUnlock(record->themeName, theme, UnlockPanel::flagOnly);
    }
    LoadScene(scenes::startScene);
}

void UIManager::FaildCurrentLevel(bool isFaliedTextShow) {
    Show(effect, false);
    // Lowered by one world unit, 100 canvas units: a rest y of 300 becomes 200. Counting from
    // tipImagePos rather than the present position keeps repeated losses from sinking it further.
    if (tipImage) {
        tipImage->SetSprite(faildSprite);
        tipImage->gameObject().SetPosition(
            {tipImagePos.x, tipImagePos.y - canvasUnitsPerWorldUnit, tipImagePos.z});
    }
    Show(againBtn, true);
    // Leaves the current level untouched and replaces whatever action an earlier win gave the
    // button.
    Rewire(againBtn, [this] { LoadScene(scenes::levelScene); });
    // These lines are filled by a win and could still hold its figures.
    for (Text* t : {timeText, comboMaxNumText, comboMaxNumGoldText, bestText}) Show(t, false);
    Show(nextBtn, false);
    if (isFaliedTextShow) SetText(failedText, "小提示：回到主页换个主题试试哦！");
    Show(failedText, isFaliedTextShow);
    Show(starParent, false);
    Show(lostImage_, true);
    Show(settIementPanel, true);
}

void UIManager::ShowUnlockThemePanel(const std::string& themeName, const std::string& theme) {
    ShowUnlock(themeName, theme, UnlockPanel::show);
}

// The home button unlocks and flags the theme without showing the panel (the scene is left).
void UIManager::ShowUnlock(const std::string& themeName, const std::string& theme,
                           UnlockPanel how) {
    GameManager::SetisNewTheme(true);
    SetText(tipUnlockThemeName, themeName);
    // The picture's path repeats the theme as folder and name: "abc" gives "abc/abc".
    screens::ShowThemePicture(unlockThemeImage, theme, theme + "/" + theme);
    ThemeType parsed = ParseThemeTypeOrAnimal(theme, "the theme to unlock");
    screens::ShowThemeLead(ObjectOf(unlockThemeImage), parsed, "UIManager");
    Show(unlockThemeEffect, true);
    // Both buttons hide the panel and load the level scene; this one first makes the new theme
    // current, so the scene loads with it set.
    Rewire(useUnlockThemeBtn, [this, parsed] {
        ThemeManager::SetCurrentTheme(parsed);
        Show(unlockThemePanel, false);
        LoadScene(scenes::levelScene);
    });
    Rewire(noUseUnlockThemeBtn, [this] {
        Show(unlockThemePanel, false);
        LoadScene(scenes::levelScene);
    });
    // The flag, texts and buttons above are set in both modes; the panel, its particles and the
    // sound belong to the show mode.
    if (how == UnlockPanel::flagOnly) return;
    Show(unlockThemePanel, true);
    PlayEffects(unlockThemeEffect);
    if (VoiceSettingManager* v = VoiceSettingManager::Instance())
        v->SetVoice(VoiceFileType::unlockTheme);
}
