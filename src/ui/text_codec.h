#pragma once
// Conversions at the UI's edge. The core holds text as cp1252 bytes and paths as the file
// system's bytes; Qt holds UTF-16.
#include <QString>
#include <string>

#include "base/fsio.h"

namespace kex::ui {

/// cp1252 bytes (file contents, captions of the core) to Qt text.
QString ToQt(const std::string& cp1252);
/// Qt text to cp1252 bytes; a character the code page lacks becomes '?'.
std::string FromQt(const QString& text);

/// A file or folder name, or a path held as text by the core, to Qt text (file-system encoding).
QString FsToQt(const std::string& name);
QString PathToQt(const fs::path& path);
fs::path PathFromQt(const QString& path);

/// Text with CR LF line ends (the core's) to a text box's, and back.
QString LinesToQt(const std::string& cp1252);
std::string LinesFromQt(const QString& text);

}  // namespace kex::ui
