// How soon a turn passes from the run that holds it to the run waiting for
// it: from the holder's letting go until the waiter has the lock, which
// the system hands on from its queue.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/file_system.h"
#include "testing/temp_dir.h"

namespace viruvu {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void turn_passed(benchmark::State& bench) {
  testing::TempDir dir;
  const std::string path = dir.file("QN.D02");
  testing::write_file(path, "words");
  platform::FileSystem& files = platform::host_file_system();
  for (auto _ : bench) {
    auto held = files.lock(path, 0ms);
    std::atomic<bool> started = false;
    Clock::time_point taken;
    std::thread waiter([&] {
      started = true;
      const auto turn = files.lock(path, 10s);
      taken = Clock::now();
      if (!turn.lock) bench.SkipWithError("the turn did not pass");
    });
    while (!started) std::this_thread::yield();
    std::this_thread::sleep_for(5ms);  // for the waiter to be in the queue
    const auto let_go = Clock::now();
    held.lock.reset();
    waiter.join();
    bench.SetIterationTime(std::chrono::duration<double>(taken - let_go).count());
  }
}
BENCHMARK(turn_passed)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace viruvu
