#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace viruvu::platform {

// How a charset's text is cut into code units: bytes, or UTF-16 or UTF-32
// units in either byte order.
enum class CodeUnits { bytes, utf16_le, utf16_be, utf32_le, utf32_be };

// The bytes of one code unit.
std::size_t unit_bytes(CodeUnits units);

// The charset of a text file, the one notion of an encoding the program
// has: the name the host's converter knows it by, the name a message shows,
// and how its text is cut into code units. The charsets of the table below
// are known everywhere; a list's header may name others (single bytes,
// ASCII among them), which the host's converter may or may not know.
class Charset {
 public:
  Charset(std::string_view name, std::string_view shown, CodeUnits units)
      : name_(name), shown_(shown), units_(units) {}

  static Charset utf8();
  static Charset utf16_le();
  static Charset utf16_be();
  static Charset utf32_le();
  static Charset utf32_be();
  static Charset latin1();        // ISO-8859-1
  static Charset windows_1252();  // the ANSI code page of Western Windows
  // A DOS code page: the dictionary's bytes.
  static Charset code_page(int number);
  // The charset of the table that `name` names, in any case and with or
  // without its dashes ("utf-8", "iso8859-1"); none for a name the table
  // lacks.
  static std::optional<Charset> named(std::string_view name);
  // The charset of single bytes, ASCII among them, that a list names
  // ("koi8-r", "iso-8859-15", "cp1251"): the table's, or one the host's
  // converter may know by the name in upper case.
  static Charset of_bytes(std::string_view name);

  // As converters name it: "UTF-8", "UTF-16LE", "WINDOWS-1252", "CP850".
  const std::string& name() const { return name_; }
  // As messages show it: "UTF-16" for either byte order, "Windows-1252".
  const std::string& shown() const { return shown_; }
  CodeUnits units() const { return units_; }
  bool is_utf8() const { return name_ == "UTF-8"; }

  bool operator==(const Charset& other) const { return name_ == other.name_; }

 private:
  std::string name_;
  std::string shown_;
  CodeUnits units_;
};

}  // namespace viruvu::platform
