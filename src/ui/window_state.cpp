#include "ui/window_state.h"

#include <QSettings>
#include <QStringList>

#include "ui/text_codec.h"

namespace kex::ui {

std::optional<WindowState> ReadWindowState(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  QSettings ini(PathToQt(file), QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("MainWindow"));
  WindowState state;
  state.geometry = ini.value(QStringLiteral("geometry")).toRect();
  if (!state.geometry.isValid()) return std::nullopt;
  state.maximised = ini.value(QStringLiteral("maximised"), false).toBool();
  state.tab = ini.value(QStringLiteral("tab"), 0).toInt();
  for (const QString& part : ini.value(QStringLiteral("splitter")).toStringList()) {
    bool ok = false;
    const int width = part.toInt(&ok);
    if (!ok || width < 0) {
      state.splitter.clear();  // a damaged line: the splitter keeps its own widths
      break;
    }
    state.splitter << width;
  }
  return state;
}

bool WriteWindowState(const fs::path& file, const WindowState& state) {
  // A link is never followed: what it points at may lie outside the two directories.
  std::error_code ec;
  if (fs::is_symlink(file, ec)) return false;
  QSettings ini(PathToQt(file), QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("MainWindow"));
  ini.setValue(QStringLiteral("geometry"), state.geometry);
  ini.setValue(QStringLiteral("maximised"), state.maximised);
  ini.setValue(QStringLiteral("tab"), state.tab);
  QStringList widths;
  for (int width : state.splitter) widths << QString::number(width);
  ini.setValue(QStringLiteral("splitter"), widths);
  ini.endGroup();
  ini.sync();
  return ini.status() == QSettings::NoError;
}

namespace {

const QString kQuestions = QStringLiteral("Questions");
const QString kAskBeforeWritingOver = QStringLiteral("askBeforeWritingOver");

}  // namespace

bool ReadAskBeforeWritingOver(const fs::path& file) {
  // A link could hand the choice over to a file outside the two directories.
  std::error_code ec;
  if (fs::is_symlink(file, ec) || !fs::is_regular_file(file, ec)) return true;
  QSettings ini(PathToQt(file), QSettings::IniFormat);
  return ini.value(kQuestions + QLatin1Char('/') + kAskBeforeWritingOver, true).toBool();
}

bool WriteAskBeforeWritingOver(const fs::path& file, bool ask) {
  std::error_code ec;
  if (fs::is_symlink(file, ec)) return false;
  // The layout's lines stay: the settings file is read whole and written back with this one.
  QSettings ini(PathToQt(file), QSettings::IniFormat);
  ini.setValue(kQuestions + QLatin1Char('/') + kAskBeforeWritingOver, ask);
  ini.sync();
  return ini.status() == QSettings::NoError;
}

QRect FitOnScreen(const QRect& saved, const QRect& free, const QSize& smallest,
                  const QSize& frame) {
  const QSize room = (free.size() - frame).expandedTo(QSize(1, 1));
  const QSize size = saved.size().boundedTo(room).expandedTo(smallest);
  // The title bar above the client area stays on the screen, where the player can take it.
  const int top = free.top() + frame.height() - frame.width() / 2;
  const int left = free.left() + frame.width() / 2;
  const int right = free.right() - frame.width() / 2 - size.width() + 1;
  const int bottom = free.bottom() - frame.width() / 2 - size.height() + 1;
  QPoint at(qBound(left, saved.x(), qMax(left, right)), qBound(top, saved.y(), qMax(top, bottom)));
  return QRect(at, size);
}

}  // namespace kex::ui
