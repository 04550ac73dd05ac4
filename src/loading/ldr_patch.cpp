#include "loading/ldr_patch.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "base/errors.h"

namespace kex {
namespace {

std::uint32_t Field(std::string_view bytes, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return b(0) | (b(1) << 8) | (b(2) << 16);
}

// Records by the 64 KB blocks of the program they touch, each block's in file order (a later
// record over an earlier one wins, as applied one by one). Working block by block touches only
// one block of memory however far the records spread: fresh memory costs more than the reads.
constexpr std::uint32_t kBlock = 64 * 1024;
using Blocks = std::map<std::uint32_t, std::vector<std::size_t>>;

Blocks ByBlock(const std::vector<LdrRecord>& records) {
  Blocks blocks;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].empty()) continue;
    for (std::uint32_t b = records[i].start / kBlock; b <= records[i].end / kBlock; ++b)
      blocks[b].push_back(i);
  }
  return blocks;
}

// Calls visit(i, offset in record, bytes) for the part of record i inside `block`, whose bytes
// begin at program offset `at`.
template <typename Visit>
void Parts(const LdrRecord& r, std::uint32_t at, std::size_t length, Visit visit) {
  std::uint32_t from = std::max(r.start, at);
  std::uint32_t to = std::min<std::uint32_t>(r.end, at + static_cast<std::uint32_t>(length) - 1);
  visit(from - r.start, from - at, to - from + 1);
}

// Writes every record's bytes, `source(i)` giving record i's data, block by block: one read and
// one write per block the records touch.
template <typename Source>
void WriteRanges(InPlaceFile& exe, const std::vector<LdrRecord>& records, Source source) {
  for (const auto& [block, indices] : ByBlock(records)) {
    std::uint32_t at = block * kBlock;
    auto length = static_cast<std::size_t>(std::min<std::uintmax_t>(kBlock, exe.size() - at));
    std::string bytes = exe.Read(at, length);
    for (std::size_t i : indices)
      Parts(records[i], at, length,
            [&](std::size_t in_record, std::size_t in_block, std::size_t n) {
              bytes.replace(in_block, n, source(i).substr(in_record, n));
            });
    exe.Write(at, bytes);
  }
  exe.Close();
}

// The bytes of `file` every record names, read block by block.
std::vector<std::string> ReadRanges(InPlaceFile& file, const std::vector<LdrRecord>& records) {
  std::vector<std::string> out(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) out[i].resize(records[i].size());
  for (const auto& [block, indices] : ByBlock(records)) {
    std::uint32_t at = block * kBlock;
    auto length = static_cast<std::size_t>(std::min<std::uintmax_t>(kBlock, file.size() - at));
    std::string bytes = file.Read(at, length);
    for (std::size_t i : indices)
      Parts(records[i], at, length,
            [&](std::size_t in_record, std::size_t in_block, std::size_t n) {
              out[i].replace(in_record, n, bytes, in_block, n);
            });
  }
  return out;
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
  // Only the ranges the patch names are read from the reference, all before the first write.
  InPlaceFile ref(reference, false);
  CheckLdrFits(records, ref.size(), name, "the reference " + reference.string());
  InPlaceFile file(exe);
  CheckLdrFits(records, file.size(), name, exe.filename().string());
  std::vector<std::string> plain = ReadRanges(ref, records);
  WriteRanges(file, records, [&](std::size_t i) -> std::string_view { return plain[i]; });
}

void ApplyLdrTo(std::string& exe, std::string_view ldr, std::string_view name) {
  auto records = ParseLdr(ldr, name);
  CheckLdrFits(records, exe.size(), name, "eaw.exe");
  for (const auto& r : records)
    if (!r.empty()) exe.replace(r.start, r.size(), ldr.substr(r.data, r.size()));
}

}  // namespace kex
