#pragma once
#include <string_view>

class Resource;

class ResourcesManager {
  public:
    // The packaged resource at filePath + fileName (no extension added), or null when missing.
    static const Resource* LoadFile(std::string_view filePath, std::string_view fileName);
};
