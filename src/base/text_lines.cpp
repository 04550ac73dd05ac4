#include "base/text_lines.h"

#include <algorithm>

namespace kex {

namespace {

// Calls `line` with each line of `text` in order, as SplitLines splits them.
template <typename Line>
void ForEachLine(std::string_view text, Line&& line) {
  constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  size_t start = 0;
  while (start < text.size()) {
    // A plain scan: find_first_of asks memchr over the set once for every character.
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == text.size()) {
      line(text.substr(start));
      break;
    }
    line(text.substr(start, end - start));
    if (text[end] == '\n') {
      start = end + 1;
      continue;
    }
    // CRs right before an LF belong to that one line end (some tools write CR CR LF); a run of
    // CRs without one ends one line each.
    size_t next = std::min(text.find_first_not_of('\r', end), text.size());
    if (next < text.size() && text[next] == '\n') {
      start = next + 1;
    } else {
      for (size_t i = end + 1; i < next; ++i) line(std::string_view());
      start = next;
    }
  }
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  // Counted first, so the list is allocated once: growing it leaves freed blocks behind, and
  // every heap page first touched costs a page fault.
  size_t count = 0;
  ForEachLine(text, [&](std::string_view) { ++count; });
  std::vector<std::string> lines;
  lines.reserve(count);
  ForEachLine(text, [&](std::string_view l) { lines.emplace_back(l); });
  return lines;
}

std::string Join(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) text += separator;
    text += items[i];
  }
  return text;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::vector<std::string> ReadLines(const fs::path& path) { return SplitLines(ReadTextFile(path)); }

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  WriteFileAtomic(path, JoinLines(lines));
}

std::string ReadFirstLine(const fs::path& path) {
  auto lines = ReadLines(path);
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace kex
