// viruvu run through a file system that ends the process, as a kill ends it,
// at one known operation, so that a test can see what every such moment
// leaves:
//
//   ended_viruvu count ARGUMENTS...               a whole run; then, on
//       standard error, how many operations of each kind it performed, one
//       kind a line ("write 31")
//   ended_viruvu OPERATION NTH before|after|stop ARGUMENTS...
//       ends the process just before or just after the NTH operation of
//       kind OPERATION (as testing/faulty_file_system.h names them), with
//       status testing::kEndedStatus, or stops it just before, holding
//       what it holds, for the test to kill

#include <cstdio>
#include <string>
#include <vector>

#include "driver/viruvu.h"
#include "platform/command_line.h"
#include "platform/process.h"
#include "testing/faulty_file_system.h"

namespace {

using viruvu::testing::Effect;
using viruvu::testing::Fault;
using viruvu::testing::Operation;

std::optional<Operation> operation_named(const std::string& name) {
  for (const Operation operation : viruvu::testing::kOperations) {
    if (name == viruvu::testing::operation_name(operation)) return operation;
  }
  return std::nullopt;
}

std::optional<Effect> effect_named(const std::string& name) {
  if (name == "before") return Effect::end_before;
  if (name == "after") return Effect::end_after;
  if (name == "stop") return Effect::stop;
  return std::nullopt;
}

int usage() {
  std::fputs("usage: ended_viruvu count|OPERATION NTH before|after|stop ARGUMENTS...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  viruvu::platform::prepare_process();
  std::vector<std::string> arguments = viruvu::platform::command_line(argc, argv);
  if (arguments.size() < 2) return usage();
  viruvu::testing::FaultyFileSystem file_system(viruvu::platform::host_file_system());
  const bool counting = arguments[1] == "count";
  const std::size_t own = counting ? 1 : 3;  // the arguments that are this program's
  if (arguments.size() < own + 1) return usage();
  if (!counting) {
    const auto operation = operation_named(arguments[1]);
    const auto effect = effect_named(arguments[3]);
    if (!operation || !effect) return usage();
    file_system.set_fault(Fault{*operation, std::stoi(arguments[2]), *effect});
  }
  arguments.erase(arguments.begin() + 1, arguments.begin() + 1 + static_cast<long>(own));
  const int status =
      viruvu::driver::run_viruvu(arguments, viruvu::platform::standard_console(), file_system);
  if (counting) {
    for (const Operation operation : viruvu::testing::kOperations) {
      std::fprintf(stderr, "%s %d\n", viruvu::testing::operation_name(operation),
                   file_system.count(operation));
    }
  }
  return status;
}
