// --report: what a run did, as one JSON object, for scripts and the page:
// the same runs give the same lines with it as without it, and the report
// says what the lines say. It replaces only an empty file or an earlier
// report, never a file the run reads or makes.

#include <map>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

// A path as a JSON string holds it: a backslash (Windows') escaped.
std::string in_json(const std::string& path) {
  std::string json;
  for (const char c : path) json += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return json;
}

// The fields of a report every run has, from "status" up to "made".
std::string report_start(int status, const std::string& run, const std::string& format,
                         const std::string& made) {
  return R"({"status":)" + std::to_string(status) + R"(,"run":")" + run +
         R"(","dry_run":false,"format":")" + format +
         R"(","told_by":"","language":"","list_code_page":null,"made":)" +
         (made.empty() ? "null" : "\"" + in_json(made) + "\"");
}

class ReportTest : public EndToEndTest {
 protected:
  std::string report_path() const { return dir.file("report.json"); }
  std::string report() const { return read_file(report_path()); }

  // The run with --report, whose lines must be those of the same run
  // without it, run first on the same files.
  ProgramRun run_reported(const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> before;
    for (const auto& name : files()) before[name] = read_file(dir.file(name));
    const ProgramRun plain = run_viruvu(arguments);
    for (const auto& name : files()) std::filesystem::remove(dir.file(name));
    for (const auto& [name, bytes] : before) write_file(dir.file(name), bytes);
    std::vector<std::string> reported = {"--report=" + report_path()};
    reported.insert(reported.end(), arguments.begin(), arguments.end());
    ProgramRun run = run_viruvu(reported);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(run.err, plain.err);
    EXPECT_EQ(run.status, plain.status);
    return run;
  }
};

TEST_F(ReportTest, AnImportNamesEachWordThatDidNotArriveAsGiven) {
  write_file(dictionary_path(), model_dictionary({"old"}));
  write_file(word_list_path(),
             "caf\u00E9\n\u0174ales\nab\x01"
             "c\n\x01\x02\n");
  const ProgramRun run = run_reported({"-y", "-c", "850", "W", dir.path(), dir.path()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(report(),
            report_start(0, "import", "", system_dictionary_path()) +
                R"(,"words":2,"written":null,"left_out":2,"merged":null,"recovered":null,)"
                R"("sound":null,"blocks":0,"would_hold":null,"losses":[)"
                R"({"kind":"not_in_code_page","rule":"","word":"Ŵales","kept":"","detail":"850",)"
                R"("left_out":true},)"
                R"({"kind":"changed","rule":"","word":"ab\u0001c","kept":"abc","detail":"",)"
                R"("left_out":false},)"
                R"({"kind":"empty","rule":"","word":"\u0001\u0002","kept":"","detail":"",)"
                R"("left_out":true}],"faults":[],"notes":[],"failure":null})"
                "\n");
}

// Sixty words w000 to w059 in three blocks, the sector that holds entries
// 23 to 46 lost: a salvage keeps 37 of them and names the place it passed
// over; a plain export goes past it, and says so. Cut short, the
// dictionary stops a plain export, which then makes nothing.
TEST_F(ReportTest, ASalvageNamesThePlacesItPassedOverAndAFailedRunWhy) {
  std::vector<std::string> words;
  for (int i = 0; i < 60; ++i) {
    words.push_back("w0" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  }
  const std::string sound = model_dictionary(words);
  std::string damaged = sound;
  damaged.replace(1024, 512, std::string(512, '\0'));
  write_file(dictionary_path(), damaged);
  const std::string list = dir.file("words.txt");

  const ProgramRun salvage =
      run_reported({"-y", "--salvage", "-f", "firefox", "-l", list, "R", dir.path()});
  EXPECT_EQ(salvage.status, 0) << salvage.err;
  EXPECT_EQ(report(), report_start(0, "export", "firefox", list) +
                          R"(,"words":null,"written":37,"left_out":0,"merged":null,)"
                          R"("recovered":{"words":37,"doubtful":0,"places":1},"sound":null,)"
                          R"("blocks":0,"would_hold":null,"losses":[],"faults":[)"
                          R"({"place":"blocks 1-2, entries 23-46, offset 1024",)"
                          R"("what":"a lost sector: all its 512 bytes are 0x00"}],)"
                          R"("notes":[],"failure":null})"
                          "\n");

  const ProgramRun past = run_reported({"-y", "-f", "firefox", "-l", list, "R", dir.path()});
  EXPECT_EQ(past.status, 0) << past.err;
  EXPECT_EQ(report(), report_start(0, "export", "firefox", list) +
                          R"(,"words":60,"written":60,"left_out":0,"merged":null,)"
                          R"("recovered":null,"sound":null,"blocks":0,"would_hold":null,)"
                          R"("losses":[],"faults":[],"notes":[{"kind":"damage_met",)"
                          R"("text":"damaged: block 1, entry 24, offset 1040: no word: it begins )"
                          R"x(with a NUL byte (viruvu C names every fault)"}],"failure":null})x"
                          "\n");

  write_file(dictionary_path(), sound.substr(0, 700));
  std::filesystem::remove(list);
  const ProgramRun cut = run_reported({"-y", "-f", "firefox", "-l", list, "R", dir.path()});
  EXPECT_EQ(cut.status, 1);
  EXPECT_FALSE(std::filesystem::exists(list));
  EXPECT_EQ(report(),
            report_start(1, "export", "firefox", "") +
                R"(,"words":null,"written":null,"left_out":0,"merged":null,"recovered":null,)"
                R"("sound":null,"blocks":0,"would_hold":null,"losses":[],"faults":[],"notes":[],)"
                R"("failure":{"kind":"damaged","line":"Unexpected error reading personal )"
                R"(dictionary.","path":")" +
                in_json(system_dictionary_path()) +
                R"(","reason":"block 0, entry 8, offset 700: the file ends here, 188 bytes into )"
                R"(the block: it is damaged or cut short; viruvu --salvage R recovers its words"}})"
                "\n");
}

