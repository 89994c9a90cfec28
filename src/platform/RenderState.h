#pragma once
// Anything that changes what is on screen marks it; idle frames with nothing marked are not drawn.
class RenderState {
  public:
    static void MarkDirty();
    static bool TakeDirty();
};
