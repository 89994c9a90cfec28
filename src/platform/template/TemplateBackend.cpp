/*
 * Stands in for a platform with no device behind it: sound calls only change flags kept per
 * channel, waiting is a plain sleep, and the clock is the standard library's. A channel number is
 * an index into `channels_` that `At` checks, so a closed or out-of-range one is ignored and reads
 * as neither playing nor paused.
 */
#include "platform/template/TemplateBackend.h"

#include <chrono>
#include <thread>

#include "engine/AppConfig.h"

// Closed slots are not reused, so an old number cannot come to mean a newer channel.
int SilentAudio::OpenChannel(const std::string&) {
    channels_.push_back({});
    return int(channels_.size()) - 1;
}

SilentAudio::Channel* SilentAudio::At(int channel) {
    return channel >= 0 && channel < int(channels_.size()) && channels_[size_t(channel)].open
               ? &channels_[size_t(channel)]
               : nullptr;
}

const SilentAudio::Channel* SilentAudio::At(int channel) const {
    return const_cast<SilentAudio*>(this)->At(channel);
}

void SilentAudio::CloseChannel(int channel) {
    if (Channel* c = At(channel)) *c = {.open = false};
}

// A clip has no length here, so a clip played once stays "playing" until stopped: a real mixer
// ends it when its sound does.
void SilentAudio::Play(int channel, const AudioClip* clip, bool loop, float) {
    // Replaces the whole state, so a paused channel starts unpaused, and a null clip leaves it not
    // playing.
    if (Channel* c = At(channel)) *c = {.playing = clip != nullptr, .loop = loop};
}

void SilentAudio::Pause(int channel) {
    if (Channel* c = At(channel); c && c->playing) c->paused = true;
}

void SilentAudio::Resume(int channel) {
    if (Channel* c = At(channel)) c->paused = false;
}

void SilentAudio::Stop(int channel) {
    if (Channel* c = At(channel)) c->playing = c->paused = false;
}

bool SilentAudio::IsPlaying(int channel) const {
    const Channel* c = At(channel);
    return c && c->playing && !c->paused;
}

bool SilentAudio::IsPaused(int channel) const {
    const Channel* c = At(channel);
    return c && c->paused;
}

void TemplateWindow::PollEvents(InputState&, BackendEvents&) {}

void TemplateWindow::WaitEvent(int timeoutMs) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
}

// A real platform also hands the reference size to its renderer here.
void TemplateBackend::Configure(const AppConfig& config) { window_.title = config.windowTitle; }

uint64_t TemplateWindow::Ticks() const {
    using namespace std::chrono;
    // The clock's zero point is unspecified, so only the difference between two readings means
    // anything.
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::unique_ptr<Backend> MakeTemplateBackend(Vector2 windowSize) {
    return std::make_unique<TemplateBackend>(windowSize);
}
