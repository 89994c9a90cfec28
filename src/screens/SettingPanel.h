#pragma once
// The start screen's settings: the music and sound switches, and the start screen's own music.
#include "engine/GameObject.h"
#include "engine/Resources.h"

class AudioSource;
class Button;

class SettingPanel : public Behaviour<SettingPanel> {
  public:
    const Texture* onMusicTexture = nullptr;
    const Texture* offMusicTexture = nullptr;
    const Texture* onSoundTexture = nullptr;
    const Texture* offSoundTexture = nullptr;
    Button* musicBtn = nullptr;
    Button* soundBtn = nullptr;
    Button* closeBtn = nullptr;
    AudioSource* mainAudioSource = nullptr;

    void Start() override;

  private:
    void OnMusic();
    void OnSound();
};

// Marks the start screen's music channel in the scene; it has no behaviour of its own.
class MainAudioSource : public Behaviour<MainAudioSource> {};
