/*
 * Implements the shared test helpers: unique temporary folders that are removed even when
 * read-only files are left inside, raw byte file I/O, .LDR record building and patterned bytes.
 * The fault classes each install one global hook through SetFaultHook and clear it in their
 * destructors, so only one can be active at a time. ScopedFault and FailNth count calls in a
 * shared counter that both the hook and the object can read.
 */
#include "support/test_support.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>

namespace kex::test {

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  // A random number plus a process-wide counter keeps folder names apart across processes and
  // within one.
  path_ = fs::temp_directory_path() /
          ("kextest-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only files behind; make them removable first.
  for (auto it = fs::recursive_directory_iterator(path_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

void WriteBytes(const fs::path& path, const std::string& data) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file opens as a failed stream and gives "".
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string LdrRecord(unsigned start, const std::string& data) {
  unsigned end = start + static_cast<unsigned>(data.size()) - 1;
  // The header holds the start and the inclusive end offset, three little-endian bytes each; for
  // example, start 0x10000 with 4 bytes gives end 0x10003.
  std::string head{char(start & 0xFF), char(start >> 8 & 0xFF), char(start >> 16 & 0xFF),
                   char(end & 0xFF),   char(end >> 8 & 0xFF),   char(end >> 16 & 0xFF)};
  return head + data;
}

std::string PatternBytes(std::size_t count, unsigned seed) {
  std::string out(count, '\0');
  // The seed is mixed first, so seed 0 still starts from x = 1; each byte then takes bits 16 to 23
  // of a multiply-add state.
  unsigned x = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < count; ++i) {
    x = x * 1103515245u + 12345u;
    out[i] = static_cast<char>((x >> 16) & 0xFF);
  }
  return out;
}

ScopedFault::ScopedFault(FsOp op, std::string name, std::errc error, int nth) {
  SetFaultHook(
      [op, name, error, nth, calls = calls_](FsOp o, const fs::path& p) -> std::error_code {
        // Other operations and other file names pass without being counted.
        if (o != op || !(name.empty() || p.filename().string() == name)) return {};
        ++*calls;
        // With nth 0 every matching call fails; otherwise only the nth one does.
        if (nth == 0 || *calls == nth) return std::make_error_code(error);
        return {};
      });
}

ScopedFault::~ScopedFault() { SetFaultHook(nullptr); }

FailNth::FailNth(int nth, std::errc error) : nth_(nth) {
  SetFaultHook([nth, error, calls = calls_](FsOp, const fs::path&) -> std::error_code {
    // Every operation of any kind and on any path advances the count.
    return ++*calls == nth ? std::make_error_code(error) : std::error_code();
  });
}

FailNth::~FailNth() { SetFaultHook(nullptr); }

FullDisk::FullDisk() {
  SetFaultHook([](FsOp op, const fs::path&) -> std::error_code {
    // A copy begins, as on a real disk, and fails part way.
    bool full = op == FsOp::kWrite || op == FsOp::kCopyMidway || op == FsOp::kSync;
    return full ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
  });
}

FullDisk::~FullDisk() { SetFaultHook(nullptr); }

}  // namespace kex::test
