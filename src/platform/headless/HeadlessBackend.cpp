/*
 * Plays scripted input and records sound in memory, so a run needs no window or audio device.
 * Calls such as Tap or Wheel append steps to one queue, and PollEvents takes at most one step from
 * its front, turns it into input flags and remembers the pointer, held and mouse state for later
 * polls. The audio half keeps a list of channels whose state changes at once, and logs play,
 * pause, resume and stop in the order they were called.
 */
#include "platform/headless/HeadlessBackend.h"

#include "engine/Resources.h"

int HeadlessAudio::OpenChannel(const std::string& name) {
    Channel c;
    c.name = name;
    channels.push_back(c);
    // The channel number is its index, so the first is 0. Entries stay in the list after closing,
    // which keeps the numbers already handed out valid.
    return static_cast<int>(channels.size()) - 1;
}

void HeadlessAudio::CloseChannel(int ch) {
    if (ch >= 0 && ch < int(channels.size())) channels[size_t(ch)].open = false;
}

void HeadlessAudio::Play(int ch, const AudioClip* clip, bool loop, float volume) {
    if (ch < 0 || ch >= int(channels.size())) return;
    Channel& c = channels[size_t(ch)];
    c.clip = clip ? clip->name : "";
    c.loop = loop;
    c.volume = volume;
    // A channel without a clip plays nothing, as a real device would.
    c.playing = clip != nullptr;
    c.paused = false;
    events.push_back({c.name, AudioEvent::Kind::play, c.clip, loop});
}

void HeadlessAudio::Pause(int ch) {
    if (ch < 0 || ch >= int(channels.size())) return;
    Channel& c = channels[size_t(ch)];
    // Pausing an idle channel leaves it unpaused, yet the request is still logged below.
    if (c.playing) c.paused = true;
    events.push_back({c.name, AudioEvent::Kind::pause, "", false});
}

void HeadlessAudio::Resume(int ch) {
    if (ch < 0 || ch >= int(channels.size())) return;
    Channel& c = channels[size_t(ch)];
    // A stopped channel stays silent here, because playing is left as it was.
    c.paused = false;
    events.push_back({c.name, AudioEvent::Kind::resume, "", false});
}

void HeadlessAudio::Stop(int ch) {
    if (ch < 0 || ch >= int(channels.size())) return;
    Channel& c = channels[size_t(ch)];
    c.playing = c.paused = false;
    events.push_back({c.name, AudioEvent::Kind::stop, "", false});
}

bool HeadlessAudio::IsPlaying(int ch) const {
    if (ch < 0 || ch >= int(channels.size())) return false;
    const Channel& c = channels[size_t(ch)];
    return c.playing && !c.paused;
}

bool HeadlessAudio::IsPaused(int ch) const {
    if (ch < 0 || ch >= int(channels.size())) return false;
    const Channel& c = channels[size_t(ch)];
    return c.playing && c.paused;
}

void HeadlessAudio::SetVolume(int ch, float volume) {
    if (ch >= 0 && ch < int(channels.size())) channels[size_t(ch)].volume = volume;
}

const HeadlessAudio::Channel* HeadlessAudio::Find(const std::string& name) const {
    // Names may repeat, so the search runs backwards and skips closed entries. The pointer aims
    // into the vector, and a later OpenChannel may invalidate it.
    for (auto it = channels.rbegin(); it != channels.rend(); ++it)
        if (it->name == name && it->open) return &*it;
    return nullptr;
}

void HeadlessBackend::Tap(Vector2 screen) {
    queue_.push_back({Step::Kind::down, screen});
    queue_.push_back({Step::Kind::up, screen});
}
void HeadlessBackend::PressDown(Vector2 screen) { queue_.push_back({Step::Kind::down, screen}); }
void HeadlessBackend::MoveTo(Vector2 screen) { queue_.push_back({Step::Kind::move, screen}); }
void HeadlessBackend::Release() { queue_.push_back({Step::Kind::upHere, {}}); }
void HeadlessBackend::MouseTo(Vector2 screen) { queue_.push_back({Step::Kind::mouse, screen}); }
void HeadlessBackend::MouseAway() { queue_.push_back({Step::Kind::mouseAway, {}}); }
void HeadlessBackend::Wheel(Vector2 screen, Vector2 notches) {
    queue_.push_back({Step::Kind::wheel, screen, notches});
}

// One scripted step per frame, like a finger that cannot press and lift within one frame.
void HeadlessBackend::PollEvents(InputState& input, BackendEvents& events) {
    // Time advances by 16 on each poll, even when no step is queued.
    ticks_ += 16;
    if (!queue_.empty()) {
        Step s = queue_.front();
        queue_.pop_front();
        // These two kinds carry only a zero position. Copying it would make the pointer jump to
        // the corner instead of lifting or leaving where it last was.
        if (s.kind != Step::Kind::upHere && s.kind != Step::Kind::mouseAway) pointer_ = s.at;
        switch (s.kind) {
            case Step::Kind::down:
                input.pressedThisFrame = true;
                input.pressPosition = s.at;
                held_ = true;
                break;
            // The new position was already stored above, and the held state carries on.
            case Step::Kind::move:
                break;
            case Step::Kind::up:
            case Step::Kind::upHere:
                input.releasedThisFrame = true;
                held_ = false;
                break;
            case Step::Kind::mouse:
                mouseOver_ = true;
                break;
            case Step::Kind::mouseAway:
                mouseOver_ = false;
                break;
            case Step::Kind::wheel:
                mouseOver_ = true;
                input.wheel = input.wheel + s.notches;
                break;
        }
    }
    // Written on each poll, so a press lasts through frames without a step. After Tap, the first
    // poll reports pressed with held true, the second released with held false.
    input.held = held_;
    input.pointerPosition = pointer_;
    input.mouseOver = mouseOver_;
    input.backThisFrame = back_;
    // Back and focus are reported once and then reset, while quit stays set. Losing and regaining
    // focus between two polls reports only the last change, 1.
    back_ = false;
    events.quit = quit_;
    events.focusChanges = focus_;
    focus_ = 0;
}
