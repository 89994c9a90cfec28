// The phone's vibration on a failed pair and on a win, which the sound switch silences with the
// other effects.
#include <gtest/gtest.h>

#include <vector>

#include "../play/LevelFixture.h"
#include "audio/VoiceManager.h"

namespace {

struct SwitchCase {
    const char* name;
    bool sound, music;
    std::vector<int> pulses;  // the failed pair's, then the win's
};

class Vibration : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Vibration, FollowsTheSoundSwitchOnAFailedPairAndAWin) {
    LevelFixture f;
    VoiceManager::SaveVoice(VoiceManager::VoiceType::sound, GetParam().sound ? 0 : -1);
    VoiceManager::SaveVoice(VoiceManager::VoiceType::music, GetParam().music ? 0 : -1);
    f.Load(2);
    GameObject* first = f.board().itemObjects.front();
    GameObject* other = nullptr;
    for (GameObject* t : f.board().itemObjects)
        if (t->GetComponent<ItemAttribute>()->Id() != first->GetComponent<ItemAttribute>()->Id())
            other = t;
    ASSERT_NE(other, nullptr);
    f.Tap(*first);
    EXPECT_TRUE(f.t.backend().pulses.empty());  // a selection is felt by nobody
    f.Tap(*other);
    f.t.Run(0.7f);  // the shake

    for (int pair = 0; pair < 40 && !GameManager::isOver(); ++pair) f.RemoveAPair();
    ASSERT_TRUE(GameManager::isSucess());
    f.t.Run(0.5f);
    EXPECT_EQ(f.t.backend().pulses, GetParam().pulses);
}

INSTANTIATE_TEST_SUITE_P(Sound, Vibration,
                         ::testing::Values(SwitchCase{"AllOn", true, true, {35, 80}},
                                           SwitchCase{"MusicOff", true, false, {35, 80}},
                                           SwitchCase{"SoundOff", false, true, {}},
                                           SwitchCase{"AllOff", false, false, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
