// planes.dat of any length and content: every slot's record and fuel read without reaching past
// the file, a short file giving empty rows rather than an error.
#include "base/errors.h"
#include "fuzz_input.h"
#include "gamedata/planes_dat.h"

using namespace kex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Folder folder(fs::temp_directory_path());
  const fs::path& dir = folder.path();
  WriteFileAtomic(dir / "planes.dat", std::string_view(reinterpret_cast<const char*>(data), size));
  for (int slot = 0; slot < kSlotCount; ++slot) ReadRecordBytes(dir, slot);
  for (const auto& fuel : ReadFuelTableOf(dir / "planes.dat")) {
    if (!fuel.present) continue;
    fuzz::Require(fuel.position >= 1 && static_cast<std::size_t>(fuel.position) + 1 <= size);
    DecodeFlags(static_cast<std::uint8_t>(fuel.value));
  }
  return 0;
}
