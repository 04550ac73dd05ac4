#pragma once
// A whole text file in a text box (the eaw.ini editor Text14; the Magic Number log Text11 too):
// the box holds the file's lines with CR LF between them, and a save writes back exactly what
// the box shows. A box that was not changed gives the file back byte for byte, whatever its
// line ends, so opening and saving never grows or rewrites a file.
#include <string>
#include <string_view>

#include "base/fsio.h"

namespace kex {

/// The text a box shows for `file`: its lines (as SplitLines reads them) with CR LF between
/// them and none after the last, so that a final line end adds no empty line to the box.
std::string TextForEditor(std::string_view file);

/// The bytes that `text` (a box's text: lines with CR LF or LF between them) saves as, where
/// the file held `file` so far: `file` itself when it already shows as `text`; otherwise the
/// lines of `text`, each ended with CR LF except the last, which is ended only when `file`
/// was empty or ended its own last line.
std::string FileFromEditor(std::string_view text, std::string_view file);

/// Saves `text` as FileFromEditor makes it to `path`, atomically, unless `path` holds those
/// bytes already: then nothing is written. Returns whether it wrote. Throws FileError.
bool SaveEditorText(const fs::path& path, std::string_view text);

}  // namespace kex
