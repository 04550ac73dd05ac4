#pragma once
// Text files of the game and the selector: byte strings in cp1252, lines ending in CR LF.
// Reading is lenient, because players edit these files with any editor: LF, a lone CR and CR
// CR LF end a line too, and a UTF-8 byte-order mark is skipped.
#include <string>
#include <string_view>
#include <vector>

#include "base/fsio.h"

namespace kex {

/// Splits text into lines. A line ends at LF, at CR LF, at any run of CRs followed by LF (CR CR
/// LF is one line end, not an empty line) and at a lone CR. A UTF-8 byte-order mark at the start
/// is skipped. A last line without an ending counts; an ending at the very end does not add an
/// empty line.
std::vector<std::string> SplitLines(std::string_view text);
/// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
/// The items with `separator` between them.
std::string Join(const std::vector<std::string>& items, std::string_view separator);
/// Reads the lines of a text file as SplitLines splits them. Throws FileError.
std::vector<std::string> ReadLines(const fs::path& path);
/// Writes the lines (each with CR LF) atomically. Throws FileError.
void WriteLines(const fs::path& path, const std::vector<std::string>& lines);
/// The first line of a text file, or "" when it is empty. Throws FileError.
std::string ReadFirstLine(const fs::path& path);

}  // namespace kex
