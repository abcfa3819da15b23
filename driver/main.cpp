#include <string>
#include <vector>

#include "driver/viruvu.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  return viruvu::driver::run_viruvu(arguments, viruvu::platform::standard_console(),
                                    viruvu::platform::host_file_system());
}
