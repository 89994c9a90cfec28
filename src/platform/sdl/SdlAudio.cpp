#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Resources.h"
#include "platform/DeferredFiles.h"
#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/SdlHandles.h"

namespace {

using Music = std::unique_ptr<Mix_Music, sdl::Deleter<Mix_FreeMusic>>;

// Music is streamed: decoding a piece whole would stall the frame for tens of milliseconds and
// hold megabytes for the rest of the run. A compressed file of more than a few seconds, or a very
// long uncompressed one, is music; everything shorter is an effect, decoded once into a chunk.
bool IsMusicFile(const std::filesystem::path& file) {
    std::unique_ptr<FileReader> opened = Platform().files.Open(file);
    if (!opened) return false;
    auto bytes = opened->Size();
    bool pcm = file.extension() == ".wav";
    return bytes > (pcm ? 4u << 20 : 64u << 10);
}

}  // namespace

struct SdlAudio::Impl {
    sdl::Guard subsystem;
    sdl::Guard codecs;
    sdl::Guard device;
    struct Channel {
        float volume = 1;
        bool open = false;
        // A clip the browser is still fetching, to start when it arrives unless stopped before.
        const AudioClip* waitingFor = nullptr;
        bool loop = false;
        bool paused = false;
    };
    std::vector<Channel> channels;
    // Declared after the device guard, so chunks and the stream are freed before it closes.
    std::unordered_map<std::string, sdl::Chunk> clips;
    // Whether each clip played so far is music, so a play asks the file system only once per clip.
    std::unordered_map<std::string, bool> musicByFile;
    // The mixer has one music stream; it belongs to the channel that last started a piece.
    Music music;
    std::string musicFile;
    int musicOwner = -1;
    bool listenerEnabled = true;

