// Stand-in for libFuzzer: the seed corpus (argv[2], when given) first, then random inputs and
// mutations of the seeds and of the last input, for a fixed number of rounds (argv[1]). A crash
// or sanitizer report fails the test.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::vector<std::uint8_t>> ReadSeeds(const char* dir) {
  std::vector<std::vector<std::uint8_t>> seeds;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::ifstream in(entry.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  long rounds = argc > 1 ? std::atol(argv[1]) : 10000;
  auto seeds = argc > 2 ? ReadSeeds(argv[2]) : decltype(ReadSeeds("")){};
  for (auto& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
  std::mt19937 rng(12345);
  std::vector<std::uint8_t> input;
  for (long i = 0; i < rounds; ++i) {
    std::size_t size = rng() % (i % 50 == 0 ? 8192 : 256);
    if (i % 3 == 0 && !seeds.empty()) input = seeds[rng() % seeds.size()];
    if (i % 3 != 2 && !input.empty()) {
      // Mutate a little: the readers' interesting paths need mostly-valid data.
      std::size_t flips = 1 + rng() % 4;
      for (std::size_t f = 0; f < flips; ++f) input[rng() % input.size()] = rng() & 0xFF;
      if (rng() % 4 == 0) input.resize(rng() % (input.size() + 1));
    } else {
      input.resize(size);
      // Small values make length and count fields plausible more often.
      for (auto& b : input) b = (rng() % 3 == 0) ? rng() % 8 : rng() & 0xFF;
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  return 0;
}
