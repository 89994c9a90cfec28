/*
 * Checks what reaches each named audio channel when the voice setting manager is driven inside a
 * loaded level. A typical test builds a VoiceFixture, changes the theme, a saved switch or the
 * pause flag through static calls, then calls SetVoice or SetPauseStutus and looks at the result.
 * On() reads the channel's state back from the headless audio, while LastOnMusic reads the event
 * log, because the state alone can't tell a resumed piece from one started again. The change has
 * to come before the manager call, since the checks look at what that call made of it.
 */
#include <gtest/gtest.h>

#include "../play/LevelFixture.h"
#include "audio/VoiceManager.h"
#include "audio/VoiceSettingManager.h"
#include "engine/Resources.h"

namespace {

// Holds copies rather than a channel pointer, so a Heard keeps what was true when it was taken
// even if the channel changes later.
struct Heard {
    std::string clip;
    bool loop;
    bool playing;
};

class VoiceFixture {
  public:
    VoiceFixture() { f.Load(2); }
    // Dereferences Instance() without a check, so the manager must exist by then. The constructor
    // loads the level first for this reason.
    VoiceSettingManager& voice() { return *VoiceSettingManager::Instance(); }
    Heard On(const std::string& channel) {
        const HeadlessAudio::Channel* c = f.t.audio().Find(channel);
        // An unknown channel gets a clip name that no expected clip matches, so clip checks fail
        // with a readable message. It also reads as not playing.
        if (!c) return {"<no channel>", false, false};
        // The playing flag can stay set while a channel is paused, so both flags are needed to
        // tell whether it is heard.
        return {c->clip, c->loop, c->playing && !c->paused};
    }
    LevelFixture f;
};

struct SlotCase {
    VoiceFileType slot;
    const char* channel;
    const char* clip;
    bool loop;
};

class VoiceSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(VoiceSlots, PlayOnTheirChannel) {
    VoiceFixture v;
    // The background music depends on the theme. Animal is fixed here because the bgMusic row of
    // the table expects that theme's clip.
    ThemeManager::SetCurrentTheme(ThemeType::Animal);
    v.voice().SetVoice(GetParam().slot);
    Heard h = v.On(GetParam().channel);
    EXPECT_EQ(h.clip, GetParam().clip);
    EXPECT_EQ(h.loop, GetParam().loop);
    EXPECT_TRUE(h.playing);
}

// Three channels serve eight slots. Both level results share musicAudio with the background music,
// so they take its place, and bgMusic is the one row that loops.
INSTANTIATE_TEST_SUITE_P(
    Sound, VoiceSlots,
    ::testing::Values(SlotCase{VoiceFileType::countDownTime, "countdownAudio", "1秒倒计时", false},
                      SlotCase{VoiceFileType::bgMusic, "musicAudio", "游戏背景音乐", true},
                      SlotCase{VoiceFileType::lineFailed, "soundAudio", "连线失败", false},
                      SlotCase{VoiceFileType::lineSucess, "soundAudio", "连线成功", false},
                      SlotCase{VoiceFileType::selected, "soundAudio", "选中", false},
                      SlotCase{VoiceFileType::unlockTheme, "soundAudio", "解锁新主题", false},
                      SlotCase{VoiceFileType::passLevel, "musicAudio", "过关成功", false},
                      SlotCase{VoiceFileType::faildLevel, "musicAudio", "没有过关", false}));

TEST(Sound, ANewPlayerHearsMusicAndSound) {
    VoiceFixture v;
    EXPECT_TRUE(VoiceManager::onMusic());
    EXPECT_TRUE(VoiceManager::onSound());
    EXPECT_TRUE(v.On("musicAudio").playing);  // the level started its music on the first frame
}

TEST(Sound, MusicOffSilencesThemeMusicAndResultsButNotTheCountdown) {
    VoiceFixture v;
    // A stored -1 switches the music off. A later test stores 0 to switch it on again.
    VoiceManager::SaveVoice(VoiceManager::VoiceType::music, -1);
    for (VoiceFileType slot :
         {VoiceFileType::bgMusic, VoiceFileType::passLevel, VoiceFileType::faildLevel}) {
        v.voice().SetVoice(slot);
        EXPECT_FALSE(v.On("musicAudio").playing);
    }
    // The sound switch has not been touched, so a link sound still plays. The countdown has its
    // own channel, which neither switch silences.
    v.voice().SetVoice(VoiceFileType::lineSucess);
    EXPECT_TRUE(v.On("soundAudio").playing);
    v.voice().SetVoice(VoiceFileType::countDownTime);
    EXPECT_TRUE(v.On("countdownAudio").playing);
}

TEST(Sound, SoundOffSilencesTheLinkSoundsButNotTheCountdown) {
    VoiceFixture v;
    VoiceManager::SaveVoice(VoiceManager::VoiceType::sound, -1);
    for (VoiceFileType slot :
         {VoiceFileType::lineSucess, VoiceFileType::lineFailed, VoiceFileType::selected}) {
        v.voice().SetVoice(slot);
        EXPECT_FALSE(v.On("soundAudio").playing);
    }
    v.voice().SetVoice(VoiceFileType::countDownTime);
    EXPECT_TRUE(v.On("countdownAudio").playing);
    // Only the sound switch was saved as off, so the music channel must still answer.
    v.voice().SetVoice(VoiceFileType::bgMusic);
    EXPECT_TRUE(v.On("musicAudio").playing);
}

TEST(Sound, ThemeMusicFollowsTheCurrentTheme) {
    VoiceFixture v;
    // Fruit and Animal share one clip, and the other eight themes have their own.
    std::vector<std::pair<ThemeType, std::string>> cases = {
        {ThemeType::Fruit, "游戏背景音乐"},   {ThemeType::Animal, "游戏背景音乐"},
        {ThemeType::Billiards, "魅力桌球"},   {ThemeType::National_Flag, "国际竞技"},
        {ThemeType::Cosmetics, "女神的秘密"}, {ThemeType::Outer_Space, "浩瀚太空"},
        {ThemeType::Sweetmeats, "甜品坊"},    {ThemeType::Movement, "阳光运动"},
        {ThemeType::Toy, "童话乐园"},         {ThemeType::Motorbike, "极速空间"}};
    for (auto& [theme, clip] : cases) {
        ThemeManager::SetCurrentTheme(theme);
        // SetVoice must run again after each theme change, because the clip is looked at after
        // that call and not after SetCurrentTheme.
        v.voice().SetVoice(VoiceFileType::bgMusic);
        EXPECT_EQ(v.On("musicAudio").clip, clip) << ThemeTypeName(theme);
    }
}

TEST(Sound, PauseStopsMusicAndEffectsAndResumeStartsMusicOnlyWhenOn) {
    VoiceFixture v;
    // Puts an effect on the sound channel first, so that the pause has something to cut off.
    v.voice().SetVoice(VoiceFileType::lineSucess);
    GameManager::SetisPause(true);
    // SetPauseStutus takes no argument. The flag set just before it decides whether the call
    // pauses or resumes, so the two lines can't be swapped.
    v.voice().SetPauseStutus();
    EXPECT_FALSE(v.On("musicAudio").playing);
    EXPECT_FALSE(v.On("soundAudio").playing);
    GameManager::SetisPause(false);
    v.voice().SetPauseStutus();
    EXPECT_TRUE(v.On("musicAudio").playing);
    EXPECT_EQ(v.On("soundAudio").clip, "");  // the cut-off effect is not replayed
    VoiceManager::SaveVoice(VoiceManager::VoiceType::music, -1);
    // The second round pauses with the music switched off. Resuming must then leave it silent
    // instead of restoring what played before the first pause.
    GameManager::SetisPause(true);
    v.voice().SetPauseStutus();
    GameManager::SetisPause(false);
    v.voice().SetPauseStutus();
    EXPECT_FALSE(v.On("musicAudio").playing);
}

// What the music channel was last asked to do.
AudioEvent::Kind LastOnMusic(VoiceFixture& v) {
    const auto& events = v.f.t.audio().events;
    // Walks from the newest event back and skips other channels, so a link sound played later does
    // not hide the last music event. With no music event at all the answer is stop.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->channelName == "musicAudio") return it->kind;
    return AudioEvent::Kind::stop;
}

TEST(Sound, ResumeContinuesThePieceAndOnlyANewClipOrTheSwitchStartsOver) {
    VoiceFixture v;
    // The level's own start leaves play as the last event. This makes the resume expected below a
    // real change and not a leftover.
    ASSERT_EQ(LastOnMusic(v), AudioEvent::Kind::play);
    GameManager::SetisPause(true);
    v.voice().SetPauseStutus();
    GameManager::SetisPause(false);
    v.voice().SetPauseStutus();
    EXPECT_EQ(LastOnMusic(v), AudioEvent::Kind::resume);
    EXPECT_TRUE(v.On("musicAudio").playing);

    // Switched off while playing, paused and resumed, then switched on: from the start.
    VoiceManager::SaveVoice(VoiceManager::VoiceType::music, -1);
    v.voice().SetVoice(VoiceFileType::bgMusic);
    VoiceManager::SaveVoice(VoiceManager::VoiceType::music, 0);
    v.voice().SetVoice(VoiceFileType::bgMusic);
    EXPECT_EQ(LastOnMusic(v), AudioEvent::Kind::play);

    // A new clip set while paused plays from its start when the pause ends.
    GameManager::SetisPause(true);
    v.voice().SetPauseStutus();
    // Sets the clip on the source directly, without SetVoice, so the resume itself has to notice
    // that the clip is not the one it paused.
    v.voice().musicAudioSouce->clip = VoiceManager::allAudioClips.at(VoiceFileType::passLevel);
    GameManager::SetisPause(false);
    v.voice().SetPauseStutus();
    EXPECT_EQ(LastOnMusic(v), AudioEvent::Kind::play);
    EXPECT_EQ(v.On("musicAudio").clip, "过关成功");
}

TEST(Sound, LosingTheFocusPausesTheChannelsAndClosingTheOverlayResumesTheMusic) {
    VoiceFixture v;
    v.voice().SetVoice(VoiceFileType::lineSucess);
    v.f.t.backend().LoseFocus();
    // The focus change is followed by one frame before its effect is checked, and the same holds
    // for regaining the focus below.
    v.f.t.Step();
    EXPECT_TRUE(GameManager::isPause());
    EXPECT_FALSE(v.On("musicAudio").playing);
    EXPECT_FALSE(v.On("soundAudio").playing);
    v.f.t.backend().GainFocus();
    v.f.t.Step();
    EXPECT_TRUE(GameManager::isPause());  // the pause overlay waits for the player
    EXPECT_FALSE(v.On("musicAudio").playing);
    // Invokes the close button's handler as a click would. This, and not the returning focus, ends
    // the pause.
    Object::FindObjectOfType<UIManager>()->settingNewCloseBtn->onClick.Invoke();
    EXPECT_FALSE(GameManager::isPause());
    EXPECT_TRUE(v.On("musicAudio").playing);
    EXPECT_EQ(LastOnMusic(v), AudioEvent::Kind::resume);
    EXPECT_EQ(v.On("soundAudio").clip, "");  // the cut-off effect is not replayed
}

TEST(Sound, ASlotLoadedTwiceKeepsItsFirstClip) {
    VoiceFixture v;
    const AudioClip* first = VoiceManager::allAudioClips.at(VoiceFileType::selected);
    ASSERT_NE(first, nullptr);
    // Asks for another clip name in a slot that is already filled. The pointer must stay the same,
    // and the count of 17 shows that no entry was added.
    VoiceManager::GetVoiceFile(VoiceFileType::selected, "连线成功", "Voice/");
    EXPECT_EQ(VoiceManager::allAudioClips.at(VoiceFileType::selected), first);
    EXPECT_EQ(VoiceManager::allAudioClips.size(), 17u);
}

TEST(Sound, ADisabledChannelManagerPlaysNothing) {
    VoiceFixture v;
    // Taken after the level has started its music, so those events are already counted. Comparing
    // the total catches an event on whichever channel it falls.
    size_t before = v.f.t.audio().events.size();
    v.voice().SetEnabled(false);
    v.voice().SetVoice(VoiceFileType::lineSucess);
    v.voice().SetPauseStutus();
    EXPECT_EQ(v.f.t.audio().events.size(), before);
}

}  // namespace
