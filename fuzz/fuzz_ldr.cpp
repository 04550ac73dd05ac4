// .LDR patches on a small program: decoding refuses or yields records inside the file; applying
// changes nothing when refused and never the program's length; taking the patch out again from
// the reference gives back the program exactly.
#include "base/errors.h"
#include "fuzz_input.h"
#include "loading/ldr_patch.h"

using namespace kex;

namespace {

const fs::path& Dir() {
  static const fuzz::Folder dir(fs::temp_directory_path());
  return dir.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view ldr(reinterpret_cast<const char*>(data), size);
  const std::string plain = [] {
    std::string bytes(4096, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
  }();
  try {
    auto records = ParseLdr(ldr, "fuzz.ldr");
    for (const auto& r : records) fuzz::Require(r.data <= size && r.size() <= size - r.data);
    CheckLdrFits(records, plain.size(), "fuzz.ldr", "eaw.exe");
  } catch (const KexError&) {
  }
  std::string exe = plain;
  try {
    ApplyLdrTo(exe, ldr, "fuzz.ldr");
  } catch (const Refused&) {
    fuzz::Require(exe == plain);
    return 0;
  }
  fuzz::Require(exe.size() == plain.size());
  WriteFileAtomic(Dir() / "eaw.exe", exe);
  WriteFileAtomic(Dir() / "reference.exe", plain);
  WriteFileAtomic(Dir() / "fuzz.ldr", ldr);
  RevertLdr(Dir() / "eaw.exe", Dir() / "reference.exe", Dir() / "fuzz.ldr");
  fuzz::Require(ReadFile(Dir() / "eaw.exe") == plain);
  return 0;
}
