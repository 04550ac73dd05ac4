#pragma once
// Text files of the game and the selector: byte strings in cp1252, lines ending in CR LF
// (a lone LF is accepted when reading).
#include <string>
#include <string_view>
#include <vector>

#include "base/fsio.h"

namespace kex {

/// Splits text into lines at CR LF or LF. A last line without an ending counts; an ending at
/// the very end does not add an empty line.
std::vector<std::string> SplitLines(std::string_view text);
/// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
/// Reads the lines of a text file. Throws FileError.
std::vector<std::string> ReadLines(const fs::path& path);
/// Writes the lines (each with CR LF) atomically. Throws FileError.
void WriteLines(const fs::path& path, const std::vector<std::string>& lines);
/// The first line of a text file, or "" when it is empty. Throws FileError.
std::string ReadFirstLine(const fs::path& path);

}  // namespace kex
