#pragma once
// Renders one note of an instrument into the dry mix and the effect sends.
#include <cstddef>
#include <cstdint>

#include "Buffer.h"
#include "Song.h"

struct MixBus {
    StereoBuffer dry, reverb, echo, chorus;
    explicit MixBus(std::size_t frames)
        : dry(frames), reverb(frames), echo(frames), chorus(frames) {}
};

struct NoteTiming {
    std::size_t startFrame = 0;
    double heldSeconds = 0.0;
};

void RenderNote(const Instrument& in, const NoteEvent& note, NoteTiming timing, std::uint32_t seed,
                MixBus& bus);
