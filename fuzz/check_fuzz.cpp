// The check and the salvage of arbitrary dictionary bytes, directly and as
// C and --salvage R run them. Both end. Every word the salvage recovers is
// a sound word entry of the input's first 127 blocks, and every sound word
// entry there that no lost sector reaches is recovered (one that could
// also be a marker with one byte changed only where it stands among
// words), and every word whose text and NUL lie before the lost sector its
// entry reaches into, each once, in dictionary order; each word it doubts
// is one of them. The list the run writes holds exactly those words, or,
// when the input holds no dictionary, the run fails and writes none. The
// check calls the input sound exactly when its run ends with status 0,
// names its faults in the order of the file, one line each, and on a sound
// input counts the words of a plain listing.

#include <algorithm>
#include <set>

#include "dictionary/dictionary.h"
#include "driver/viruvu.h"
#include "fuzz/require.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_console.h"

namespace {

using viruvu::fuzz::require;

// The file format's rules, written out again for this check.
constexpr std::size_t kHeader = 512;
constexpr std::size_t kEntry = 22;
constexpr std::size_t kSector = 512;
constexpr std::size_t kBlocksEnd = 512 + 127 * 506;

// The text of a sound word entry at `offset`, or nothing.
std::optional<std::string> word_at(const std::string& data, std::size_t offset) {
  const std::string entry = data.substr(offset, kEntry);
  const std::size_t length = entry.find('\0');
  if (length == 0 || length == std::string::npos) return std::nullopt;
  if (static_cast<unsigned char>(entry[0]) >= 0xFD) return std::nullopt;
  for (std::size_t i = 0; i < kEntry; ++i) {
    const auto byte = static_cast<unsigned char>(entry[i]);
    if (i < length ? byte < 0x20 : byte != 0) return std::nullopt;
  }
  return entry.substr(0, length);
}

// All but one of its bytes those of a marker or an empty entry.
bool changed_fill(const std::string& data, std::size_t offset) {
  for (const char fill : {'\x02', '\xFD', '\xFE'}) {
    const std::string filled = std::string(21, fill) + '\0';
    std::size_t same = 0;
    for (std::size_t i = 0; i < kEntry; ++i) same += data[offset + i] == filled[i] ? 1 : 0;
    if (same == kEntry - 1) return true;
  }
  return false;
}

// Whether the byte at `offset` lies in a sector (of 43 bytes or more, from
// byte 512 on, up to the end of the 127th block) all of whose bytes are one.
bool lost_at(const std::string& data, std::size_t offset) {
  const std::size_t start = offset - offset % kSector;
  const std::string bytes = data.substr(start, std::min(kSector, kBlocksEnd - start));
  return bytes.size() >= 43 && bytes.find_first_not_of(bytes[0]) == std::string::npos;
}

// Whether the entry at `offset` reaches into a lost sector.
bool in_lost_sector(const std::string& data, std::size_t offset) {
  return lost_at(data, offset) || lost_at(data, offset + kEntry - 1);
}

// The text of the entry at `offset` when it and a NUL lie before the first
// lost sector it reaches into.
std::optional<std::string> word_before_loss(const std::string& data, std::size_t offset) {
  std::size_t intact = 0;
  while (intact < kEntry && !lost_at(data, offset + intact)) ++intact;
  const std::string part = data.substr(offset, intact);
  const std::size_t length = part.find('\0');
  if (length == 0 || length == std::string::npos) return std::nullopt;
  if (static_cast<unsigned char>(part[0]) >= 0xFD) return std::nullopt;
  for (std::size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(part[i]) < 0x20) return std::nullopt;
  }
  return part.substr(0, length);
}

// Whether the word at `offset`, which also reads as a marker or an empty
// entry with one byte changed, stands among words: the first entry after it
// that does not read both ways is a word or the high marker, and none on
// the way reaches into a lost sector.
bool among_words(const std::string& data, std::size_t offset) {
  for (std::size_t next = offset + kEntry; next + kEntry <= std::min(data.size(), kBlocksEnd);
       next += kEntry) {
    if (in_lost_sector(data, next)) return false;
    const bool word = word_at(data, next).has_value();
    if (word && changed_fill(data, next)) continue;
    return word || data.compare(next, kEntry, std::string(21, '\xFD') + '\0') == 0;
  }
  return false;
}

std::string count_line(const std::string& output) {
  const std::size_t start = output.rfind('\n', output.size() - 2) + 1;
  return output.substr(start);
}

int run(viruvu::testing::MemoryFileSystem& files, const std::vector<std::string>& arguments,
        std::string& output) {
  viruvu::testing::ScriptedConsole console("y\n");
  std::vector<std::string> command = {"viruvu"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const int status = viruvu::driver::run_viruvu(command, console, files);
  output = console.output();
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  viruvu::testing::MemoryFileSystem files;
  files.files["D\\QN.D02"] = std::make_shared<std::string>(data);
  const auto file = files.open("D\\QN.D02", viruvu::platform::OpenMode::read);
  const auto image = viruvu::dictionary::DictionaryImage::read(*file);

  const viruvu::dictionary::Salvage salvage = viruvu::dictionary::salvage(image);
  std::set<std::string> expected;
  for (std::size_t offset = kHeader; offset + kEntry <= std::min(size, kBlocksEnd);
       offset += kEntry) {
    if (in_lost_sector(data, offset)) {
      if (const auto word = word_before_loss(data, offset)) expected.insert(*word);
      continue;
    }
    const auto word = word_at(data, offset);
    if (word && (!changed_fill(data, offset) || among_words(data, offset))) expected.insert(*word);
  }
  require(salvage.words == std::vector<std::string>(expected.begin(), expected.end()));
  require(std::includes(salvage.words.begin(), salvage.words.end(), salvage.repeated.begin(),
                        salvage.repeated.end()));
  std::set<std::string> doubtful;
  for (const auto& fault : salvage.doubtful) doubtful.insert(fault.word);
  require(doubtful.size() == salvage.doubtful.size());
  require(std::includes(expected.begin(), expected.end(), doubtful.begin(), doubtful.end()));
  require(salvage.status.ok() || salvage.words.empty());

  const viruvu::dictionary::CheckReport report = viruvu::dictionary::check(image);
  require(std::is_sorted(report.faults.begin(), report.faults.end(),
                         [](const auto& a, const auto& b) { return a.offset < b.offset; }));
  if (report.sound()) {
    require(size == kHeader + 506 * static_cast<std::size_t>(report.blocks));
    viruvu::dictionary::Reader reader(image);
    int listed = 0;
    while (reader.next()) ++listed;
    require(reader.status().ok() && !reader.first_fault() && listed == report.words);
  }

  std::string output;
  const int checked = run(files, {"C", "D"}, output);
  require(checked == (report.sound() ? 0 : 1));
  const std::size_t lines =
      static_cast<std::size_t>(std::count(output.begin(), output.end(), '\n'));
  require(lines == 5 + 1 + report.faults.size() + 1);  // banner, "Checking...", faults, last

  const int salvaged = run(files, {"-y", "--salvage", "R", "D", "L"}, output);
  require(*files.files.at("D\\QN.D02") == data);
  if (!salvage.status.ok()) {
    require(salvaged == 1 && !files.files.contains("L\\PERSONAL.LEX"));
    return 0;
  }
  require(salvaged == 0);
  std::string list;
  for (const auto& word : salvage.words) list += word + "\r\n";
  require(*files.files.at("L\\PERSONAL.LEX") == list);
  require(count_line(output).find(std::to_string(salvage.words.size()) + " word") == 0);
  return 0;
}
