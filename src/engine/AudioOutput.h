#pragma once
// The device's sound output: one playing voice per audio channel component.
#include <string>

class AudioClip;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual int OpenChannel(const std::string& name) = 0;
    virtual void CloseChannel(int channel) = 0;
    virtual void Play(int channel, const AudioClip* clip, bool loop, float volume) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Paused in the middle of a clip, which Resume continues from where it stopped.
    virtual bool IsPaused(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // A disabled listener silences everything.
    virtual void SetListenerEnabled(bool enabled) = 0;
};
