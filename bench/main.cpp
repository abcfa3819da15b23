#include <benchmark/benchmark.h>

#include "bench/program.h"

int main(int argc, char** argv) {
  viruvu::benchmarks::choose_program(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
