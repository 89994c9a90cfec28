#pragma once
// How an error line shows a JSON value, shared by the table reader and the scene-file reader.
#include <nlohmann/json.hpp>
#include <string>

namespace json_detail {

// Its type and a short dump: `string "12"`, `number 2.5`, `array [1]`. A long dump is cut on a
// character boundary and ends in "...". Arrays and objects holding more than a few numbers show
// their size only: dumping a big one just to cut it would cost the whole value.
std::string Describe(const nlohmann::json& v);

}  // namespace json_detail
