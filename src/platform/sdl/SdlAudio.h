#pragma once
// Audio channels on the SDL mixer. Without a sound device every call is a silent no-op.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/AudioOutput.h"

class SdlAudio : public AudioOutput {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool deviceOpen() const;
    // The mixer's volume of a channel, 0..128 (0 without a device).
    int MixerVolume(int channel) const;
    // Whether the channel plays its clip as the music stream rather than as a decoded chunk.
    bool IsStreaming(int channel) const;
    // Bytes of decoded sound held in memory.
    size_t DecodedBytes() const;
    // Frees the decoded sounds and the music stream that no open channel is playing.
    void ReleaseUnused();

    int OpenChannel(const std::string& name) override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip* clip, bool loop, float volume) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    bool IsPaused(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void SetListenerEnabled(bool enabled) override;

  private:
    // True when the clip is still on the server (a browser's music) and will start on arrival.
    bool Deferred(int channel, const AudioClip* clip, bool loop);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
