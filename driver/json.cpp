/*
 * Builds JSON text by joining strings: names and texts are quoted and escaped here, while the
 * values given to objects and arrays must already be JSON, so nested ones are built from the
 * inside out.
 */
#include "driver/json.h"

#include <cstdio>

#include "wordlist/utf8_reader.h"

namespace viruvu::driver {

std::string json_string(std::string_view text) {
  std::string json = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const auto code_point = wordlist::next_code_point(text, at);
    if (!code_point) {
      json += "\\ufffd";
      ++at;
    } else if (*code_point < 0x20 || (*code_point >= 0x7F && *code_point <= 0x9F)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(*code_point));
      json += escape;
    } else {
      if (*code_point == '"' || *code_point == '\\') json += '\\';
      json += text.substr(start, at - start);
    }
  }
  return json + "\"";
}

std::string json_bool(bool value) { return value ? "true" : "false"; }

std::string json_object(const JsonFields& fields) {
  std::string object;
  for (const auto& [name, value] : fields) {
    // The first field brings the opening brace and later ones a comma, so an object still empty
    // after the loop had no fields. Names that repeat are all written.
    object += (object.empty() ? "{" : ",") + json_string(name) + ":" + value;
  }
  return object.empty() ? "{}" : object + "}";
}

std::string json_array(const std::vector<std::string>& values) {
  std::string array;
  for (const auto& value : values) array += (array.empty() ? "[" : ",") + value;
  return array.empty() ? "[]" : array + "]";
}

}  // namespace viruvu::driver
