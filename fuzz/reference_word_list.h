#pragma once

// A second, deliberately plain reading of a word list, written from the
// file format alone, against which the program's reader is checked.

#include <string>
#include <string_view>
#include <vector>

namespace viruvu::fuzz {

inline bool is_separator_byte(unsigned char c) {
  return c == 0x09 || c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x20 || c == 0x89 ||
         c == 0x8A || c == 0x8B || c == 0x8C || c == 0x8D || c == 0xA0;
}

// What the start of a list shows: "UTF-16" or "UTF-32" text, which the
// import refuses (a byte-order mark, or NUL in every byte of each character
// of the first line but one), a UTF-8 byte-order mark ("mark"), or nothing
// ("").
inline std::string reference_form(std::string_view data) {
  using namespace std::string_view_literals;
  const std::string_view head = data.substr(0, 512);
  if (head.starts_with("\xFF\xFE\0\0"sv) || head.starts_with("\0\0\xFE\xFF"sv)) return "UTF-32";
  if (head.starts_with("\xFF\xFE"sv) || head.starts_with("\xFE\xFF"sv)) return "UTF-16";
  if (head.starts_with("\xEF\xBB\xBF"sv)) return "mark";
  for (const std::size_t width : {4, 2}) {
    for (const std::size_t low : {std::size_t{0}, width - 1}) {
      std::size_t characters = 0;
      bool wide = true;
      for (std::size_t at = 0; wide && at + width <= head.size(); at += width) {
        for (std::size_t i = 0; i < width; ++i)
          wide = wide && ((head[at + i] == '\0') != (i == low));
        if (!wide) break;
        ++characters;
        if (head[at + low] == '\n') break;
      }
      if (wide && characters >= 2) return width == 4 ? "UTF-32" : "UTF-16";
    }
  }
  return "";
}

// The text of the list: its bytes up to a 0x1A, without CR.
inline std::string text_of(std::string_view data) {
  std::string text;
  for (const char c : data) {
    if (c == '\x1A') break;
    if (c != '\r') text += c;
  }
  return text;
}

// The cleaned word of every token of the list that is no layout line or
// dot command, each cut to `kept` bytes: empty ones and those a dictionary
// cannot store among them.
inline std::vector<std::string> reference_tokens(std::string_view data, std::size_t kept) {
  const std::string text = text_of(data);

  std::vector<std::string> tokens;
  std::string token;
  for (const char c : text + ' ') {
    if (!is_separator_byte(static_cast<unsigned char>(c))) {
      token += c;
    } else if (!token.empty()) {
      tokens.push_back(token);
      token.clear();
    }
  }

  std::vector<std::string> words;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t.starts_with("..LAYOUT")) {
      if (i + 1 == tokens.size() || tokens[i + 1].starts_with("000")) break;
      ++i;
      continue;
    }
    if (t.starts_with("..")) continue;
    std::string word;
    for (const char c : t) {
      if (c == '\0') break;
      if (static_cast<unsigned char>(c) >= 0x20) word += c;
    }
    words.push_back(word.substr(0, kept));
  }
  return words;
}

// The words of the list that a dictionary stores, each cut to `kept` bytes:
// none empty, none beginning with 0xFD or above.
inline std::vector<std::string> reference_words(std::string_view data, std::size_t kept) {
  std::vector<std::string> words;
  for (auto& word : reference_tokens(data, kept)) {
    if (!word.empty() && static_cast<unsigned char>(word[0]) < 0xFD) words.push_back(word);
  }
  return words;
}

}  // namespace viruvu::fuzz
