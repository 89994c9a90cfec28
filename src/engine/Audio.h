#pragma once
// Audio channels and the listener.
#include "engine/GameObject.h"
#include "engine/Resources.h"

class AudioSource : public Behaviour<AudioSource> {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    void Play();  // from the start
    void Pause();
    void UnPause();  // continues a paused clip where it stopped
    // Paused in the middle of the clip it holds now (a clip set since then would start afresh).
    bool isPaused() const;
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);

    void Awake() override;
    void OnDestroy() override;
    int channel() const { return channel_; }

  private:
    int channel_ = -1;
    const AudioClip* started_ = nullptr;  // the clip the channel last started
};

class AudioListener : public Behaviour<AudioListener> {
  public:
    void OnEnable() override;
    void OnDisable() override;
};
