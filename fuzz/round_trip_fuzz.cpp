// Import, then export, of an arbitrary word list. The dictionary must be
// exactly the file format's image of the list's words, the export must give
// them back sorted and cut to 21 bytes, and a list of more than 2,919 words
// must fail with -1 and leave the old dictionary as it was, as must a list
// that is UTF-16 or UTF-32 text.
//
// The first input byte says how many times the rest is repeated, so that
// short inputs reach full dictionaries too.

#include "driver/viruvu.h"
#include "fuzz/reference_word_list.h"
#include "fuzz/require.h"
#include "testing/dictionary_model.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_console.h"
#include "testing/word_lists.h"

namespace {

using viruvu::fuzz::require;
using viruvu::testing::MemoryFileSystem;

const std::string kDictionary = "D\\QN.D02";
const std::string kWordList = "L\\PERSONAL.LEX";

int run(MemoryFileSystem& file_system, const std::string& option, std::string& output) {
  viruvu::testing::ScriptedConsole console("y\n");
  const int status = viruvu::driver::run_viruvu({"viruvu", option, "D", "L"}, console, file_system);
  output = console.output();
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view tail(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string list;
  for (int copies = data[0] % 4 + 1; copies > 0; --copies) list += tail;
  const std::string form = viruvu::fuzz::reference_form(list);
  const auto words =
      viruvu::fuzz::reference_words(std::string_view(list).substr(form == "mark" ? 3 : 0), 21);

  MemoryFileSystem file_system;
  const std::string old_dictionary = viruvu::testing::model_dictionary({"old"});
  file_system.files[kDictionary] = std::make_shared<std::string>(old_dictionary);
  file_system.files[kWordList] = std::make_shared<std::string>(list);

  std::string output;
  const int imported = run(file_system, "W", output);
  require(file_system.files.size() == 2);  // no file left behind
  if (form == "UTF-16" || form == "UTF-32") {
    require(imported == 1);
    require(output.ends_with("L\\PERSONAL.LEX is " + form +
                             " text; save it as UTF-8 or in the code page\n"));
    require(*file_system.files[kDictionary] == old_dictionary);
    return 0;
  }
  if (words.size() > 2919) {
    require(imported == 1);
    require(output.ends_with("Error writing personal dictionary = -1\n"));
    require(*file_system.files[kDictionary] == old_dictionary);
    return 0;
  }
  require(imported == 0);
  require(*file_system.files[kDictionary] == viruvu::testing::model_dictionary(words));

  require(run(file_system, "R", output) == 0);
  const auto expected = viruvu::testing::lines_of(viruvu::testing::dictionary_order(words));
  require(*file_system.files[kWordList] == expected);
  return 0;
}
