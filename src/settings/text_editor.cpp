#include "settings/text_editor.h"

#include <vector>

#include "base/text_lines.h"

namespace kex {
namespace {

bool EndsALine(std::string_view text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

}  // namespace

std::string TextForEditor(std::string_view file) { return Join(SplitLines(file), "\r\n"); }

std::string FileFromEditor(std::string_view text, std::string_view file) {
  // An untouched box keeps the file's own line ends, its last one or its lack of one.
  if (text == TextForEditor(file)) return std::string(file);
  std::vector<std::string> lines = SplitLines(text);
  // In the box a line end separates: one at the very end starts a last, empty line.
  if (EndsALine(text)) lines.emplace_back();
  std::string out = Join(lines, "\r\n");
  if (!lines.empty() && (file.empty() || EndsALine(file))) out += "\r\n";
  return out;
}

bool SaveEditorText(const fs::path& path, std::string_view text) {
  const std::string before = IsFile(path) ? ReadTextFile(path) : std::string();
  return WriteFileIfChanged(path, FileFromEditor(text, before));
}

}  // namespace kex
