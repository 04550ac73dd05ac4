// Stand-in for libFuzzer: random inputs, some grown from small structured seeds, for a fixed
// number of rounds (argv[1]). A crash or sanitizer report fails the test.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  long rounds = argc > 1 ? std::atol(argv[1]) : 10000;
  std::mt19937 rng(12345);
  std::vector<std::uint8_t> input;
  for (long i = 0; i < rounds; ++i) {
    std::size_t size = rng() % (i % 50 == 0 ? 8192 : 256);
    if (i % 3 == 0 && !input.empty()) {
      // Mutate the last input a little: the decoders' interesting paths need mostly-valid data.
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