TEST_F(ReportTest, ACheckAndAMergeSayWhatTheirLinesSay) {
  write_file(dictionary_path(), model_dictionary({"apple", "pear"}));
  run_reported({"C", dir.path()});
  EXPECT_EQ(report(), report_start(0, "check", "", "") +
                          R"(,"words":2,"written":null,"left_out":0,"merged":null,)"
                          R"("recovered":null,"sound":true,"blocks":1,"would_hold":null,)"
                          R"("losses":[],"faults":[],"notes":[],"failure":null})"
                          "\n");

  write_file(word_list_path(), "pear\r\nzebra\r\n");
  run_reported({"-y", "-m", "R", dir.path(), dir.path()});
  EXPECT_EQ(report(), report_start(0, "export", "", system_word_list_path()) +
                          R"(,"words":2,"written":1,"left_out":0,)"
                          R"("merged":{"added":1,"already_there":1,"repeats":0},)"
                          R"("recovered":null,"sound":null,"blocks":0,"would_hold":null,)"
                          R"("losses":[],"faults":[],"notes":[],"failure":null})"
                          "\n");
}

// An old DOS list, no UTF-8, taken as text in the code page given: the
// report names the code page, as the line does.
TEST_F(ReportTest, AListTakenInTheCodePageNamesIt) {
  write_file(word_list_path(), "tr\x8As caf\x82\r\n");
  const ProgramRun run = run_reported({"-y", "-c", "850", "W", dir.path(), dir.path()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Taken as text in code page 850, not UTF-8.\n"), std::string::npos);
  EXPECT_TRUE(report().starts_with(R"({"status":0,"run":"import","dry_run":false,"format":"",)"
                                   R"("told_by":"","language":"","list_code_page":850,)"))
      << report();
}

// A dry run reports too, and makes nothing; "-" puts the report on
// standard output, and the messages on standard error.
TEST_F(ReportTest, ADryRunReportsOnStandardOutput) {
  write_file(word_list_path(), "apple\r\n");
  const ProgramRun run = run_viruvu({"--report=-", "-n", "W", dir.path(), dir.path()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      R"({"status":0,"run":"import","dry_run":true,"format":"","told_by":"",)"
      R"("language":"","list_code_page":null,"made":null,"words":1,"written":null,"left_out":0,"merged":null,)"
      R"("recovered":null,"sound":null,"blocks":0,"would_hold":null,"losses":[],)"
      R"("faults":[],"notes":[],"failure":null})"
      "\n");
  EXPECT_TRUE(run.err.starts_with("Dry run: no file will be changed.\n")) << run.err;
  EXPECT_EQ(files(), (std::set<std::string>{"PERSONAL.LEX"}));

  const ProgramRun both = run_viruvu({"--report=-", "-y", "-l", "-", "R", dir.path()});
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(both.out, "");
  EXPECT_NE(both.err.find("The report and the word list cannot both go to standard output"),
            std::string::npos)
      << both.err;
}

// The report takes the place of nothing but an earlier report or an empty
// file: named where the run's own files stand, it refuses the run before
// anything changes; named where another file stands, it leaves it as it
// was, and the run, its work done, ends with status 1.
TEST_F(ReportTest, ReplacesOnlyAnEarlierReportOrAnEmptyFile) {
  const std::string apple = model_dictionary({"apple"});
  struct Case {
    std::string name;
    std::string before;  // none: the dictionary itself
    bool written;
  };
  const Case cases[] = {
      {"QN.D02", "", false},
      {"PERSONAL.LEX", "", false},
      {"notes.txt", "my notes\n", false},
      {"empty.json", "", true},
      {"report.json", R"({"status":1,"run":"export"})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), apple);
    write_file(word_list_path(), "old\r\n");
    const bool own = c.name == "QN.D02" || c.name == "PERSONAL.LEX";
    if (!own) write_file(dir.file(c.name), c.before);
    const std::string before = read_file(dir.file(c.name));
    const ProgramRun run =
        run_viruvu({"-y", "--report=" + dir.file(c.name), "R", dir.path(), dir.path()});
    EXPECT_EQ(run.status, c.written ? 0 : 1) << run.out << run.err;
    if (c.written) {
      EXPECT_TRUE(read_file(dir.file(c.name)).starts_with(R"({"status":0,"run":"export")"));
    } else {
      EXPECT_EQ(read_file(dir.file(c.name)), before);
      EXPECT_NE(run.err.find(c.name), std::string::npos) << run.err;
    }
    EXPECT_EQ(dictionary(), apple);
    EXPECT_EQ(word_list(), own ? "old\r\n" : "apple\r\n") << "the run's own work";
    std::filesystem::remove(dir.file(c.name));
  }
}

}  // namespace
}  // namespace viruvu::testing
