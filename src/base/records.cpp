/*
 * Reads and writes the selector's record files: kex.ini becomes a list of folder kinds,
 * FoldersLoaded.txt is built from a LoadedRecord and read back into a RestoredRecord, the
 * switched-slots file is written or removed, and contents.txt is read. BuildFoldersLoaded and
 * ParseFoldersLoaded share IsWorldLineForm and the I, S, W, D letter table, so the world line one
 * writes is the line the other picks out. A folder name of the same form is told apart only by the
 * grid's folder names passed to the parser.
 */
#include "base/records.h"

#include <cctype>

#include "base/text_lines.h"

namespace kex {

namespace {

constexpr char kWorldLetters[] = {'I', 'S', 'W', 'D'};

// Option7's index for a season letter, -1 for any other character.
int WorldOption(char letter) {
  for (int i = 0; i < 4; ++i)
    if (kWorldLetters[i] == letter) return i;
  return -1;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::vector<FolderKind> ParseKexIni(const std::vector<std::string>& lines) {
  std::vector<FolderKind> kinds;
  for (const auto& line : lines) {
    // Counting stops at 256 kinds, so a longer file keeps its first 256 non-blank lines.
    if (kinds.size() == 256) break;
    auto last = line.find_last_not_of(" \t");
    if (last == std::string::npos) continue;
    FolderKind kind;
    auto colon = line.find(':');
    // "Pilots: P " gives description "Pilots" and code 'P', since `last` skips the trailing blank;
    // a line without ':' keeps an empty description but still gets a code.
    kind.description = colon == std::string::npos ? std::string() : line.substr(0, colon);
    kind.code = line[last];
    kinds.push_back(std::move(kind));
  }
  return kinds;
}

long LeadingNumber(const std::string& text) {
  long value = 0;
  // Only the leading run of digits counts: "42abc" gives 42 and "abc" gives 0. Digits stop being
  // added once the value reaches 100000000, so "1234567890" gives 123456789 and the result stays
  // below 10^9.
  for (char c : text) {
    if (!IsDigit(c)) break;
    // Stops growing before it overflows; long has 32 bits on Windows.
    if (value < 100000000L) value = value * 10 + (c - '0');
  }
  return value;
}

bool IsWorldLineForm(const std::string& text) {
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  // Rejects a number whose digits are all zeros: "007W" passes, since a non-zero digit comes
  // before the letter, while "00W" fails.
  if (digits == 0 || text.find_first_not_of('0') >= digits) return false;
  // "12" and "12S" pass; "12X" and "12SS" fail.
  return digits == text.size() || (digits + 1 == text.size() && WorldOption(text.back()) >= 0);
}

std::string BuildFoldersLoaded(const LoadedRecord& record) {
  std::string text;
  for (const auto& name : record.folders) text += name + "\r\n";
  for (const auto& name : record.skins) text += name + "\r\n";
  for (const auto& line : record.slots) text += line + "\r\n";
  if (IsWorldLineForm(record.world_text)) {
    std::string world = record.world_text;
    int option = record.world_option;
    // One letter only: a number pasted with another season than Option7 now shows keeps
    // Option7's, which is the player's latest choice.
    if (option >= 0 && option < 4) {
      // A trailing season letter is dropped before Option7's is added: "45I" with option 2 becomes
      // "45W"; an option outside 0 to 3 leaves the text as typed.
      if (!IsDigit(world.back())) world.pop_back();
      world += kWorldLetters[option];
    }
    text += world;
  }
  text += "\r\n";  // the line end of the printed text
  if (record.ei) text += "EI\r\n";
  return text;
}

RestoredRecord ParseFoldersLoaded(const std::vector<std::string>& lines,
                                  const std::vector<std::string>& folder_names) {
  RestoredRecord out;
  for (const auto& line : lines) {
    // Checked before the empty-line skip, and "EI" never joins `names`.
    if (line == "EI") {
      out.ei = true;
      continue;
    }
    if (line.empty()) continue;
    // The world line is added to `names` as well, before it is recognised.
    out.names.push_back(line);
    if (!IsWorldLineForm(line)) continue;
    bool is_folder = false;
    // Exact, case-sensitive comparison: with a grid folder "42", the line "42" stays a folder and
    // is not the world line.
    for (const auto& name : folder_names) is_folder = is_folder || name == line;
    if (is_folder) continue;
    out.world_line = line;
    // A later world line replaces an earlier one; a line ending in a digit gives option -1.
    out.world_option = WorldOption(line.back());
  }
  return out;
}

fs::path RecordPath(const fs::path& dir, const char* name) { return ResolveCi(dir, name); }

void SaveSlotsElsewhere(const fs::path& kex_dir, const std::vector<std::string>& lines) {
  fs::path path = ResolveCi(kex_dir, kSlotsElsewhereFile);
  if (lines.empty())
    RemoveIfPresent(path);
  else
    WriteFileIfChanged(path, JoinLines(lines));
}

std::vector<std::string> ReadContents(const fs::path& folder) {
  auto path = FindFileCi(folder, kContentsFile);
  if (!path) return {};
  return ReadLines(*path);
}

std::vector<std::string> ReadContents(const FolderListing& folder) {
  auto path = folder.FindFile(kContentsFile);
  if (!path) return {};
  return ReadLines(*path);
}

}  // namespace kex
