#pragma once
// What the window tests share: finding and clicking widgets by name, opening the main window
// from the locator, and reading files back.
#include <QAbstractItemModel>
#include <QDir>
#include <QFileSystemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/fsio.h"
#include "demo/demo.h"
#include "session/startup.h"
#include "ui/form2.h"
#include "ui/kex_form.h"
#include "ui/messages.h"
#include "ui/text_codec.h"

namespace kex::ui {

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The widget named `name` under `root`; the test program stops when there is none.
template <typename W = QWidget>
W* Find(QWidget* root, const char* name) {
  W* w = root->findChild<W*>(QString::fromUtf8(name));
  if (!w) qFatal("no widget named %s", name);
  return w;
}

inline void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

/// A message the window showed.
struct Shown {
  MessageKind kind;
  QString text;
};

/// Chooses the library `kex` in the locator and clicks its OK: the main window, shown, or
/// nullptr.
inline KEXForm* OpenMain(Form2& locator, const fs::path& kex) {
  auto* tree = Find<QTreeView>(&locator, "Dir1");
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  tree->setCurrentIndex(model->index(PathToQt(kex)));
  Click(Find(&locator, "Command1"));
  KEXForm* form = locator.kex_form();
  if (form && !QTest::qWaitForWindowExposed(form)) return nullptr;
  return form;
}

/// Makes the demo game and library in `tmp` and sets `eaw` and `kex` to them.
inline void MakeDemoIn(const QTemporaryDir& tmp, fs::path& eaw, fs::path& kex) {
  const fs::path root = PathFromQt(tmp.path());
  demo::MakeDemo(root);
  eaw = root / "EAW";
  kex = root / "KEX";
}

/// A demo game and library in a temporary folder with the locator on them, as a first start
/// finds them; what the window says in message boxes is kept. One per test function.
struct DemoWindow {
  QTemporaryDir tmp;
  fs::path eaw, kex;
  std::vector<QString> messages;
  std::unique_ptr<Form2> locator;

  DemoWindow() {
    MakeDemoIn(tmp, eaw, kex);
    SetMessageSink(
        [this](MessageKind, const QString&, const QString& text) { messages.push_back(text); });
    locator = std::make_unique<Form2>();
    locator->Form_Load(PathToQt(eaw));  // no LastKEXDir yet: the locator waits for the library
  }
  ~DemoWindow() {
    locator.reset();
    SetMessageSink({});
  }
  /// The main window on the demo library, shown; nullptr when it did not open.
  KEXForm* Open() { return OpenMain(*locator, kex); }
};

/// Whether LastKEXDir in `eaw` holds one line, as the program writes it, naming `library`.
inline bool RecordsLastLibrary(const fs::path& eaw, const fs::path& library) {
  const std::string text = ReadAll(eaw / "LastKEXDir");
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) return false;
  return SameDirectory(LastLibrary(eaw, text.substr(0, text.size() - 2)), library);
}

/// The folder grid Unigrid of the main window.
inline QTableView* FolderGridOf(KEXForm* form) { return Find<QTableView>(form, "Unigrid"); }

/// The folder grid's row named `name`; invalid when there is none.
inline QModelIndex RowOf(KEXForm* form, const QString& name) {
  QAbstractItemModel* model = FolderGridOf(form)->model();
  for (int r = 0; r < model->rowCount(); ++r)
    if (model->index(r, 1).data().toString() == name) return model->index(r, 1);
  return {};
}

/// Clicks the folder grid's row named `name`; false when there is none.
inline bool ClickRow(KEXForm* form, const QString& name) {
  QModelIndex index = RowOf(form, name);
  if (!index.isValid()) return false;
  QTableView* grid = FolderGridOf(form);
  grid->scrollTo(index);  // as the player scrolls to a row below the grid's height
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
  return true;
}

/// Whether two path texts name the same path, whichever separators each uses.
inline bool SamePathText(const QString& a, const QString& b) {
  return QDir::cleanPath(QDir::fromNativeSeparators(a)) ==
         QDir::cleanPath(QDir::fromNativeSeparators(b));
}

/// A caption as the player reads it: without the marks of its Alt shortcut.
inline QString Unmarked(QString caption) {
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return caption;
}

/// The tab page of the main window's SSTab1 captioned `caption`, made the current one.
inline QWidget* ShowTab(KEXForm* form, const QString& caption) {
  auto* tabs = Find<QTabWidget>(form, "SSTab1");
  for (int t = 0; t < tabs->count(); ++t) {
    if (Unmarked(tabs->tabText(t)) != caption) continue;
    tabs->setCurrentIndex(t);
    return tabs->widget(t);
  }
  qFatal("no tab captioned %s", qPrintable(caption));
  return nullptr;
}

/// Whether the folder named `name` is loaded, as the session holds it.
inline bool Loaded(KEXForm* form, const QString& name) {
  auto row = form->selector().Unigrid().FindRow(FromQt(name));
  return row && form->selector().Unigrid().rows()[*row - 1].loaded;
}

}  // namespace kex::ui
