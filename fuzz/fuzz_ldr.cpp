// The .LDR decoder on arbitrary bytes: it either refuses or yields records that lie inside the
// data they came from.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/errors.h"
#include "loading/ldr_patch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    auto records = kex::ParseLdr(bytes, "fuzz.ldr");
    for (const auto& r : records)
      if (r.data > size || r.size() > size - r.data) std::abort();
    kex::CheckLdrFits(records, 4096, "fuzz.ldr", "eaw.exe");
  } catch (const kex::KexError&) {
  }
  return 0;
}
