// Pictures, sounds and fonts come through the platform's file access, so those packed inside an
// app load with no file on disk; what the libraries read as they go (a font's glyphs, a piece of
// music) stays readable for as long as they hold it, and a missing file is logged as always.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AudioDriver.h"
#include "PackedFiles.h"
#include "engine/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFontLookup.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlText.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A short mono tone as a WAV file's bytes: an effect, decoded whole.
std::string Tone() {
    constexpr uint32_t rate = 22050, samples = rate / 2;
    std::string out;
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(i % 64 * 50));
    return out;
}

AudioClip Clip(fs::path file) {
    AudioClip c;
    c.name = file.stem().string();
    c.file = std::move(file);
    return c;
}

TEST(SdlPackageFiles, PicturesSoundsAndFontsLoadFromThePackage) {
    std::optional<sdl::FontFile> font = sdl::FindChineseFont();
    if (!font) GTEST_SKIP() << "no Chinese font on this machine";
    const fs::path picture = Resources::Root() / "UI/app_icon.png";
    const fs::path music = Resources::Root() / "Voice/首页背景音乐.ogg";
    sdl::Surface fromDisk(IMG_Load(picture.string().c_str()));
    ASSERT_TRUE(fromDisk);

    Packed pkg;
    pkg.files.files["/pkg/icon.png"] = Bytes(picture);
    pkg.files.files["/pkg/tone.wav"] = Tone();
    pkg.files.files["/pkg/music.ogg"] = Bytes(music);
    pkg.files.files["/pkg/font.ttc"] = Bytes(font->file);
    LogCapture log;

    // On the calling thread and on a worker.
    sdl::DecodedPicture here = sdl::PictureDecoder::Decode("/pkg/icon.png");
    sdl::PictureDecoder decoder(1);
    decoder.Prefetch("/pkg/icon.png");
    sdl::DecodedPicture worked = decoder.Take("/pkg/icon.png");
    for (const sdl::DecodedPicture* p : {&here, &worked}) {
        EXPECT_TRUE(p->pixels) << p->error;
        if (!p->pixels) continue;
        EXPECT_EQ(p->pixels->w, fromDisk->w);
        EXPECT_EQ(p->pixels->h, fromDisk->h);
    }

    {
        AudioDriver dummy("dummy");
        SdlAudio audio;
        ASSERT_TRUE(audio.deviceOpen());
        AudioClip effect = Clip("/pkg/tone.wav"), piece = Clip("/pkg/music.ogg");
        int fx = audio.OpenChannel("effect"), bgm = audio.OpenChannel("music");
        audio.Play(fx, &effect, true, 1);
        audio.Play(bgm, &piece, true, 1);
        EXPECT_TRUE(audio.IsPlaying(fx));
        EXPECT_GT(audio.DecodedBytes(), 22050u);  // the tone, decoded whole
        EXPECT_TRUE(audio.IsStreaming(bgm));
        EXPECT_TRUE(audio.IsPlaying(bgm));
        // The stream goes on reading what it opened after the package lets the file go.
        pkg.files.files.erase("/pkg/music.ogg");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(audio.IsPlaying(bgm));
    }

    ASSERT_EQ(TTF_Init(), 0);
    {
        sdl::Surface target(
            SDL_CreateRGBSurfaceWithFormat(0, 300, 100, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl::Renderer renderer(SDL_CreateSoftwareRenderer(target.get()));
        sdl::TextRenderer text(renderer.get(), sdl::FontFile{"/pkg/font.ttc", font->faceIndex});
        EXPECT_GT(text.MeasureWidth("开始", 21, sdl::Weight::regular), 0);
        // Glyphs not yet read come from the open face after the package lets the file go.
        pkg.files.files.erase("/pkg/font.ttc");
        EXPECT_GT(text.MeasureWidth("游戏设置", 30, sdl::Weight::bold), 0);
        EXPECT_TRUE(text.Render("选择关卡", {.pixelSize = 40}));
    }
    TTF_Quit();
    for (const LogRecord& r : log.records()) ADD_FAILURE() << r.text;
}

// The same lines as when the libraries opened the files by path themselves.
TEST(SdlPackageFiles, AMissingFileIsLoggedAsBefore) {
    std::optional<sdl::FontFile> system = sdl::FindChineseFont();
    if (!system) GTEST_SKIP() << "no Chinese font on this machine";
    Packed pkg;
    pkg.files.files[system->file] = Bytes(system->file);
    LogCapture log;
    sdl::DecodedPicture picture = sdl::PictureDecoder::Decode("/pkg/none.png");
    EXPECT_FALSE(picture.pixels);
    EXPECT_EQ(picture.error, "Couldn't open /pkg/none.png");
    {
        AudioDriver dummy("dummy");
        SdlAudio audio;
        AudioClip effect = Clip("/pkg/none.wav");
        int fx = audio.OpenChannel("effect");
        audio.Play(fx, &effect, false, 1);
        EXPECT_FALSE(audio.IsPlaying(fx));
    }
    ASSERT_EQ(TTF_Init(), 0);
    {
        sdl::Surface target(
            SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl::Renderer renderer(SDL_CreateSoftwareRenderer(target.get()));
        sdl::TextRenderer text(renderer.get(), sdl::FontFile{"/pkg/none.otf", 0});
        text.MeasureWidth("开始", 21, sdl::Weight::regular);
    }
    TTF_Quit();
    std::vector<std::string> lines;
    for (const LogRecord& r : log.records()) lines.push_back(r.text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "cannot decode sound /pkg/none.wav: Mix_LoadWAV_RW with NULL src");
    EXPECT_EQ(lines[1].rfind("cannot open font /pkg/none.otf: Couldn't open /pkg/none.otf; "
                             "using the system font ",
                             0),
              0u)
        << lines[1];
}

}  // namespace
