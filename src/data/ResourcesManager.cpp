/*
 * Joins path and name unchanged, so the path must end in its own slash: "Jsons/" with "Level".
 */
#include "data/ResourcesManager.h"

#include <string>

#include "engine/Resources.h"

const Resource* ResourcesManager::LoadFile(std::string_view filePath, std::string_view fileName) {
    return Resources::Load(std::string(filePath) + std::string(fileName));
}
