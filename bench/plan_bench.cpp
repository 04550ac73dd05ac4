// The hover's plan of one folder-grid row: the loaded state read once (the window keeps it
// until the loaded folders change), then the hovered folder read and its plan worked out.
// Usage: plan_bench EAW KEX HOVERED LOADED-FOLDER...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "loading/change_plan.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: plan_bench EAW KEX HOVERED LOADED-FOLDER...\n");
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  std::vector<kex::fs::path> loaded(argv + 4, argv + argc);
  auto start = Clock::now();
  kex::LoadedState state(argv[1], argv[2], loaded);
  double read_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::vector<double> times;
  std::size_t lines = 0;
  for (int i = 0; i < 50; ++i) {
    auto t = Clock::now();
    auto contents = kex::ReadFolderContents(kex::fs::path(argv[2]) / argv[3]);
    lines = kex::PlanLoad(state, contents).size() + kex::TouchesLoaded(state, contents);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("%-44s median %.2f ms, best %.2f ms (target: under 20 ms): %s\n",
              "hover plan of one row (state read once)", times[times.size() / 2], times[0],
              times[times.size() / 2] < 20 ? "met" : "MISSED");
  std::printf("%-44s %.1f ms once per change of the loaded folders (%zu findings)\n",
              "reading the loaded state", read_ms, lines);
  return 0;
}