    bool Valid(int ch) const {
        return device && ch >= 0 && ch < int(channels.size()) && channels[size_t(ch)].open;
    }
    bool Streams(int ch) const { return musicOwner >= 0 && musicOwner == ch; }
    int Level(int ch) const {
        return listenerEnabled
                   ? int(std::clamp(channels[size_t(ch)].volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f)
                   : 0;
    }
    void ApplyVolume(int ch) {
        if (Streams(ch))
            Mix_VolumeMusic(Level(ch));
        else
            Mix_Volume(ch, Level(ch));
    }
    void ReleaseStream(int ch) {
        if (!Streams(ch)) return;
        Mix_HaltMusic();
        musicOwner = -1;
    }
    bool IsMusic(const AudioClip& clip) {
        std::string key = clip.file.string();
        auto it = musicByFile.find(key);
        if (it == musicByFile.end()) it = musicByFile.emplace(key, IsMusicFile(clip.file)).first;
        return it->second;
    }
    Mix_Chunk* Chunk(const AudioClip& clip);
    void PlayStream(int ch, const AudioClip& clip, bool loop);
};

// Decoded on first play: most clips of the catalogue are never heard in a short session.
Mix_Chunk* SdlAudio::Impl::Chunk(const AudioClip& clip) {
    std::string key = clip.file.string();
    if (auto it = clips.find(key); it != clips.end()) return it->second.get();
    sdl::Chunk chunk(Mix_LoadWAV_RW(sdl::OpenFile(clip.file).release(), 1));
    if (!chunk) Debug::LogWarning("cannot decode sound " + key + ": " + Mix_GetError());
    return clips.emplace(key, std::move(chunk)).first->second.get();
}

void SdlAudio::Impl::PlayStream(int ch, const AudioClip& clip, bool loop) {
    Mix_HaltChannel(ch);
    if (musicOwner >= 0 && musicOwner != ch) Mix_HaltMusic();  // the stream changes hands
    std::string key = clip.file.string();
    if (!music || musicFile != key) {
        music.reset();  // only the piece playing is kept open
        // The stream reads the file as it plays, and closes it when freed.
        if (sdl::RWops file = sdl::OpenFile(clip.file))
            music.reset(Mix_LoadMUS_RW(file.release(), 1));
        else
            Mix_SetError("Couldn't open '%s'", key.c_str());  // as Mix_LoadMUS says it
        musicFile = music ? key : "";
    }
    musicOwner = -1;
    if (!music) {
        Debug::LogWarning("cannot open music " + key + ": " + Mix_GetError());
        return;
    }
    musicOwner = ch;
    Mix_VolumeMusic(Level(ch));
    if (Mix_PlayMusic(music.get(), loop ? -1 : 1) < 0)
        Debug::LogWarning(std::string("cannot play: ") + Mix_GetError());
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
    if (!impl_->device) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

bool SdlAudio::deviceOpen() const { return bool(impl_->device); }

int SdlAudio::MixerVolume(int ch) const {
    if (!impl_->Valid(ch)) return 0;
    return impl_->Streams(ch) ? Mix_VolumeMusic(-1) : Mix_Volume(ch, -1);
}

bool SdlAudio::IsStreaming(int ch) const { return impl_->Valid(ch) && impl_->Streams(ch); }

size_t SdlAudio::DecodedBytes() const {
    size_t total = 0;
    for (const auto& [file, chunk] : impl_->clips)
        if (chunk) total += chunk->alen;
    return total;
}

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
    impl_->ReleaseStream(ch);
    impl_->channels[size_t(ch)].open = false;
}

void SdlAudio::Play(int ch, const AudioClip* clip, bool loop, float volume) {
    if (!impl_->Valid(ch)) return;
    impl_->channels[size_t(ch)].volume = volume;
    if (Deferred(ch, clip, loop)) return;
    if (clip && impl_->IsMusic(*clip)) {
        impl_->PlayStream(ch, *clip, loop);
        return;
    }
    impl_->ReleaseStream(ch);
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
    if (!impl_->Valid(ch)) return;
    impl_->channels[size_t(ch)].paused = true;
    if (impl_->Streams(ch))
        Mix_PauseMusic();
    else
        Mix_Pause(ch);
}

void SdlAudio::Resume(int ch) {
    if (!impl_->Valid(ch)) return;
    impl_->channels[size_t(ch)].paused = false;
    if (impl_->Streams(ch))
        Mix_ResumeMusic();
    else
        Mix_Resume(ch);
}

void SdlAudio::Stop(int ch) {
    if (!impl_->Valid(ch)) return;
    impl_->channels[size_t(ch)].waitingFor = nullptr;
    Mix_HaltChannel(ch);
    impl_->ReleaseStream(ch);
}

bool SdlAudio::IsPlaying(int ch) const {
    if (!impl_->Valid(ch)) return false;
    if (impl_->Streams(ch)) return Mix_PlayingMusic() && !Mix_PausedMusic();
    return Mix_Playing(ch) && !Mix_Paused(ch);
}

bool SdlAudio::IsPaused(int ch) const {
    if (!impl_->Valid(ch)) return false;
    if (impl_->Streams(ch)) return Mix_PlayingMusic() && Mix_PausedMusic();
    return Mix_Playing(ch) && Mix_Paused(ch);
}

void SdlAudio::SetVolume(int ch, float volume) {
    if (!impl_->Valid(ch)) return;
    impl_->channels[size_t(ch)].volume = volume;
    impl_->ApplyVolume(ch);
}

void SdlAudio::SetListenerEnabled(bool enabled) {
    impl_->listenerEnabled = enabled;
    if (!impl_->device) return;
    for (int ch = 0; ch < int(impl_->channels.size()); ++ch)
        if (impl_->channels[size_t(ch)].open) impl_->ApplyVolume(ch);
    if (!enabled) Mix_VolumeMusic(0);
}

// The chunks of a scene that is gone are freed; the next scene decodes the effects it plays.
void SdlAudio::ReleaseUnused() {
    auto& clips = impl_->clips;
    for (auto it = clips.begin(); it != clips.end();) {
        bool inUse = false;
        for (int ch = 0; impl_->device && ch < int(impl_->channels.size()) && !inUse; ++ch)
            inUse = impl_->channels[size_t(ch)].open && Mix_Playing(ch) &&
                    Mix_GetChunk(ch) == it->second.get();
        it = inUse ? std::next(it) : clips.erase(it);
    }
    if (impl_->musicOwner < 0) {
        impl_->music.reset();
        impl_->musicFile.clear();
    }
}

// A browser leaves the music on the server until it is first played: the channel goes quiet and
// starts the piece when it arrives, unless it was stopped or given another clip meanwhile.
bool SdlAudio::Deferred(int ch, const AudioClip* clip, bool loop) {
    Impl::Channel& c = impl_->channels[size_t(ch)];
    c.waitingFor = nullptr;
    c.paused = false;
    auto arrived = [this, clip](bool fetched) {
        for (int n = 0; fetched && n < int(impl_->channels.size()); ++n) {
            Impl::Channel& w = impl_->channels[size_t(n)];
            if (!w.open || w.waitingFor != clip) continue;
            bool paused = w.paused;
            Play(n, clip, w.loop, w.volume);
            if (paused) Pause(n);
        }
    };
    if (clip && FetchIfDeferred(clip->file, arrived)) {
        Mix_HaltChannel(ch);
        impl_->ReleaseStream(ch);
        c.waitingFor = clip;
        c.loop = loop;
        return true;
    }
    return false;
}
