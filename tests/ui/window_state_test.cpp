// The window opens as the player left it: size, place, tab and splitter, kept in the KEX
// directory, and whole on a screen smaller than the one it was left on.
#include "ui/window_state.h"

#include <QScreen>
#include <QSplitter>
#include <QTabWidget>

#include "window_test_support.h"

namespace kex::ui {

class WindowStateTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void FitOnScreenKeepsTheWindowWholeOnTheScreen_data();
  void FitOnScreenKeepsTheWindowWholeOnTheScreen();
  void TheNextRunOpensAsThePlayerLeftIt();
  void ADamagedFileOpensTheWindowAsNew();
};

void WindowStateTest::FitOnScreenKeepsTheWindowWholeOnTheScreen_data() {
  QTest::addColumn<QRect>("saved");
  QTest::addColumn<QRect>("free");
  QTest::addColumn<QRect>("expected");
  const QRect laptop(0, 0, 1280, 760);
  QTest::newRow("fits as it was") << QRect(100, 45, 1100, 700) << laptop
                                  << QRect(100, 45, 1100, 700);
  QTest::newRow("left on a wide screen's right half")
      << QRect(1900, 300, 1400, 900) << laptop << QRect(8, 40, 1264, 712);
  QTest::newRow("dragged above and left of the screen")
      << QRect(-500, -200, 1100, 700) << laptop << QRect(8, 40, 1100, 700);
  QTest::newRow("smaller than the window may be")
      << QRect(10, 50, 300, 200) << laptop << QRect(10, 50, 1024, 660);
  QTest::newRow("a second screen to the right")
      << QRect(1500, 100, 1200, 700) << QRect(1280, 0, 1920, 1040) << QRect(1500, 100, 1200, 700);
}

void WindowStateTest::FitOnScreenKeepsTheWindowWholeOnTheScreen() {
  QFETCH(QRect, saved);
  QFETCH(QRect, free);
  QFETCH(QRect, expected);
  QCOMPARE(FitOnScreen(saved, free, QSize(1024, 660), QSize(16, 48)), expected);
}

void WindowStateTest::TheNextRunOpensAsThePlayerLeftIt() {
  QTemporaryDir tmp;
  fs::path eaw, kex;
  MakeDemoIn(tmp, eaw, kex);
  SetMessageSink([](MessageKind, const QString&, const QString&) {});
  QRect geometry;
  QList<int> widths;
  {
    Form2 locator;
    locator.Form_Load(PathToQt(eaw));
    KEXForm* form = OpenMain(locator, kex);
    QVERIFY(form);
    QVERIFY(!fs::exists(kex / kWindowStateFile));  // a first run opens as new
    Click(Find(form, "Option10_1"));
    ShowTab(form, QStringLiteral("Autoscripts and Convoys"));
    form->setGeometry(60, 70, 1100, 720);
    auto* splitter = Find<QSplitter>(form, "BodySplitter");
    splitter->setSizes({360, 740});
    QApplication::processEvents();
    geometry = form->geometry();
    widths = splitter->sizes();
    form->SaveLayout();
  }
  QVERIFY(fs::exists(kex / kWindowStateFile));
  QVERIFY(!fs::exists(eaw / kWindowStateFile));

  Form2 locator;
  QVERIFY(locator.Form_Load(PathToQt(eaw)));  // the last run's library
  QVERIFY(locator.Command1_Click());
  KEXForm* form = locator.kex_form();
  QVERIFY(form && QTest::qWaitForWindowExposed(form));
  // As it was, within the screen the test runs on.
  QCOMPARE(form->geometry(), FitOnScreen(geometry, form->screen()->availableGeometry(),
                                         form->minimumSize(), QSize(16, 48)));
  auto* tabs = Find<QTabWidget>(form, "SSTab1");
  QCOMPARE(Unmarked(tabs->tabText(tabs->currentIndex())),
           QStringLiteral("Autoscripts and Convoys"));
  QCOMPARE(Find<QSplitter>(form, "BodySplitter")->sizes().front(), widths.front());
}

void WindowStateTest::ADamagedFileOpensTheWindowAsNew() {
  QTemporaryDir tmp;
  const fs::path file = PathFromQt(tmp.path()) / kWindowStateFile;
  for (const char* text : {"", "[MainWindow]\ngeometry=oops\n", "\xEF\xBB\xBF\r\r\x01\x02",
                           "[MainWindow]\r\ngeometry=@Rect(0 0 -5 -5)\r\n"}) {
    WriteFileAtomic(file, text);
    QVERIFY2(!ReadWindowState(file), text);
  }
  // A splitter line that cannot be read leaves the splitter as it is, the rest comes back.
  WriteFileAtomic(file, "[MainWindow]\ngeometry=@Rect(10 20 1100 700)\ntab=2\nsplitter=300, x\n");
  std::optional<WindowState> state = ReadWindowState(file);
  QVERIFY(state);
  QCOMPARE(state->geometry, QRect(10, 20, 1100, 700));
  QCOMPARE(state->tab, 2);
  QVERIFY(state->splitter.isEmpty());

  // A link in its place is left alone, and so is what it points at.
  const fs::path outside = PathFromQt(tmp.path()) / "elsewhere.ini";
  WriteFileAtomic(outside, "mine\n");
  fs::remove(file);
  std::error_code ec;
  fs::create_symlink(outside, file, ec);
  if (ec) QSKIP("no symbolic links here (Wine makes none)");
  QVERIFY(!WriteWindowState(file, {QRect(0, 0, 1100, 700), false, 0, {}}));
  QVERIFY(!WriteAskBeforeWritingOver(file, false));
  QVERIFY(fs::is_symlink(file));
  QCOMPARE(QByteArray::fromStdString(ReadAll(outside)), QByteArray("mine\n"));
  // Nor is a choice read through it: a load that writes over a loaded folder still asks.
  WriteFileAtomic(outside, "[Questions]\naskBeforeWritingOver=false\n");
  QVERIFY(ReadAskBeforeWritingOver(file));
}

}  // namespace kex::ui

QTEST_MAIN(kex::ui::WindowStateTest)
#include "window_state_test.moc"
