// pnames.str decoding must refuse damaged data cleanly and never read outside it; whatever
// decodes must encode back to a file that decodes to the same names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "gamedata/pnames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  try {
    names = kex::DecodePnames(bytes);
  } catch (const kex::KexError&) {
    return 0;
  }
  std::string image;
  try {
    image = kex::EncodePnames(names);
  } catch (const kex::KexError&) {
    std::abort();  // every table a file holds fits the format again
  }
  if (kex::DecodePnames(image) != names) std::abort();
  if (kex::EncodePnames(kex::DecodePnames(image)) != image) std::abort();
  kex::PnamesLines(names);
  return 0;
}
