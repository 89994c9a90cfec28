// tt_synth <song file> <out.wav>: renders one clip of the game from its text source.
#include <cmath>
#include <cstdio>
#include <exception>

#include "Render.h"
#include "SongParser.h"
#include "Wav.h"

// Exits with 2 for wrong usage, 1 when parsing, rendering or writing throws a standard exception,
// and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tt_synth <song file> <out.wav>\n");
        return 2;
    }
    try {
        const Song song = LoadSong(argv[1]);
        const StereoBuffer clip = RenderClip(song);
        WriteWav(argv[2], clip, song.channels);
        const Levels levels = Measure(clip);
        // Levels are relative to full scale, so a peak of 0.5 prints as -6.0 and a level of zero
        // prints as minus infinity.
        std::printf("%s: %.3f s, peak %.1f dBFS, rms %.1f dBFS, %zu notes\n", argv[1],
                    clip.Frames() / 44100.0, 20.0 * std::log10(levels.peak),
                    20.0 * std::log10(levels.rms), song.notes.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
