// Every operation on a file that a run performs is made to fail in turn,
// and every read and write to be cut short. Whatever fails, the run must
// say so, with the system's words, end with status 1 and leave the user's
// files as they were, with no temporary file left beside them; a run that
// ends with status 0 leaves exactly what it leaves when nothing fails, and
// a transfer merely cut short never makes a run fail, nor changes how a
// refused run ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "driver/viruvu.h"
#include "platform/dos_path.h"
#include "testing/dictionary_model.h"
#include "testing/fake_environment.h"
#include "testing/faulty_file_system.h"
#include "testing/held_lock.h"
#include "testing/memory_file_system.h"
#include "testing/program_output.h"
#include "testing/scripted_console.h"
#include "testing/streams_apart.h"
#include "testing/temp_dir.h"
#include "testing/word_lists.h"

namespace viruvu::driver {
namespace {

using testing::Fault;
using testing::Operation;
using testing::read_file;
using testing::write_file;

// The statuses each kind of failing operation can give, by the routines'
// tables: a failed positioning and a short transfer have codes of their own.
const std::map<Operation, std::set<int>> kStatusesOf = {
    {Operation::create, {-2}},
    {Operation::lock, {-2}},
    {Operation::position, {-3, -4, -13, -14, -1, -6, -17, -18, -19}},
    {Operation::read, {-23, -25, -26}},
    {Operation::write, {-3, -4, -31, -5, -7, -33}},
};

std::vector<std::string> reversed_words(int count) {
  auto words = testing::numbered_words(count);
  std::reverse(words.begin(), words.end());
  return words;
}

class FailurePointsTest : public ::testing::Test {
 protected:
  struct Outcome {
    int status;
    std::string message;  // the last line of output
    std::string reason;   // standard error
  };

  Outcome run(const std::string& option, std::optional<Fault> fault) {
    write_file(dir.file("QN.D02"), dictionary_before);
    write_file(dir.file("PERSONAL.LEX"), word_list_before);
    file_system.set_fault(fault);
    testing::ScriptedConsole console("y\n");
    const int status = run_viruvu({"viruvu", option, dir.path(), dir.path()}, console, file_system);
    return {status, testing::last_line_of(console.output()), console.errors()};
  }

