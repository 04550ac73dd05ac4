/*
 * Reads plane folder names and .kex aircraft files. Slot numbers come from the digits after "P-",
 * and file lookups run a PatternList over one folder listing. A .kex is either summarised
 * leniently for the grid (WholeNumber) or parsed strictly into record bytes for a switch
 * (StrictNumber).
 */
#include "slots/kex_file.h"

#include <cctype>

#include "base/errors.h"
#include "base/names.h"

namespace kex {
namespace {

// Once a value reaches this it stays here, so long digit runs cannot overflow, and the result lies
// far outside the slot range.
constexpr long kSaturated = 1000000;

// A whole number from digits alone; nothing for anything else.
std::optional<long> StrictNumber(std::string_view text) {
  text = Trim(text);
  // Six digits at most, so a longer line is refused, even one padded with zeros.
  if (text.empty() || text.size() > 6) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

bool IsPlaneFolderName(std::string_view name) { return name.substr(0, 2) == "P-"; }

long WholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = value < kSaturated ? value * 10 + (text[i] - '0') : kSaturated;
  return negative ? -value : value;
}

long PlaneFolderSlot(std::string_view folder_name) {
  if (folder_name.size() <= 2) return 0;
  std::string_view rest = folder_name.substr(2);
  // Only digits count here: "P--5" is no slot -5.
  if (Trim(rest).substr(0, 1) == "-") return 0;
  return WholeNumber(rest);
}

std::optional<fs::path> FirstMatch(const fs::path& folder, std::string_view pattern) {
  return FirstMatch(folder, ListFiles(folder), pattern);
}

std::optional<fs::path> OnlyMatch(const fs::path& folder, std::string_view pattern) {
  return OnlyMatch(folder, ListFiles(folder), pattern);
}

std::optional<fs::path> FirstMatch(const fs::path& folder, const std::vector<std::string>& files,
                                   std::string_view pattern) {
  PatternList patterns(pattern);
  for (const auto& name : files)
    if (patterns.Matches(name)) return folder / name;
  return std::nullopt;
}

std::optional<fs::path> OnlyMatch(const fs::path& folder, const std::vector<std::string>& files,
                                  std::string_view pattern) {
  PatternList patterns(pattern);
  std::optional<fs::path> found;
  for (const auto& name : files) {
    if (!patterns.Matches(name)) continue;
    // A second match gives nothing, so list order never settles an ambiguous pattern.
    if (found) return std::nullopt;
    found = folder / name;
  }
  return found;
}

KexSummary SummariseKex(const std::vector<std::string>& lines) {
  KexSummary summary;
  if (!lines.empty()) summary.aircraft = lines[0];
  // Each of the four lines is masked to its low byte, so a negative or oversized cell still gives
  // a character; a short file ends the code early.
  for (int value = kRowFileCode; value < kRowFileCode + 4; ++value) {
    if (static_cast<std::size_t>(value) >= lines.size()) break;
    summary.file_code += static_cast<char>(WholeNumber(lines[value]) & 0xFF);
  }
  return summary;
}

std::string KexRecord::FileCode() const {
  std::string code;
  // Line v of the file lands in bytes[v - 1] (see ParseKex), so this reads the same four values
  // that SummariseKex reads from the lines.
  for (int i = 0; i < 4; ++i) code += static_cast<char>(bytes[kRowFileCode - 1 + i]);
  return code;
}

KexRecord ParseKex(const std::vector<std::string>& lines, const fs::path& file) {
  if (lines.size() < static_cast<std::size_t>(kKexLines))
    throw Refused("The aircraft file \"" + file.string() + "\" holds " +
                  std::to_string(lines.size()) + " lines; it needs " + std::to_string(kKexLines) +
                  " (the name and the 168 record bytes).");
  KexRecord record;
  record.aircraft = std::string(Trim(lines[0]));
  for (int value = 2; value <= kRecordBytes; ++value) {
    std::optional<long> number = StrictNumber(lines[value]);
    if (!number || *number > 255)
      throw Refused("The aircraft file \"" + file.string() + "\" has \"" + lines[value] +
                    "\" on line " + std::to_string(value + 1) +
                    ", which is no byte value from 0 to 255.");
    record.bytes[value - 1] = static_cast<std::uint8_t>(*number);
  }
  return record;
}

}  // namespace kex
