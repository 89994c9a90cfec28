#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlHandles.h"

struct SdlAudio::Impl {
    sdl::Guard subsystem;
    sdl::Guard codecs;
    sdl::Guard device;
    struct Channel {
        float volume = 1;
        bool open = false;
    };
    std::vector<Channel> channels;
    // Declared after the device guard, so chunks are freed before the device closes.
    std::unordered_map<std::string, sdl::Chunk> clips;
    bool listenerEnabled = true;

    bool Valid(int ch) const {
        return device && ch >= 0 && ch < int(channels.size()) && channels[size_t(ch)].open;
    }
    int Level(int ch) const {
        return listenerEnabled
                   ? int(std::clamp(channels[size_t(ch)].volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f)
                   : 0;
    }
    Mix_Chunk* Chunk(const AudioClip& clip);
};

// Decoded on first play: most clips of the catalogue are never heard in a short session.
Mix_Chunk* SdlAudio::Impl::Chunk(const AudioClip& clip) {
    std::string key = clip.file.string();
    if (auto it = clips.find(key); it != clips.end()) return it->second.get();
    sdl::Chunk chunk(Mix_LoadWAV(key.c_str()));
    if (!chunk) Debug::LogWarning("cannot decode sound " + key + ": " + Mix_GetError());
    return clips.emplace(key, std::move(chunk)).first->second.get();
}

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    impl_->subsystem = sdl::Guard([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
    if (Mix_Init(MIX_INIT_OGG) != 0) impl_->codecs = sdl::Guard(Mix_Quit);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("no sound device: ") + Mix_GetError());
        return;
    }
    impl_->device = sdl::Guard(Mix_CloseAudio);
    Mix_AllocateChannels(0);
}

SdlAudio::~SdlAudio() {
    if (impl_->device) Mix_HaltChannel(-1);
}

bool SdlAudio::deviceOpen() const { return bool(impl_->device); }

int SdlAudio::MixerVolume(int ch) const { return impl_->Valid(ch) ? Mix_Volume(ch, -1) : 0; }

int SdlAudio::OpenChannel(const std::string& /*name*/) {
    auto& chans = impl_->channels;
    auto free =
        std::find_if(chans.begin(), chans.end(), [](const Impl::Channel& c) { return !c.open; });
    int ch = int(free - chans.begin());
    if (free == chans.end()) {
        chans.emplace_back();
        if (impl_->device) Mix_AllocateChannels(int(chans.size()));
    }
    chans[size_t(ch)] = {1, true};
    if (impl_->device) Mix_Volume(ch, impl_->Level(ch));
    return ch;
}

void SdlAudio::CloseChannel(int ch) {
    if (!impl_->Valid(ch)) return;
    Mix_HaltChannel(ch);
    impl_->channels[size_t(ch)].open = false;
}

void SdlAudio::Play(int ch, const AudioClip* clip, bool loop, float volume) {
    if (!impl_->Valid(ch)) return;
    impl_->channels[size_t(ch)].volume = volume;
    Mix_Volume(ch, impl_->Level(ch));
    Mix_Chunk* chunk = clip ? impl_->Chunk(*clip) : nullptr;
    if (!chunk) {
        Mix_HaltChannel(ch);
        return;
    }
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0)
        Debug::LogWarning(std::string("cannot play: ") + Mix_GetError());
}

void SdlAudio::Pause(int ch) {
    if (impl_->Valid(ch)) Mix_Pause(ch);
}

void SdlAudio::Resume(int ch) {
    if (impl_->Valid(ch)) Mix_Resume(ch);
}

void SdlAudio::Stop(int ch) {
    if (impl_->Valid(ch)) Mix_HaltChannel(ch);
}

bool SdlAudio::IsPlaying(int ch) const {
    return impl_->Valid(ch) && Mix_Playing(ch) && !Mix_Paused(ch);
}

bool SdlAudio::IsPaused(int ch) const {
    return impl_->Valid(ch) && Mix_Playing(ch) && Mix_Paused(ch);
}

void SdlAudio::SetVolume(int ch, float volume) {
    if (!impl_->Valid(ch)) return;
    impl_->channels[size_t(ch)].volume = volume;
    Mix_Volume(ch, impl_->Level(ch));
}

void SdlAudio::SetListenerEnabled(bool enabled) {
    impl_->listenerEnabled = enabled;
    if (!impl_->device) return;
    if (!enabled) {
        Mix_Volume(-1, 0);
        return;
    }
    for (int ch = 0; ch < int(impl_->channels.size()); ++ch)
        if (impl_->channels[size_t(ch)].open) Mix_Volume(ch, impl_->Level(ch));
}
