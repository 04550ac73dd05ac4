#pragma once
// The main window's size, place, tab and splitter, kept between runs in a small file of the KEX
// directory (the selector writes nothing outside the game and KEX directories). A window saved on
// a larger screen comes back whole on the one it meets.
#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

#include "base/fsio.h"

namespace kex::ui {

/// The file in the KEX directory that keeps the window's layout.
inline constexpr const char* kWindowStateFile = "KEXSelectorWindow.ini";

struct WindowState {
  QRect geometry;  // the client area, as QWidget::geometry() gives it
  bool maximised = false;
  int tab = 0;
  QList<int> splitter;  // widths of the splitter's parts, left to right
};

/// The state saved in `file`; nothing when there is none or it cannot be read.
std::optional<WindowState> ReadWindowState(const fs::path& file);
/// Keeps `state` in `file`; false when it cannot be written (the next run then opens as new).
bool WriteWindowState(const fs::path& file, const WindowState& state);
/// Whether a load that writes over a loaded folder's files or bytes asks first, as `file` keeps
/// it: true unless the player chose "Do not ask again" (also when the file is missing, damaged or
/// a link, which is never followed).
bool ReadAskBeforeWritingOver(const fs::path& file);
/// Keeps that choice in `file` beside the layout; false when it cannot be written.
bool WriteAskBeforeWritingOver(const fs::path& file, bool ask);
/// `saved` moved and shrunk to lie whole in `free` (a screen's free area), no smaller than
/// `smallest`; `frame` is room for the title bar and borders around the client area.
QRect FitOnScreen(const QRect& saved, const QRect& free, const QSize& smallest, const QSize& frame);

}  // namespace kex::ui
