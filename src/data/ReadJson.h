#pragma once
// Reads a packaged JSON table into records. T lists its keys in a static Fields().
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/ResourcesManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

// A table that is missing, not text, or whose records break the game's rules.
class TableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ReadJson {
  public:
    // Throws TableError for a missing or non-text resource and JsonError for bad contents.
    template <class T>
    static std::vector<T> ReadJsonFile(std::string_view filePath, std::string_view jsonFileName) {
        const Resource* resource = ResourcesManager::LoadFile(filePath, jsonFileName);
        if (!resource) {
            std::string why = Resources::Failure(std::string(filePath) + std::string(jsonFileName));
            throw TableError(why.empty() || why == "no such file" ? "resource missing" : why);
        }
        const auto* text = dynamic_cast<const TextAsset*>(resource);
        if (!text) throw TableError("resource is not text");
        std::vector<T> records = T::Fields().Read(text->text);
        // The size, not the text: a whole table per level start floods the log.
        Debug::Log("已读取表格 " + std::string(filePath) + std::string(jsonFileName) + "：" +
                   std::to_string(records.size()) + " 条记录，" +
                   std::to_string(text->text.size()) + " 字节");
        return records;
    }
};
