// What the window says after a folder click, Enter on the grid or an Autoscript run, and the kind
// line under the folder grid.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "base/text_lines.h"
#include "ui/folder_panel.h"
#include "window_test_support.h"

namespace kex::ui {
namespace {

class StatusLineTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void AClickOrEnterSaysWhatItLoadedAndWhatTheKindRuleUnloaded();
  void AnAutoscriptRunSaysSoAndNamesTheLinesTheLibraryLacks();
  void KindLineFollowsThePointerAndTheKeysAndClearsOffTheGrid();
  void TheMagicNumberNamesTheFoldersLoadedByHandItLeavesOut();
  void AGameThatCannotBeStartedIsSaidWithWhy();

 private:
  KEXForm* Open() { return demo_->Open(); }

  std::unique_ptr<DemoWindow> demo_;
};

// Only the demo is built here, not the window, so that a slot can write files, such as an
// Autoscript, before calling Open.
void StatusLineTest::init() { demo_ = std::make_unique<DemoWindow>(); }

void StatusLineTest::cleanup() { demo_.reset(); }

// Each step must emit FolderPanel::Done exactly once. takeFirst empties the spy, so the count
// starts at zero again for the next step. The rows cover one A folder replacing another by click
// and by Enter, one C set swapped for another, and Enter on the loaded C-Set Two unloading it.
void StatusLineTest::AClickOrEnterSaysWhatItLoadedAndWhatTheKindRuleUnloaded() {
  KEXForm* form = Open();
  QVERIFY(form);
  QSignalSpy said(Find<FolderPanel>(form, "LoadFrame"), &FolderPanel::Done);
  struct Step {
    const char* row;
    bool enter;  // Enter on the row made current, else a click on it
    const char* said;
  };
  const Step steps[] = {
      {"A-Mustang pack", false, "Loaded A-Mustang pack"},
      {"A-Spitfire pack", false,
       "Loaded A-Spitfire pack; unloaded A-Mustang pack (one A folder at a time)"},
      {"A-Mustang pack", true,
       "Loaded A-Mustang pack; unloaded A-Spitfire pack (one A folder at a time)"},
      {"C-Set One", false, "Loaded C-Set One"},
      {"C-Set Two", false, "Loaded C-Set Two in place of C-Set One"},
      {"C-Set Two", true, "Unloaded C-Set Two"},
  };
  QTableView* grid = FolderGridOf(form);
  for (const Step& step : steps) {
    const QString row = QString::fromUtf8(step.row);
    if (step.enter) {
      grid->setFocus();
      grid->setCurrentIndex(RowOf(form, row));
      QTest::keyClick(grid, Qt::Key_Return);
    } else {
      QVERIFY2(ClickRow(form, row), step.row);
    }
    QCOMPARE(said.count(), 1);
    QCOMPARE(said.takeFirst().at(0).toString(), QString::fromUtf8(step.said));
  }
  QVERIFY(demo_->messages.empty());
}

// Of the Evening script's lines, only "A-Foo pack" and "F-Bar" are reported as missing. "An
// evening flight" is not reported, and A-Spitfire pack, the line present in the library, ends up
// loaded.
void StatusLineTest::AnAutoscriptRunSaysSoAndNamesTheLinesTheLibraryLacks() {
  WriteLines(demo_->kex / "Autoscripts" / "Evening",
             {"An evening flight", "A-Foo pack", "A-Spitfire pack", "F-Bar"});
  KEXForm* form = Open();
  QVERIFY(form);
  Click(Find(form, "Option10_1"));  // the Experts' Interface shows the Autoscripts
  auto* done_label = Find<QLabel>(form, "DoneLabel");
  QWidget* tab = ShowTab(form, QStringLiteral("Autoscripts and Convoys"));
  Click(Find(tab, "Option5_0"));  // every Autoscript, not only the GUP files
  auto* list = Find<QListWidget>(tab, "File10");
  struct Run {
    const char* script;
    const char* said;
    std::size_t messages;  // the run's own box naming what it skipped
  };
  const Run runs[] = {
      {"Evening", "Ran Autoscript Evening; not in the library: A-Foo pack, F-Bar", 1},
      {"Channel patrol", "Ran Autoscript Channel patrol", 0},
  };
  for (const Run& run : runs) {
    // The messages are cleared before each run, so the expected count, one box or none, belongs to
    // that run alone.
    demo_->messages.clear();
    const auto items = list->findItems(QString::fromUtf8(run.script), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items[0]).center());
    Click(Find(tab, "Command6"));
    // QTRY_COMPARE polls because the done label may change only after the click returns.
    QTRY_COMPARE(done_label->text(), QString::fromUtf8(run.said));
    QCOMPARE(demo_->messages.size(), run.messages);
  }
  QVERIFY(Loaded(form, QStringLiteral("A-Spitfire pack")));
}

