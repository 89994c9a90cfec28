#pragma once
// The reference screen the layout was authored for. realityScale stays 1, so authored sizes hold.
class RealityPhoneValue {
  public:
    static constexpr float standardWidth = 1242;
    static constexpr float standardHeight = 2208;
    static constexpr float standardScale = 1;
    static constexpr float cameraSize = 11.05f;
    static inline float realityScale = 1;
};
