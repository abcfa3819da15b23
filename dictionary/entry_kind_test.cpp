#include "dictionary/entry_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace viruvu::dictionary {
namespace {

DictionaryEntry entry_of(const std::string& bytes) {
  DictionaryEntry entry{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), entry.size()), entry.begin());
  return entry;
}

TEST(EntryKind, EachEntryIsToldByItsBytes) {
  struct Case {
    std::string bytes;  // NUL-filled to 22
    EntryKind kind;
  };
  const Case cases[] = {
      {"apple", EntryKind::word},
      {" ", EntryKind::word},                                 // the lowest text byte
      {"\xFC", EntryKind::word},                              // the highest first byte
      {"a\xFD\xFE\xFF", EntryKind::word},                     // any byte after the first
      {std::string(21, 'x'), EntryKind::word},                // 21 bytes, and the NUL
      {std::string(21, '\x02'), EntryKind::low_marker},       //
      {std::string(21, '\xFD'), EntryKind::high_marker},      //
      {std::string(21, '\xFE'), EntryKind::empty},            //
      {"", EntryKind::begins_with_nul},                       // 22 NUL bytes
      {std::string("\0abc", 4), EntryKind::begins_with_nul},  //
      {"\xFD"
       "abc",
       EntryKind::reserved_first_byte},
      {"\xFE", EntryKind::reserved_first_byte},
      {"\xFF\xFF", EntryKind::reserved_first_byte},
      {std::string(22, 'x'), EntryKind::no_nul},     // no NUL at all
      {std::string(22, '\xF6'), EntryKind::no_nul},  // a formatter's fill
      {"\x01"
       "abc",
       EntryKind::control_byte},                               // below the low marker
      {"ab\tc", EntryKind::control_byte},                      //
      {"\x1F", EntryKind::control_byte},                       //
      {std::string("ab\0c", 4), EntryKind::bytes_after_text},  //
      {std::string(21, 'x') + '\x01', EntryKind::no_nul},      // 22 bytes of text
      {std::string("abc", 3) + std::string(18, '\0') + '\x01',
       EntryKind::bytes_after_text},  // its last byte not NUL
      // Fills with one byte changed, wherever.
      {"\xFC" + std::string(20, '\xFD'), EntryKind::changed_fill},
      {"\x7E" + std::string(20, '\xFE'), EntryKind::changed_fill},
      {std::string(10, '\xFE') + 'a' + std::string(10, '\xFE'), EntryKind::changed_fill},
      {std::string(21, '\xFD') + '\x01', EntryKind::changed_fill},
      {std::string(20, '\x02') + '\x22', EntryKind::changed_fill},
      // Two bytes changed are no longer a fill's.
      {"\xFC\xFC" + std::string(19, '\xFD'), EntryKind::word},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kind_of(entry_of(c.bytes)), c.kind) << ::testing::PrintToString(c.bytes);
  }
}

TEST(EntryKind, OnlyWordsMarkersAndEmptyEntriesAreSound) {
  EXPECT_TRUE(is_sound(EntryKind::word));
  EXPECT_TRUE(is_sound(EntryKind::low_marker));
  EXPECT_TRUE(is_sound(EntryKind::high_marker));
  EXPECT_TRUE(is_sound(EntryKind::empty));
  for (const EntryKind kind :
       {EntryKind::changed_fill, EntryKind::begins_with_nul, EntryKind::reserved_first_byte,
        EntryKind::no_nul, EntryKind::control_byte, EntryKind::bytes_after_text}) {
    EXPECT_FALSE(is_sound(kind)) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace viruvu::dictionary
