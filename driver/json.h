#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace viruvu::driver {

// The JSON the program writes: --formats, --identify and --report. Every
// value is made as JSON text already, and put together by these.

// `text` as a JSON string: each control character (below U+0020, and
// U+007F to U+009F) as its \u escape, and a byte of no UTF-8 character as
// U+FFFD.
std::string json_string(std::string_view text);

std::string json_bool(bool value);

// An object of `fields`, each a name and its value, as JSON already.
using JsonFields = std::vector<std::pair<std::string_view, std::string>>;
std::string json_object(const JsonFields& fields);

// An array of `values`, each JSON already.
std::string json_array(const std::vector<std::string>& values);

}  // namespace viruvu::driver
