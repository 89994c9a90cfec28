#include "audio/VoiceSettingManager.h"

#include "platform/Log.h"

void VoiceSettingManager::Awake() {
    if (GameObject* m = gameObject().Find("musicAudio")) musicAudioSouce = m->GetComponent<AudioSource>();
    if (GameObject* s = gameObject().Find("soundAudio")) soundAudioSource = s->GetComponent<AudioSource>();
    if (GameObject* c = gameObject().Find("countdownAudio")) countdownAudio = c->GetComponent<AudioSource>();
    if (musicAudioSouce) musicAudioSouce->loop = true;
    if (soundAudioSource) soundAudioSource->loop = false;
}

// The sound catalogue arrives with the audio work; until then requests are only logged.
void VoiceSettingManager::SetVoice(VoiceFileType voiceFileType) {
    Debug::Log("sound request " + std::to_string(static_cast<int>(voiceFileType)));
}

void VoiceSettingManager::SetPauseStutus() {}
void VoiceSettingManager::SetSoundAudioPause() {
    if (musicAudioSouce) musicAudioSouce->Pause();
}
