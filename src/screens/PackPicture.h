#pragma once
// A theme's picture on a screen that may come before the theme's pack (a browser fetches each
// theme when first needed): shown at once when its pack is at hand, else hidden until it arrives,
// so that no screen shows a missing picture.
#include <string>
#include <string_view>

#include "engine/GameObject.h"

class Image;
class RawImage;

class PackPicture : public Behaviour<PackPicture> {
  public:
    std::string pack;
    std::string path;
    float retryIn = 0;
    void Update() override;
};

namespace screens {
// Seconds between fetches of a pack that could not be fetched: a failed network is not asked
// again every frame.
constexpr float packRetrySeconds = 2;
// The picture `path` (a sprite for an Image, a texture for a RawImage) from the pack of `theme`.
void ShowThemePicture(Image* image, std::string_view theme, const std::string& path);
void ShowThemePicture(RawImage* image, std::string_view theme, const std::string& path);
}  // namespace screens
