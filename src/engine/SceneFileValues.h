#pragma once
// Inside the scene-file reader: field values from JSON, and the problem a reader stops at.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonDescribe.h"
#include "engine/Math.h"
#include "engine/SceneRegistry.h"

namespace scene_file_detail {

// What went wrong, as the part of the error line after the file name.
struct Problem {
    std::string text;
};
[[noreturn]] void Fail(std::string text);

std::string Quoted(std::string_view s);
using json_detail::Describe;
// ` (did you mean "Image"?)` for a near miss among the candidates, else nothing.
std::string Suggest(std::string_view name, const std::vector<std::string>& candidates);

// `at` names the place for messages, e.g. `UIManager/pauseBtn: Image.sprite`.
FieldValue ReadValue(const FieldSpec& field, const nlohmann::json& v, const std::string& at);
Vector3 ReadVector3(const nlohmann::json& v, const std::string& at);  // 2 or 3 numbers
Vector3 ReadScale(const nlohmann::json& v, const std::string& at);    // a number, or 2 or 3
// A template used by the file being read, loaded (or taken from the cache) by the resource
// loader; its problem becomes this file's.
GameObject* NestedTemplate(const std::string& path, const std::string& where);

}  // namespace scene_file_detail
