// Applying and taking out a 2,000-record .LDR patch on a 2 MB eaw.exe, checks included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "loading/ldr_patch.h"

namespace fs = std::filesystem;

namespace {

// Opens the file in binary mode, so the random bytes are written unchanged, and replaces anything
// already at that path.
void Write(const fs::path& p, const std::string& data) {
  std::ofstream(p, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

struct Files {
  fs::path dir = fs::temp_directory_path() / "kex-ldr-bench";
  Files() {
    fs::create_directories(dir);
    std::mt19937 rng(1);
    std::string exe(2 * 1024 * 1024, '\0');
    for (auto& c : exe) c = static_cast<char>(rng());
    Write(dir / "eaw.exe", exe);
    Write(dir / "ref.exe", exe);
    std::string ldr;
    for (unsigned i = 0; i < 2000; ++i) {
      // Each record is a 3-byte little-endian start, a 3-byte end, then end-start+1 data bytes.
      // For i=3 with offsets 50 and 9, that is start 3050, end 3059 and ten bytes. Records stay in
      // order, never overlap, and end below 2,000,000, inside the 2 MB file.
      unsigned start = i * 1000 + rng() % 200, end = start + rng() % 16;
      for (unsigned v : {start, end})
        for (int b = 0; b < 3; ++b) ldr += static_cast<char>((v >> (8 * b)) & 0xFF);
      for (unsigned o = start; o <= end; ++o) ldr += static_cast<char>(rng());
    }
    Write(dir / "p.ldr", ldr);
  }
  ~Files() { fs::remove_all(dir); }
};

// The function-local static builds the files on first use, so both benchmarks share one set of
// files.
Files& TheFiles() {
  static Files files;
  return files;
}

void BM_ApplyLdr(benchmark::State& state) {
  auto& f = TheFiles();
  for (auto _ : state) kex::ApplyLdr(f.dir / "eaw.exe", f.dir / "p.ldr");
}
BENCHMARK(BM_ApplyLdr)->Unit(benchmark::kMillisecond);

void BM_RevertLdr(benchmark::State& state) {
  auto& f = TheFiles();
  for (auto _ : state) kex::RevertLdr(f.dir / "eaw.exe", f.dir / "ref.exe", f.dir / "p.ldr");
}
BENCHMARK(BM_RevertLdr)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
