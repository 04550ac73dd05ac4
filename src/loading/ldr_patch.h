#pragma once
// .LDR byte patches for eaw.exe: records of a 3-byte start offset, a 3-byte end offset (both
// little-endian, end inclusive) and end - start + 1 data bytes, one after another, no header.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/fsio.h"

namespace kex {

struct LdrRecord {
  std::uint32_t start = 0;  // first offset of eaw.exe to replace
  std::uint32_t end = 0;    // last offset, inclusive
  std::size_t data = 0;     // where the record's data bytes begin in the .LDR file
  /// A record whose end is below its start writes nothing.
  bool empty() const { return end < start; }
  std::size_t size() const { return empty() ? 0 : end - start + 1; }
};

/// Decodes the records of a .LDR file. Throws Refused naming `name` when a record reaches past
/// the end of the file (a truncated header or data).
std::vector<LdrRecord> ParseLdr(std::string_view bytes, std::string_view name);

/// Throws Refused naming `name` when a record reaches past `target_size` bytes.
void CheckLdrFits(const std::vector<LdrRecord>& records, std::uintmax_t target_size,
                  std::string_view name, std::string_view target);

/// Writes each record's data into `exe` in place. The .LDR file is read and every record checked
/// against its own length and the length of `exe` before the first byte is written; when a check
/// fails, Refused names the .LDR file and `exe` is unchanged. Throws FileError on I/O failure.
void ApplyLdr(const fs::path& exe, const fs::path& ldr);

/// Writes each record's data of the .LDR bytes `ldr` into the program bytes `exe`. Throws Refused
/// naming `name`, with `exe` unchanged, when a record does not fit.
void ApplyLdrTo(std::string& exe, std::string_view ldr, std::string_view name);

/// The error for a patch that cannot be taken out because the reference program is missing.
FileError MissingReference(const std::string& ldr_name, const fs::path& reference);

/// Takes a patch out again: copies every range the .LDR file names from `reference` back into
/// `exe`. All ranges are checked against both programs and read from `reference` (only those
/// ranges) before the first byte is written. Throws Refused or FileError; `exe` is then unchanged.
void RevertLdr(const fs::path& exe, const fs::path& reference, const fs::path& ldr);

}  // namespace kex