// A-Mustang pack is loaded by a click before the Magic Number button is pressed. The single
// message that follows must name it.
void StatusLineTest::TheMagicNumberNamesTheFoldersLoadedByHandItLeavesOut() {
  KEXForm* form = Open();
  QVERIFY(form);
  QVERIFY(ClickRow(form, QStringLiteral("A-Mustang pack")));
  Click(Find(form, "Option10_1"));  // the Experts' Interface shows the Magic Number
  QWidget* tab = ShowTab(form, QStringLiteral("World Settings"));
  demo_->messages.clear();
  Click(Find(tab, "Command22"));
  QTRY_COMPARE(demo_->messages.size(), std::size_t(1));
  QVERIFY2(demo_->messages[0].contains(QStringLiteral("A-Mustang pack")),
           qPrintable(demo_->messages[0]));
}

// KEXSEL_LAUNCHER points at a file that is not in the demo's temporary directory. It is unset
// straight after the click, so it stays out of the other slots of this process. The message must
// name eaw.exe, and off Windows it must also name the launcher's path and the system's error text.
// A failed start must not minimise the window.
void StatusLineTest::AGameThatCannotBeStartedIsSaidWithWhy() {
  KEXForm* form = Open();
  QVERIFY(form);
  // Off Windows the game starts through a launcher that is not there; on Windows the demo's
  // eaw.exe is no program.
  const QByteArray missing = QDir(demo_->tmp.path()).filePath("no-such-launcher").toUtf8();
  qputenv("KEXSEL_LAUNCHER", missing);
  demo_->messages.clear();
  Click(Find(form, "Command5"));
  qunsetenv("KEXSEL_LAUNCHER");
  QTRY_COMPARE(demo_->messages.size(), std::size_t(1));
  // Which program, and why.
  const QString said = demo_->messages[0];
  QVERIFY2(said.contains(QStringLiteral("eaw.exe")), qPrintable(said));
#ifndef Q_OS_WIN
  QVERIFY2(said.contains(QString::fromUtf8(missing)) &&
               said.contains(QStringLiteral("No such file or directory")),
           qPrintable(said));
#endif
  QVERIFY(!form->isMinimized());
}

// The kind line follows the row under the pointer and empties once the pointer is over the tabs. A
// row made current by the keyboard sets it at once, with no polling.
void StatusLineTest::KindLineFollowsThePointerAndTheKeysAndClearsOffTheGrid() {
  KEXForm* form = Open();
  QVERIFY(form);
  QTableView* grid = FolderGridOf(form);
  auto* kind = Find<QLabel>(form, "Label6");
  QTest::mouseMove(grid->viewport(), grid->visualRect(RowOf(form, "C-Set One")).center());
  QTRY_COMPARE(kind->text(), QStringLiteral("Kind C: Complete Sets (one at a time)"));
  QTest::mouseMove(grid->viewport(), grid->visualRect(RowOf(form, "G-Cloud textures")).center());
  QTRY_COMPARE(kind->text(), QStringLiteral("Kind G: Graphics (several at once)"));

  auto* tabs = Find<QTabWidget>(form, "SSTab1");
  QTest::mouseMove(tabs, tabs->rect().center());
  QTRY_VERIFY(kind->text().isEmpty());

  grid->setFocus();
  grid->setCurrentIndex(RowOf(form, "A-Spitfire pack"));
  QCOMPARE(kind->text(), QStringLiteral("Kind A: Aircraft (one at a time)"));
}

}  // namespace
}  // namespace kex::ui

QTEST_MAIN(kex::ui::StatusLineTest)
#include "status_line_test.moc"
