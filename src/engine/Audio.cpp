/*
 * Passes the calls of sound components on to the current engine's output. A source opens its
 * channel in Awake and closes it in OnDestroy; outside that span, or with no engine, channel calls
 * do nothing and the queries answer false. The listener keeps no state and just forwards on and
 * off.
 */
#include "engine/Audio.h"

#include "engine/Engine.h"

namespace {
AudioOutput* Output() {
    return Engine::HasCurrent() ? &Engine::Current().audio() : nullptr;
}
}  // namespace

// Leaves out channel_ and started_, so a copy opens its own channel in Awake instead of closing
// the original's.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Awake() {
    if (AudioOutput* out = Output()) channel_ = out->OpenChannel(gameObject().name());
    // Comes after OpenChannel, since Play is silent while channel_ is -1.
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (AudioOutput* out = Output(); out && channel_ >= 0) out->CloseChannel(channel_);
    channel_ = -1;
}

void AudioSource::Play() {
    // isPaused compares this with clip, so swapping the clip while paused makes it answer false.
    started_ = clip;
    if (AudioOutput* out = Output(); out && channel_ >= 0) out->Play(channel_, clip, loop, volume);
}
void AudioSource::Pause() {
    if (AudioOutput* out = Output(); out && channel_ >= 0) out->Pause(channel_);
}
void AudioSource::UnPause() {
    if (AudioOutput* out = Output(); out && channel_ >= 0) out->Resume(channel_);
}
void AudioSource::Stop() {
    if (AudioOutput* out = Output(); out && channel_ >= 0) out->Stop(channel_);
}
bool AudioSource::isPaused() const {
    AudioOutput* out = Output();
    return out && channel_ >= 0 && clip && clip == started_ && out->IsPaused(channel_);
}
bool AudioSource::isPlaying() const {
    AudioOutput* out = Output();
    return out && channel_ >= 0 && out->IsPlaying(channel_);
}
void AudioSource::SetVolume(float v) {
    // Kept even without a channel, so a later Play starts at this volume.
    volume = v;
    if (AudioOutput* out = Output(); out && channel_ >= 0) out->SetVolume(channel_, v);
}

void AudioListener::OnEnable() {
    if (AudioOutput* out = Output()) out->SetListenerEnabled(true);
}
void AudioListener::OnDisable() {
    if (AudioOutput* out = Output()) out->SetListenerEnabled(false);
}
