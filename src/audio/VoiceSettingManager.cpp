#include "audio/VoiceSettingManager.h"

#include "audio/VoiceManager.h"
#include "data/LevelFlags.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"

namespace {
// A tap's worth for a miss, a longer buzz for a win: felt, never mistaken for a phone call.
constexpr int kFailedPairPulseMs = 35;
constexpr int kWinPulseMs = 80;

const AudioClip* Clip(VoiceFileType slot) {
    // Uses find rather than operator[], which would insert a null entry that later stops
    // AddToAllAudioClips from storing the real clip.
    auto it = VoiceManager::allAudioClips.find(slot);
    return it == VoiceManager::allAudioClips.end() ? nullptr : it->second;
}
}  // namespace

void VoiceSettingManager::Awake() {
    if (GameObject* m = gameObject().Find("musicAudio"))
        musicAudioSouce = m->GetComponent<AudioSource>();
    if (GameObject* s = gameObject().Find("soundAudio"))
        soundAudioSource = s->GetComponent<AudioSource>();
    if (GameObject* c = gameObject().Find("countdownAudio"))
        countdownAudio = c->GetComponent<AudioSource>();
    if (musicAudioSouce) musicAudioSouce->loop = true;
    if (soundAudioSource) soundAudioSource->loop = false;
}

void VoiceSettingManager::PlayMusic(const AudioClip* clip, bool loop) {
    if (!musicAudioSouce) return;
    musicAudioSouce->clip = clip;
    musicAudioSouce->loop = loop;
    // With music switched off the clip is still assigned, so the channel already holds the right
    // piece when it is next played.
    if (VoiceManager::onMusic())
        musicAudioSouce->Play();
    else
        musicAudioSouce->Pause();
}

void VoiceSettingManager::PlaySound(const AudioClip* clip) {
    if (!soundAudioSource) return;
    soundAudioSource->clip = clip;
    if (VoiceManager::onSound()) soundAudioSource->Play();
}

// The vibration is one more sound effect, so the sound switch silences it too.
void VoiceSettingManager::Pulse(int ms) {
    if (VoiceManager::onSound() && Engine::HasCurrent()) Engine::Current().window().Pulse(ms);
}

void VoiceSettingManager::SetVoice(VoiceFileType voiceFileType) {
    if (!enabled()) return;
    const AudioClip* clip = Clip(voiceFileType);
    if (voiceFileType == VoiceFileType::lineFailed) Pulse(kFailedPairPulseMs);
    if (voiceFileType == VoiceFileType::passLevel) Pulse(kWinPulseMs);
    switch (voiceFileType) {
        case VoiceFileType::countDownTime:
            if (countdownAudio) {
                countdownAudio->clip = clip;
                countdownAudio->Play();
            }
            break;
        case VoiceFileType::bgMusic:
            PlayMusic(Clip(VoiceManager::ThemeMusic(ThemeManager::CurrentTheme())), true);
            break;
        // Selection plays like the link sounds: on the sound channel, under the sound switch.
        case VoiceFileType::selected:
        case VoiceFileType::lineFailed:
        case VoiceFileType::lineSucess:
        case VoiceFileType::unlockTheme:
            PlaySound(clip);
            break;
        case VoiceFileType::passLevel:
        case VoiceFileType::faildLevel:
            PlayMusic(clip, false);
            break;
        default:
            break;  // theme pieces are reached only through bgMusic
    }
}

void VoiceSettingManager::SetPauseStutus() {
    if (!enabled()) return;
    if (LevelFlags::pause) {
        if (musicAudioSouce) musicAudioSouce->Pause();
        if (soundAudioSource) soundAudioSource->Pause();
        return;
    }
    if (VoiceManager::onSound() && soundAudioSource) {
        // Clearing the clip silences an effect the pause cut short.
        soundAudioSource->clip = nullptr;
        soundAudioSource->Play();
    }
    // The piece goes on where the pause stopped it; only a channel with nothing paused starts over.
    if (VoiceManager::onMusic() && musicAudioSouce) {
        if (musicAudioSouce->isPaused())
            musicAudioSouce->UnPause();
        else
            musicAudioSouce->Play();
    }
}

// Pauses the music channel only, and does so even when the component is disabled.
void VoiceSettingManager::SetSoundAudioPause() {
    if (musicAudioSouce) musicAudioSouce->Pause();
}
