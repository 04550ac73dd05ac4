#include "loading/ldr_patch.h"

#include <algorithm>
#include <cstdint>

#include "base/errors.h"

namespace kex {
namespace {

std::uint32_t Field(std::string_view bytes, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return b(0) | (b(1) << 8) | (b(2) << 16);
}

// Writes every record's bytes, `source(i)` giving record i's data. Per-byte access is many
// times slower than one write per record; with many records one read and one write of the
// span they cover is faster still.
template <typename Source>
void WriteRanges(InPlaceFile& exe, const std::vector<LdrRecord>& records, Source source) {
  std::uint32_t lo = UINT32_MAX, hi = 0;
  std::size_t used = 0;
  for (const auto& r : records) {
    if (r.empty()) continue;
    lo = std::min(lo, r.start);
    hi = std::max(hi, r.end);
    ++used;
  }
  if (used == 0) return exe.Close();
  if (used <= 16) {
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!records[i].empty()) exe.Write(records[i].start, source(i));
  } else {
    std::string span = exe.Read(lo, hi - lo + 1);
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!records[i].empty()) span.replace(records[i].start - lo, records[i].size(), source(i));
    exe.Write(lo, span);
  }
  exe.Close();
}

}  // namespace

std::vector<LdrRecord> ParseLdr(std::string_view bytes, std::string_view name) {
  std::vector<LdrRecord> records;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (bytes.size() - pos < 6)
      throw Refused("The patch file \"" + std::string(name) +
                    "\" is damaged: its last record is cut short");
    LdrRecord r;
    r.start = Field(bytes, pos);
    r.end = Field(bytes, pos + 3);
    r.data = pos + 6;
    if (r.size() > bytes.size() - r.data)
      throw Refused("The patch file \"" + std::string(name) + "\" is damaged: a record at byte " +
                    std::to_string(pos) + " reaches past the end of the file");
    pos = r.data + r.size();
    records.push_back(r);
  }
  return records;
}

void CheckLdrFits(const std::vector<LdrRecord>& records, std::uintmax_t target_size,
                  std::string_view name, std::string_view target) {
  for (const auto& r : records)
    if (!r.empty() && r.end >= target_size)
      throw Refused("The patch file \"" + std::string(name) + "\" writes at offset " +
                    std::to_string(r.end) + ", past the end of " + std::string(target) + " (" +
                    std::to_string(target_size) + " bytes); nothing was patched");
}

void ApplyLdr(const fs::path& exe, const fs::path& ldr) {
  std::string bytes = ReadFile(ldr);
  std::string name = ldr.filename().string();
  auto records = ParseLdr(bytes, name);
  InPlaceFile file(exe);
  CheckLdrFits(records, file.size(), name, exe.filename().string());
  std::string_view all(bytes);
  WriteRanges(file, records,
              [&](std::size_t i) { return all.substr(records[i].data, records[i].size()); });
}

FileError MissingReference(const std::string& ldr_name, const fs::path& reference) {
  return FileError("take the patch \"" + ldr_name + "\" out: read the reference program",
                   reference.string(), "it is missing");
}

void RevertLdr(const fs::path& exe, const fs::path& reference, const fs::path& ldr) {
  std::string name = ldr.filename().string();
  auto records = ParseLdr(ReadFile(ldr), name);
  if (!IsFile(reference)) throw MissingReference(name, reference);
  // Only the ranges the patch names are read from the reference, not the whole program.
  InPlaceFile ref(reference, false);
  CheckLdrFits(records, ref.size(), name, "the reference " + reference.string());
  InPlaceFile file(exe);
  CheckLdrFits(records, file.size(), name, exe.filename().string());
  std::uint32_t lo = UINT32_MAX, hi = 0;
  std::size_t used = 0;
  for (const auto& r : records) {
    if (r.empty()) continue;
    lo = std::min(lo, r.start);
    hi = std::max(hi, r.end);
    ++used;
  }
  std::string span = used > 16 ? ref.Read(lo, hi - lo + 1) : std::string();
  std::vector<std::string> pieces(used > 16 ? 0 : records.size());
  if (used <= 16)
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!records[i].empty()) pieces[i] = ref.Read(records[i].start, records[i].size());
  WriteRanges(file, records, [&](std::size_t i) -> std::string_view {
    if (used <= 16) return pieces[i];
    return std::string_view(span).substr(records[i].start - lo, records[i].size());
  });
}

void ApplyLdrTo(std::string& exe, std::string_view ldr, std::string_view name) {
  auto records = ParseLdr(ldr, name);
  CheckLdrFits(records, exe.size(), name, "eaw.exe");
  for (const auto& r : records)
    if (!r.empty()) exe.replace(r.start, r.size(), ldr.substr(r.data, r.size()));
}

}  // namespace kex
