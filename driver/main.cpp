#include "driver/viruvu.h"
#include "platform/command_line.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  viruvu::platform::prepare_process();  // before anything is opened
  return viruvu::driver::run_viruvu(viruvu::platform::command_line(argc, argv),
                                    viruvu::platform::standard_console(),
                                    viruvu::platform::host_file_system());
}
