#include "base/records.h"

#include <cctype>

#include "base/text_lines.h"

namespace kex {

std::vector<FolderKind> ParseKexIni(const std::vector<std::string>& lines) {
  std::vector<FolderKind> kinds;
  for (const auto& line : lines) {
    if (kinds.size() == 256) break;
    if (line.empty()) continue;
    FolderKind kind;
    auto colon = line.find(':');
    kind.description = colon == std::string::npos ? std::string() : line.substr(0, colon);
    kind.code = line.back();
    kinds.push_back(std::move(kind));
  }
  return kinds;
}

long LeadingNumber(const std::string& text) {
  long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    // Stops growing before it overflows; long has 32 bits on Windows.
    if (value < 100000000L) value = value * 10 + (c - '0');
  }
  return value;
}

std::string BuildFoldersLoaded(const LoadedRecord& record) {
  static const char kWorldLetters[] = {'I', 'S', 'W', 'D'};
  std::string text;
  for (const auto& name : record.folders) text += name + "\r\n";
  for (const auto& name : record.skins) text += name + "\r\n";
  for (const auto& line : record.slots) text += line + "\r\n";
  if (LeadingNumber(record.world_text) > 0) {
    text += record.world_text;
    int option = record.world_option;
    if (option >= 0 && option < 4) {
      char letter = kWorldLetters[option];
      if (record.world_text.back() != letter) text += letter;
    }
  }
  text += "\r\n";  // the line end of the printed text
  if (record.ei) text += "EI\r\n";
  return text;
}

RestoredRecord ParseFoldersLoaded(const std::vector<std::string>& lines) {
  RestoredRecord out;
  for (const auto& line : lines) {
    if (line == "EI") {
      out.ei = true;
      continue;
    }
    if (line.empty()) continue;
    out.names.push_back(line);
    if (std::isdigit(static_cast<unsigned char>(line[0])) && LeadingNumber(line) > 0) {
      out.world_line = line;
      switch (line.back()) {
        case 'I':
          out.world_option = 0;
          break;
        case 'S':
          out.world_option = 1;
          break;
        case 'W':
          out.world_option = 2;
          break;
        case 'D':
          out.world_option = 3;
          break;
        default:
          break;
      }
    }
  }
  return out;
}

fs::path RecordPath(const fs::path& dir, const char* name) { return ResolveCi(dir, name); }

std::vector<std::string> ReadContents(const fs::path& folder) {
  auto path = FindCi(folder, kContentsFile);
  if (!path || !IsFile(*path)) return {};
  return ReadLines(*path);
}

}  // namespace kex
