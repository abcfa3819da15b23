// Export of arbitrary dictionary bytes: it ends, and either reports an error
// and writes no word list at all, or writes at most one line per entry the
// file can hold and reports the count of the lines it wrote. (Entries of a
// damaged file may hold any bytes, line ends among them, so lines are
// measured by their bytes: 0 to 22 and CR LF.)

#include <cstdio>

#include "driver/viruvu.h"
#include "fuzz/require.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_console.h"

namespace {

using viruvu::fuzz::require;

std::string count_message(std::size_t count) {
  if (count == 0) return "There are no words in the dictionary.\n";
  if (count == 1) return "There is 1 word in the dictionary.\n";
  char line[64];
  std::snprintf(line, sizeof line, "There are %4zu words in the dictionary.\n", count);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  viruvu::testing::MemoryFileSystem file_system;
  file_system.files["D\\QN.D02"] =
      std::make_shared<std::string>(reinterpret_cast<const char*>(data), size);
  viruvu::testing::ScriptedConsole console("y\n");
  const int status = viruvu::driver::run_viruvu({"viruvu", "R", "D", "L"}, console, file_system);

  const auto written = file_system.files.find("L\\PERSONAL.LEX");
  if (status == 0) {
    require(written != file_system.files.end());
    const std::string& list = *written->second;
    const std::size_t entries = size > 512 ? (size - 512) / 22 : 0;
    require(list.size() <= entries * 24);
    require(list.empty() || list.ends_with("\r\n"));
    const std::string& output = console.output();
    const std::size_t last_line = output.rfind('\n', output.size() - 2) + 1;
    std::size_t count = 0;
    while (count <= entries && !output.substr(last_line).starts_with(count_message(count))) ++count;
    require(count <= entries);
    require(output.ends_with(count_message(count)));
    require(list.size() >= count * 2 && list.size() <= count * 24);
  } else {
    require(status == 1);
    require(written == file_system.files.end());
    require(console.output().ends_with("Unexpected error reading personal dictionary.\n"));
  }
  return 0;
}