  void expect_files_as_before() {
    EXPECT_EQ(read_file(dir.file("QN.D02")), dictionary_before);
    EXPECT_EQ(read_file(dir.file("PERSONAL.LEX")), word_list_before);
    EXPECT_EQ(dir.file_names(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }

  // How many operations of each kind a run that fails nowhere performs.
  std::map<Operation, int> count_operations(const std::string& option) {
    const Outcome clean = run(option, std::nullopt);
    EXPECT_EQ(clean.status, 0) << clean.message;
    std::map<Operation, int> counts;
    for (const Operation operation : testing::kOperations)
      counts[operation] = file_system.count(operation);
    return counts;
  }

  testing::TempDir dir;
  testing::FaultyFileSystem file_system{platform::host_file_system()};
  std::string dictionary_before;
  std::string word_list_before;
};

// What a run's reason on standard error (its last line) is: the system's
// words, as the faulty file system gives them; the damage of a dictionary;
// a full dictionary; a turn that did not come; or something else.
enum class ReasonClass { system, damage, full, turn, other };

ReasonClass class_of(const std::string& errors) {
  const std::string reason = testing::last_line_of(errors);
  if (reason.ends_with(std::string(": ") + testing::FaultyFileSystem::kFailure)) {
    return ReasonClass::system;
  }
  if (reason.find("damaged") != std::string::npos) return ReasonClass::damage;
  if (reason.ends_with("holds at most 2919 words")) return ReasonClass::full;
  if (reason.find("another run has been replacing it") != std::string::npos) {
    return ReasonClass::turn;
  }
  return ReasonClass::other;
}

void PrintTo(ReasonClass reason, std::ostream* out) {
  constexpr const char* kNames[] = {"the system's", "damage", "full", "a turn", "other"};
  *out << kNames[static_cast<int>(reason)];
}

// The status a message reports, if it reports one.
std::optional<int> status_in(const std::string& message) {
  std::smatch match;
  static const std::regex kStatus("personal dictionary = (-?[0-9]+)$");
  if (!std::regex_search(message, match, kStatus)) return std::nullopt;
  return std::stoi(match[1]);
}

TEST_F(FailurePointsTest, ImportKeepsTheOldDictionaryWhateverFails) {
  dictionary_before = testing::model_dictionary({"old", "words"});
  word_list_before = testing::lines_of(reversed_words(30));  // a fresh block on the way
  const std::string word_list_path = testing::shown_path(dir.path(), "PERSONAL.LEX");
  const std::string dictionary_path = testing::shown_path(dir.path(), "QN.D02");
  std::set<int> statuses_seen;
  int tried = 0;
  for (const auto& [operation, count] : count_operations("W")) {
    for (int nth = 1; nth <= count; ++nth) {
      SCOPED_TRACE(::testing::Message() << testing::operation_name(operation) << " " << nth);
      const Outcome outcome = run("W", Fault{operation, nth});
      ++tried;
      EXPECT_TRUE(file_system.fault_hit());
      EXPECT_EQ(outcome.status, 1) << outcome.message;
      EXPECT_TRUE(outcome.reason.starts_with("viruvu: ") && outcome.reason.ends_with("\n"))
          << outcome.message << " gives no reason";
      EXPECT_EQ(class_of(outcome.reason), ReasonClass::system) << outcome.reason;
      expect_files_as_before();

      if (const auto status = status_in(outcome.message)) {
        EXPECT_TRUE(kStatusesOf.at(operation).contains(*status)) << outcome.message;
        statuses_seen.insert(*status);
      } else {
        EXPECT_TRUE(outcome.message == "Can't open " + word_list_path ||
                    outcome.message == "Error reading " + word_list_path ||
                    outcome.message == "Error writing " + dictionary_path)
            << outcome.message;
      }
    }
  }
  // Every status of create_dictionary, insert_word and rebuild_index that a
  // well-formed file can give.
  const std::set<int> every_status = {-2, -3, -4,  -5,  -1,  -13, -31, -14, -23,
                                      -6, -7, -17, -25, -18, -26, -19, -33};
  EXPECT_EQ(statuses_seen, every_status);
  EXPECT_GT(tried, 200);
  RecordProperty("failure_points_tried", tried);
}

TEST_F(FailurePointsTest, ExportKeepsTheOldWordListWhateverFails) {
  dictionary_before = testing::model_dictionary(reversed_words(30));
  word_list_before = "the user's old word list\r\n";
  std::set<std::string> messages_seen;
  int tried = 0;
  for (const auto& [operation, count] : count_operations("R")) {
    for (int nth = 1; nth <= count; ++nth, ++tried) {
      SCOPED_TRACE(::testing::Message() << testing::operation_name(operation) << " " << nth);
      const Outcome outcome = run("R", Fault{operation, nth});
      EXPECT_TRUE(file_system.fault_hit());
      EXPECT_EQ(outcome.status, 1) << outcome.message;
      EXPECT_TRUE(outcome.reason.starts_with("viruvu: ") && outcome.reason.ends_with("\n"))
          << outcome.message << " gives no reason";
      EXPECT_EQ(class_of(outcome.reason), ReasonClass::system) << outcome.reason;
      expect_files_as_before();
      for (const std::string kind :
           {"Can't open", "Can't create", "Unexpected error", "Error writing"}) {
        if (outcome.message.starts_with(kind)) messages_seen.insert(kind);
      }
    }
  }
  EXPECT_EQ(messages_seen, (std::set<std::string>{"Can't open", "Can't create", "Unexpected error",
                                                  "Error writing"}));
  RecordProperty("failure_points_tried", tried);
}

// A read of the dictionary that fails, and with it the sectors it did not
// bring: the check names what it could not read, in the system's words,
// says it could not read the dictionary, and finds no damage in it.
TEST_F(FailurePointsTest, ACheckSaysWhatItCouldNotReadInTheSystemsWords) {
  write_file(dir.file("QN.D02"), testing::model_dictionary(reversed_words(30)));
  file_system.set_fault(Fault{Operation::read, 1});  // brings the header only
  testing::ScriptedConsole console("");
  EXPECT_EQ(run_viruvu({"viruvu", "C", dir.path()}, console, file_system), 1);
  const std::string reason = std::string(": ") + testing::FaultyFileSystem::kFailure;
  EXPECT_TRUE(
      console.output().ends_with("Checking the personal dictionary...\n"
                                 "Block 0, entries 0-22, offset 512: could not be read" +
                                 reason +
                                 "\n"
                                 "Block 1, entries 23-45, offset 1018: could not be read" +
                                 reason +
                                 "\n"
                                 "The dictionary could not be read: 2 unreadable places.\n"))
      << console.output();
  EXPECT_EQ(console.errors(),
            "viruvu: " + testing::system_path(dir.path(), "QN.D02") + reason + "\n");
}

// One run of every kind: each format both ways, merges onto each program's
// own list, dry runs, lists on the standard streams.
struct Sweep {
  std::string name;
  std::vector<std::string> arguments;  // before the option letter and qnpath
  std::string letter;                  // none for a run that takes no qnpath
  // The word list's file name; PERSONAL.LEX unless -l names it, "-" for the
  // standard streams, empty for a check, which takes none.
  std::string list;
  std::optional<std::string> list_bytes;        // none: no list there
  std::optional<std::vector<std::string>> old;  // QN.D02's words; none: no QN.D02
  int status = 0;                               // the run's without a fault
  std::string after_old = {};                   // bytes after QN.D02's last block
  // --report=report.json: none for none; the file's bytes before the run,
  // an earlier report, or nothing for no file.
  std::optional<std::string> report = std::nullopt;

  bool on_streams() const { return list == "-"; }
  bool checks() const { return letter == "C"; }
  bool salvages() const {
    return std::find(arguments.begin(), arguments.end(), "--salvage") != arguments.end();
  }
};

void PrintTo(const Sweep& sweep, std::ostream* out) { *out << sweep.name; }

// The file --report writes in a sweep.
const std::string kReport = "report.json";

using namespace std::string_literals;

const std::vector<std::string> kOld = {"Zeta", "abc", "w0002", "w0003"};

// Each program's list as the program itself writes it.
const std::string kAspellLatin1 = "personal_ws-1.1 fr 3 \nabricot\n\xE9l\xE8ve\nw0002\n";
const std::string kWordAnsi = "caf\xE9\r\nna\xEFve\r\nw0002\r\n";
// Lists longer than the reader's chunks: their ends are read ahead of
// their words, for a checksum line, or for whether they are UTF-8.
std::string repeated(const std::string& line) {
  std::string lines;
  for (int i = 0; i < 3000; ++i) lines += line;
  return lines;
}
const std::string kLongWordUtf8 = "caf\u00E9\r\n" + repeated("w0002\r\n") + "na\u00EFve\r\n";
const std::string kLongChrome =
    "Zeta\n" + repeated("w0002\n") + "checksum_v1 = 1714a69c12ebe189bddfd3af20c77f85";
// Lists whose format would take other bytes for its fallback charset.
const std::string kWordUtf8 = "caf\u00E9\r\nw0002\r\n";
const std::string kAspellUtf8 = "personal_ws-1.1 de 2 \nStra\u00DFe\nw0002\n";
const std::string kWordUtf16 =
    "\xFF\xFE"
    "w\0"
    "0\0"
    "0\0"
    "0\0"
    "2\0\r\0\n\0a\0b\0c\0\r\0\n\0"s;
const std::string kLibreOffice =
    "OOoUserDict1\nlang: fr-FR\ntype: positive\n---\n# comment\nQuen=dr\xC3\xA9lie\nw0002\n";
const std::string kChrome = "Zeta\nalpha\nw0002\nchecksum_v1 = 1714a69c12ebe189bddfd3af20c77f85";
const std::string kHunspell = "*forbidden\nmodel/chat\nw0002\n";
const std::string kEnchant = "# comment\nw0002\nabc\n";
const std::string kFirefox = "w0002\r\nabc\n";
const std::string kLex = "w0002\r\nabc\r\n..LAYOUT 000\r\nafter\r\n";
const std::string kVim =
    "/encoding=latin1\n/regions=usca\n# comment\nteh/!\nParis/=\n\xE9l\xE8ve\nw0002\n";
const std::string kWindows =
    "\xFF\xFE#\0L\0I\0D\0 \0"
    "1\0"
    "0\0"
    "3\0"
    "3\0\r\0\n\0w\0"
    "0\0"
    "0\0"
    "0\0"
    "2\0\r\0\n\0a\0b\0c\0\r\0\n\0"s;
const std::string kMacos = "w0002\nabc\n";

std::vector<Sweep> sweeps() {
  struct Program {
    std::vector<std::string> format;
    std::string file;
    std::string own;
  };
  const Program programs[] = {
      {{"-f", "hunspell"}, "hunspell.txt", kHunspell},
      {{"-f", "aspell", "--lang", "fr"}, "fr.pws", kAspellLatin1},
      {{"-f", "libreoffice"}, "standard.dic", kLibreOffice},
      {{"-f", "word"}, "CUSTOM.DIC", kWordAnsi},
      {{"-f", "word"}, "UNICODE.DIC", kWordUtf16},
      {{"-f", "word"}, "UTF8.DIC", kWordUtf8},
      {{"-f", "aspell", "--lang", "de"}, "de.pws", kAspellUtf8},
      {{"-f", "enchant"}, "fr.dic", kEnchant},
      {{"-f", "firefox"}, "persdict.dat", kFirefox},
      {{"-f", "chrome"}, "Custom Dictionary.txt", kChrome},
      {{"-f", "vim"}, "en.latin1.add", kVim},
      {{"-f", "windows", "--lang", "en-US"}, "default.dic", kWindows},
      {{"-f", "macos"}, "LocalDictionary", kMacos},
  };
  std::vector<Sweep> sweeps = {
      {"lex merge export", {"-m"}, "R", "PERSONAL.LEX", kLex, kOld},
      {"lex merge import", {"-m"}, "W", "PERSONAL.LEX", kLex, kOld},
      {"lex in code page 850", {"-c", "850"}, "W", "PERSONAL.LEX", "caf\u00E9 na\u00EFve\n", {}},
      {"lex export in code page 850", {"-c", "850"}, "R", "PERSONAL.LEX", std::nullopt, kOld},
      {"dry run of a merge", {"-n", "-m"}, "W", "PERSONAL.LEX", kLex, kOld},
  };
  for (const Program& program : programs) {
    auto with_list = program.format;
    with_list.insert(with_list.end(), {"-l", program.file});
    auto merging = with_list;
    merging.push_back("-m");
    const std::string name = program.format[1] + " " + program.file;
    sweeps.push_back({name + " export", with_list, "R", program.file, std::nullopt, kOld});
    sweeps.push_back({name + " import", with_list, "W", program.file, program.own, std::nullopt});
    sweeps.push_back({name + " merged into", merging, "R", program.file, program.own, kOld});
    sweeps.push_back({name + " merged from", merging, "W", program.file, program.own, kOld});
  }
  // The format told by the list's own header, mark, checksum or name, read
  // through the opening the run reads the list through.
  const Sweep told[] = {
      {"aspell's list.txt, as its header tells",
       {"-l", "list.txt"},
       "W",
       "list.txt",
       kAspellLatin1,
       kOld},
      {"aspell's list.txt merged into, as its header tells",
       {"-m", "-l", "list.txt"},
       "R",
       "list.txt",
       kAspellLatin1,
       kOld},
      {"Word's UTF-8 list merged into, as its name tells",
       {"-m", "-l", "CUSTOM.DIC"},
       "R",
       "CUSTOM.DIC",
       kWordUtf8,
       kOld},
      {"Word's UTF-8 list, as its name tells",
       {"-l", "CUSTOM.DIC"},
       "W",
       "CUSTOM.DIC",
       kWordUtf8,
       kOld},
      {"Word's UTF-16 list merged into, as its mark tells",
       {"-m", "-l", "wide.txt"},
       "R",
       "wide.txt",
       kWordUtf16,
       kOld},
      {"Chrome's list merged into, as its checksum tells",
       {"-m", "-l", "sums.txt"},
       "R",
       "sums.txt",
       kChrome,
       kOld},
      {"Chrome's list, as its checksum tells", {"-l", "sums.txt"}, "W", "sums.txt", kChrome, kOld},
      {"Word's long UTF-8 list merged into",
       {"-m", "-l", "CUSTOM.DIC"},
       "R",
       "CUSTOM.DIC",
       kLongWordUtf8,
       kOld},
      {"Word's long UTF-8 list merged from",
       {"-m", "-l", "CUSTOM.DIC"},
       "W",
       "CUSTOM.DIC",
       kLongWordUtf8,
       kOld},
      {"Chrome's long list merged into",
       {"-m", "-l", "sums.txt"},
       "R",
       "sums.txt",
       kLongChrome,
       kOld},
      {"Chrome's long list merged from",
       {"-m", "-l", "sums.txt"},
       "W",
       "sums.txt",
       kLongChrome,
       kOld},
  };
  sweeps.insert(sweeps.end(), std::begin(told), std::end(told));
  // Bytes after the last block: a transfer program's padding, which a
  // plain export reads through for words, and a word, which a salvage
  // keeps, doubtful.
  const std::string padding(600, '\x1A');
  const std::string word_after = "zzz" + std::string(19, '\0');
  sweeps.push_back({"export past padding", {}, "R", "PERSONAL.LEX", kLex, kOld, 0, padding});
  sweeps.push_back(
      {"salvage", {"--salvage"}, "R", "PERSONAL.LEX", kLex, kOld, 0, word_after + padding});
  sweeps.push_back({"salvage merged into",
                    {"--salvage", "-m"},
                    "R",
                    "PERSONAL.LEX",
                    kLex,
                    kOld,
                    0,
                    word_after + padding});
  sweeps.push_back({"salvage to hunspell's list",
                    {"--salvage", "-f", "hunspell", "-l", "hunspell.txt"},
                    "R",
                    "hunspell.txt",
                    std::nullopt,
                    kOld,
                    0,
                    word_after + padding});
  // A check reads the dictionary and writes nothing: sound, and damaged.
  sweeps.push_back({"check", {}, "C", "", std::nullopt, kOld});
  sweeps.push_back({"check of a damaged dictionary", {}, "C", "", std::nullopt, kOld, 1, padding});
  // Refused without a fault: a merge into a damaged dictionary.
  sweeps.push_back(
      {"merge into a damaged dictionary", {"-m"}, "W", "PERSONAL.LEX", kLex, kOld, 1, padding});
  auto dry = std::vector<std::string>{"-n", "-m", "-f", "word", "-l", "CUSTOM.DIC"};
  sweeps.push_back({"dry run onto Word's list", dry, "R", "CUSTOM.DIC", kWordAnsi, kOld});
  // The list read from standard input, and written to standard output
  // through a file that an aspell count and a Chrome checksum go back in.
  const std::vector<Sweep> on_streams = {
      {"lex from standard input", {"-y", "-l", "-"}, "W", "-", kLex, kOld},
      {"lex merged from standard input", {"-y", "-m", "-l", "-"}, "W", "-", kLex, kOld},
      {"dry run from standard input", {"-n", "-l", "-"}, "W", "-", kLex, kOld},
      {"word from standard input", {"-y", "-f", "word", "-l", "-"}, "W", "-", kWordUtf16, {}},
      {"aspell from standard input, as its header tells",
       {"-y", "-l", "-"},
       "W",
       "-",
       kAspellLatin1,
       kOld},
      {"word from standard input, as its mark tells", {"-y", "-l", "-"}, "W", "-", kWordUtf16, {}},
      // Refused, keeping the dictionary's words: the old one is read.
      {"nothing from standard input", {"-y", "-l", "-"}, "W", "-", "", kOld, 1},
      {"lex to standard output", {"-l", "-"}, "R", "-", std::nullopt, kOld},
      {"aspell to standard output",
       {"-f", "aspell", "--lang", "fr", "-l", "-"},
       "R",
       "-",
       std::nullopt,
       kOld},
      {"chrome to standard output", {"-f", "chrome", "-l", "-"}, "R", "-", std::nullopt, kOld},
  };
  sweeps.insert(sweeps.end(), on_streams.begin(), on_streams.end());
  // What a list is, told by its header, its checksum line, or standard
  // input's mark.
  const std::vector<Sweep> identified = {
      {"identify aspell's list.txt", {"--identify", "list.txt"}, "", "list.txt", kAspellLatin1, {}},
      {"identify Chrome's sums.txt", {"--identify", "sums.txt"}, "", "sums.txt", kChrome, {}},
      {"identify standard input", {"--identify", "-"}, "", "-", kWordUtf16, {}},
      {"identify Windows' list.txt", {"--identify", "list.txt"}, "", "list.txt", kWindows, {}},
  };
  sweeps.insert(sweeps.end(), identified.begin(), identified.end());
  // A report of the run: a new one, or one in the place of an earlier
  // report; of a run that makes a file, and of one that fails.
  const std::string earlier = R"({"status":0,"run":"check"})";
  const std::vector<Sweep> reported = {
      {"reported export", {"-y"}, "R", "PERSONAL.LEX", kLex, kOld, 0, {}, ""},
      {"reported merge", {"-y", "-m"}, "W", "PERSONAL.LEX", kLex, kOld, 0, {}, earlier},
      {"reported check", {}, "C", "", std::nullopt, kOld, 0, {}, earlier},
      {"reported refusal", {"-y", "-m"}, "R", "PERSONAL.LEX", kLex, {}, 1, {}, ""},
  };
  sweeps.insert(sweeps.end(), reported.begin(), reported.end());
  return sweeps;
}

class EveryRunTest : public ::testing::TestWithParam<Sweep> {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
    std::map<std::string, std::string> files;
    std::string list_out;  // what reached standard output besides the messages
  };

  std::map<std::string, std::string> files_now() const {
    std::map<std::string, std::string> files;
    for (const auto& name : dir.file_names()) files[name] = read_file(dir.file(name));
    return files;
  }

  Result run(std::optional<Fault> fault) {
    const Sweep& sweep = GetParam();
    for (const auto& name : dir.file_names()) std::filesystem::remove(dir.file(name));
    if (sweep.old) {
      write_file(dir.file("QN.D02"), testing::model_dictionary(*sweep.old) + sweep.after_old);
    }
    streams.standard_input = sweep.on_streams() ? sweep.list_bytes.value_or("") : "";
    streams.standard_output.clear();
    if (sweep.list_bytes && !sweep.on_streams()) {
      write_file(dir.file(sweep.list), *sweep.list_bytes);
    }
    if (sweep.report && !sweep.report->empty()) write_file(dir.file(kReport), *sweep.report);
    before = files_now();
    std::vector<std::string> arguments = {"viruvu"};
    if (sweep.report) arguments.push_back("--report=" + dir.file(kReport));
    for (const auto& argument : sweep.arguments) {
      const bool list_file = argument == sweep.list && !sweep.on_streams();
      arguments.push_back(list_file ? dir.file(argument) : argument);
    }
    if (!sweep.letter.empty()) arguments.insert(arguments.end(), {sweep.letter, dir.path()});
    if (sweep.list == "PERSONAL.LEX") arguments.push_back(dir.path());
    file_system.set_fault(fault);
    testing::ScriptedConsole console("y\n");
    const int status = run_viruvu(arguments, console, file_system);
    return {status, console.output(), console.errors(), files_now(), streams.standard_output};
  }

  testing::TempDir dir;
  testing::MemoryFileSystem streams;
  testing::StreamsApart host{platform::host_file_system(), streams};
  testing::FaultyFileSystem file_system{host};
  std::map<std::string, std::string> before;
};

// What each operation is made to meet: every one fails; a transfer is cut
// short too, and a lock is found held by another run, which lets go while
// the run waits or holds it for longer.
std::vector<testing::Effect> effects_on(Operation operation) {
  using testing::Effect;
  if (operation == Operation::read || operation == Operation::write) {
    return {Effect::fail, Effect::cut_short};
  }
  if (operation == Operation::lock) return {Effect::fail, Effect::held, Effect::held_past_wait};
  return {Effect::fail};
}

const char* effect_name(testing::Effect effect) {
  switch (effect) {
    case testing::Effect::cut_short:
      return " cut short";
    case testing::Effect::held:
      return " held until the run waits";
    case testing::Effect::held_past_wait:
      return " held past the wait";
    default:
      return " failed";
  }
}

// The files but the report; and the status the report gives, if there is
// one.
std::map<std::string, std::string> without_report(std::map<std::string, std::string> files) {
  files.erase(kReport);
  return files;
}
std::optional<std::string> reported_status(const std::map<std::string, std::string>& files) {
  const auto report = files.find(kReport);
  if (report == files.end() || !report->second.starts_with("{\"status\":")) return std::nullopt;
  return report->second.substr(10, 1);
}

// Whether every line of `list` is a line of `within`.
bool lines_within(const std::string& list, const std::string& within) {
  std::set<std::string> lines;
  std::istringstream all(within);
  for (std::string line; std::getline(all, line);) lines.insert(line);
  std::istringstream some(list);
  for (std::string line; std::getline(some, line);) {
    if (!lines.contains(line)) return false;
  }
  return true;
}

TEST_P(EveryRunTest, EndsAsWithoutAFaultOrChangesNothingAndSaysWhy) {
  const Result clean = run(std::nullopt);
  ASSERT_EQ(clean.status, GetParam().status) << clean.out << clean.err;
  const bool exports_to_stream = GetParam().on_streams() && GetParam().letter == "R";
  EXPECT_EQ(clean.list_out.empty(), !exports_to_stream) << clean.list_out;
  std::map<Operation, int> counts;
  for (const Operation operation : testing::kOperations) {
    counts[operation] = file_system.count(operation);
  }
  int tried = 0;
  for (const auto& [operation, count] : counts) {
    for (const testing::Effect effect : effects_on(operation)) {
      for (int nth = 1; nth <= count; ++nth, ++tried) {
        SCOPED_TRACE(::testing::Message()
                     << testing::operation_name(operation) << " " << nth << effect_name(effect));
        const Result faulty = run(Fault{operation, nth, effect});
        EXPECT_TRUE(file_system.fault_hit());
        if (faulty.status == 0 && GetParam().salvages() && faulty.out != clean.out) {
          // A salvage passes over a sector it cannot read, named, as over
          // any damaged place: the list holds no word it would not hold.
          EXPECT_NE(faulty.out.find(std::string("could not be read: ") +
                                    testing::FaultyFileSystem::kFailure),
                    std::string::npos)
              << faulty.out;
          EXPECT_NE(effect, testing::Effect::cut_short)
              << "a transfer cut short changed a salvage: " << faulty.out;
          EXPECT_TRUE(
              lines_within(faulty.files.at(GetParam().list), clean.files.at(GetParam().list)));
          continue;
        }
        // A run that refuses without a fault refuses the same way after a
        // transfer cut short or a turn that came, and never succeeds after
        // a failed one.
        const bool harmless =
            effect == testing::Effect::cut_short || effect == testing::Effect::held;
        const bool reported = GetParam().report.has_value();
        if (faulty.status == 0 || harmless) {
          EXPECT_EQ(faulty.status, clean.status)
              << "a transfer cut short, a turn that came or a failure changed how the run ended: "
              << faulty.out;
          EXPECT_EQ(without_report(faulty.files), without_report(clean.files));
          if (reported) {
            EXPECT_EQ(reported_status(faulty.files), reported_status(clean.files));
          }
          EXPECT_EQ(faulty.out, clean.out);
          EXPECT_EQ(faulty.list_out, clean.list_out);
          continue;
        }
        EXPECT_EQ(faulty.status, 1) << faulty.out;
        // Where the list takes standard output, the messages are on
        // standard error before the reason.
        const std::string reason =
            GetParam().on_streams() ? testing::last_line_of(faulty.err) + "\n" : faulty.err;
        EXPECT_TRUE(reason.starts_with("viruvu: ") && faulty.err.ends_with("\n"))
            << faulty.out << faulty.err << " gives no reason";
        // The system's words for what it refused; a turn that did not come
        // says so. A run refused without a fault may keep its own reason.
        const ReasonClass expected =
            effect == testing::Effect::held_past_wait ? ReasonClass::turn : ReasonClass::system;
        if (clean.status == 0 || class_of(reason) != class_of(clean.err)) {
          EXPECT_EQ(class_of(reason), expected) << faulty.out << faulty.err;
        }
        if (reported && faulty.err.find(kReport) != std::string::npos) {
          // The report could not be written, once the run's work was done:
          // that stays done, as a message that could not be written leaves
          // it, and the report's place as it was.
          EXPECT_EQ(without_report(faulty.files), without_report(clean.files)) << faulty.err;
          EXPECT_EQ(faulty.files.contains(kReport), before.contains(kReport));
          if (before.contains(kReport)) {
            EXPECT_EQ(faulty.files.at(kReport), before.at(kReport));
          }
          continue;
        }
        if (reported) {
          EXPECT_EQ(reported_status(faulty.files), "1") << faulty.err;
        }
        EXPECT_EQ(without_report(faulty.files), without_report(before)) << faulty.out;
        EXPECT_EQ(faulty.list_out, "") << "a list that failed reached standard output";
      }
    }
  }
  RecordProperty("failure_points_tried", tried);
}

INSTANTIATE_TEST_SUITE_P(Runs, EveryRunTest, ::testing::ValuesIn(sweeps()),
                         [](const ::testing::TestParamInfo<Sweep>& info) {
                           std::string name;
                           for (const char c : info.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

// --everywhere, both ways, on a home with four lists of four formats and a
// fifth whose program is in use. Whatever operation fails, an import
// changes nothing; an export stops at the list it was merging onto, which
// stays as it was with every list after it, and the lists before it, which
// its lines name as merged onto, are as a run without a fault leaves them.
class EverywhereFailureTest : public ::testing::TestWithParam<const char*> {
 protected:
  EverywhereFailureTest() {
    environment.variables = {{"HOME", home}};
    environment.layouts = {platform::HomeLayout::linux_desktop};
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
    std::map<std::string, std::string> files;
  };

  // Every file under the test's folder, by its path there with "/" between
  // its parts, but the lock held, which Windows lets no one else read.
  std::map<std::string, std::string> files_now() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      if (!entry.is_regular_file() || entry.path().filename() == "parent.lock") continue;
      files[entry.path().generic_string()] = read_file(entry.path().string());
    }
    return files;
  }

  void write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    write_file(path, bytes);
  }

  Result run(std::optional<Fault> fault) {
    held.reset();
    std::filesystem::remove_all(dir.path() + "/home");
    std::filesystem::remove_all(dir.path() + "/wp");
    write(dir.path() + "/wp/QN.D02", testing::model_dictionary(kOld));
    for (const auto& [path, bytes] : lists) write(path, bytes);
    held.emplace(in_use + "/parent.lock");
    before = files_now();
    file_system.set_fault(fault);
    testing::ScriptedConsole console("y\n");
    const int status = run_viruvu({"viruvu", "--everywhere", GetParam(), dir.path() + "/wp"},
                                  console, file_system, environment);
    return {status, console.output(), console.errors(), files_now()};
  }

  // Whether the run's lines name `path` as merged onto: "..., PATH: 2 words
  // added", the paths compared with "/" between their parts.
  static bool named_merged(std::string out, const std::string& path) {
    std::replace(out.begin(), out.end(), '\\', '/');
    const std::string named = std::filesystem::path(path).generic_string() + ": ";
    const std::size_t at = out.find(named);
    return at != std::string::npos && at + named.size() < out.size() &&
           std::isdigit(static_cast<unsigned char>(out[at + named.size()]));
  }

  testing::TempDir dir;
  const std::string home = dir.path() + "/home";
  const std::string in_use = home + "/.thunderbird/ij90.default";
  const std::map<std::string, std::string> lists = {
      {home + "/.hunspell_fr_FR", kHunspell},
      {home + "/.aspell.fr.pws", kAspellLatin1},
      {home + "/.mozilla/firefox/ab12.default/persdict.dat", kFirefox},
      {home + "/.config/google-chrome/Default/Custom Dictionary.txt", kChrome},
      {in_use + "/persdict.dat", kFirefox},
  };
  testing::FaultyFileSystem file_system{platform::host_file_system()};
  testing::FakeEnvironment environment;
  std::optional<testing::HeldLock> held;
  std::map<std::string, std::string> before;
};

TEST_P(EverywhereFailureTest, ChangesOnlyTheListsItSaysItMergedOnto) {
  const Result clean = run(std::nullopt);
  ASSERT_EQ(clean.status, 0) << clean.out << clean.err;
  ASSERT_NE(clean.files, before);
  std::map<Operation, int> counts;
  for (const Operation operation : testing::kOperations) {
    counts[operation] = file_system.count(operation);
  }
  const bool export_run = std::string(GetParam()) == "R";
  std::set<std::size_t> stopped_after;  // how many lists an export stopped after
  int tried = 0;
  for (const auto& [operation, count] : counts) {
    for (const testing::Effect effect : effects_on(operation)) {
      for (int nth = 1; nth <= count; ++nth, ++tried) {
        SCOPED_TRACE(::testing::Message()
                     << testing::operation_name(operation) << " " << nth << effect_name(effect));
        const Result faulty = run(Fault{operation, nth, effect});
        EXPECT_TRUE(file_system.fault_hit());
        const bool harmless =
            effect == testing::Effect::cut_short || effect == testing::Effect::held;
        if (faulty.status == 0 || harmless) {
          EXPECT_EQ(faulty.status, 0) << faulty.out;
          EXPECT_EQ(faulty.files, clean.files);
          EXPECT_EQ(faulty.out, clean.out);
          continue;
        }
        EXPECT_EQ(faulty.status, 1) << faulty.out;
        EXPECT_TRUE(faulty.err.starts_with("viruvu: ") && faulty.err.ends_with("\n"))
            << faulty.out << " gives no reason";
        auto expected = before;
        std::size_t merged = 0;
        for (const auto& [path, bytes] : lists) {
          if (!export_run || !named_merged(faulty.out, path)) continue;
          const std::string key = std::filesystem::path(path).generic_string();
          expected[key] = clean.files.at(key);
          ++merged;
        }
        EXPECT_EQ(faulty.files, expected) << faulty.out;
        if (faulty.out.find("Stopped: ") != std::string::npos) stopped_after.insert(merged);
      }
    }
  }
  // An export stopped at each of the four lists not in use.
  if (export_run) {
    EXPECT_EQ(stopped_after, (std::set<std::size_t>{0, 1, 2, 3}));
  }
  EXPECT_GT(tried, 100);
  RecordProperty("failure_points_tried", tried);
}

INSTANTIATE_TEST_SUITE_P(BothWays, EverywhereFailureTest, ::testing::Values("R", "W"));

}  // namespace
}  // namespace viruvu::driver
