#pragma once
// The level scene's three audio channels and the dispatch of sound requests to them.
#include "audio/VoiceFileType.h"
#include "engine/Audio.h"
#include "game/Base.h"

class VoiceSettingManager : public Base<VoiceSettingManager> {
  public:
    AudioSource* musicAudioSouce = nullptr;
    AudioSource* soundAudioSource = nullptr;
    AudioSource* countdownAudio = nullptr;

    void Awake() override;
    void SetVoice(VoiceFileType voiceFileType);
    void SetPauseStutus();
    void SetSoundAudioPause();

  private:
    void PlayMusic(const AudioClip* clip, bool loop);
    void PlaySound(const AudioClip* clip);
    void Pulse(int ms);
};
