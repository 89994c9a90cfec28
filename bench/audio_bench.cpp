// What starting a level's music costs the frame that asks for it, through the dummy sound driver:
// each iteration starts a piece that was not playing before, as a level with a new theme does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "platform/sdl/SdlAudio.h"

namespace {

void BM_StartANewPieceOfMusic(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlAudio audio;
    if (!audio.deviceOpen()) {
        state.SkipWithError("no sound device");
        return;
    }
    std::vector<const AudioClip*> pieces;
    for (const char* name : {"游戏背景音乐", "国际竞技", "女神的秘密", "浩瀚太空", "甜品坊"})
        if (const AudioClip* c = Resources::LoadAudioClip(std::string("Voice/") + name))
            pieces.push_back(c);
    int music = audio.OpenChannel("musicAudio");
    size_t next = 0;
    for (auto _ : state) {
        audio.Play(music, pieces[next++ % pieces.size()], true, 1);
        state.PauseTiming();
        audio.ReleaseUnused();  // a scene change in between, as between levels
        state.ResumeTiming();
    }
    state.counters["decoded_bytes"] = double(audio.DecodedBytes());
}
BENCHMARK(BM_StartANewPieceOfMusic)->Unit(benchmark::kMillisecond);

}  // namespace
