#pragma once
// Anything that changes what is on screen marks it; idle frames with nothing marked are not drawn.
#include <cstdint>

class RenderState {
  public:
    static void MarkDirty();
    static bool TakeDirty();
    // Frames handed to the backend so far: what was shown and hidden between two equal counts was
    // never on screen.
    static uint64_t DrawnFrames();
    static void NoteDrawn();
};
