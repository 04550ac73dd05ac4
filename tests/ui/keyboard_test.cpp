// The main window driven from the keyboard alone: Tab leaves grids and text boxes, Ctrl+Tab turns
// the tabs from anywhere, Space and Enter load the current row, every button and tab answers to
// an Alt shortcut of its own, and Esc closes the eaw.ini editor.
#include "ui/keyboard.h"

#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTabBar>

#include "window_test_support.h"

namespace kex::ui {

class KeyboardTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void MnemonicsTakeAWordsFirstFreeLetter_data();
  void MnemonicsTakeAWordsFirstFreeLetter();
  void EveryButtonAndTabShownHasAnAltShortcutOfItsOwn();
  void TabLeavesTheGridsAndTextBoxes();
  void CtrlTabTurnsTheEnabledTabsFromTheFolderGrid();
  void SpaceAndEnterLoadAndUnloadTheCurrentRow();
  void EscClosesTheIniEditor();

 private:
  std::unique_ptr<DemoWindow> demo_;
  KEXForm* form_ = nullptr;
};

// Each slot starts from a fresh demo window; it must be the active window, because the key clicks
// below go to whichever widget has focus.
void KeyboardTest::init() {
  demo_ = std::make_unique<DemoWindow>();
  form_ = demo_->Open();
  QVERIFY(form_);
  QApplication::setActiveWindow(form_);
  QVERIFY(QTest::qWaitForWindowActive(form_));
}

// The messages are copied out before demo_ is reset, since they live in it. Any message box shown
// during the slot fails the test, and the first box's text becomes the failure message.
void KeyboardTest::cleanup() {
  const std::vector<QString> said = demo_->messages;
  demo_.reset();
  QVERIFY2(said.empty(), said.empty() ? "" : qPrintable(said.front()));
}

// The taken column holds lowercase letters already used elsewhere. For example, in "New KEX
// Directory" the n is taken, so the K of the next word's start is marked. In "Save as" the S is
// free, because "Sa&ve" keeps its own v. In "100%" the digit 1 is marked.
void KeyboardTest::MnemonicsTakeAWordsFirstFreeLetter_data() {
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<QString>("taken");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("first letters") << QStringList{"Reset All", "Run", "New KEX Directory"}
                                 << QString("n")
                                 << QStringList{"&Reset All", "R&un", "New &KEX Directory"};
  QTest::newRow("one already marked keeps it")
      << QStringList{"Sa&ve", "Save as"} << QString() << QStringList{"Sa&ve", "&Save as"};
  QTest::newRow("no free letter, no mark")
      << QStringList{"OK", "KO"} << QString("ok") << QStringList{"OK", "KO"};
  QTest::newRow("punctuation is never marked")
      << QStringList{"OK! Set this one", "100%"} << QString("o")
      << QStringList{"OK! &Set this one", "&100%"};
}

void KeyboardTest::MnemonicsTakeAWordsFirstFreeLetter() {
  QFETCH(QStringList, captions);
  QFETCH(QString, taken);
  QFETCH(QStringList, expected);
  QCOMPARE(WithMnemonics(captions, taken), expected);
}

// Option10_1 enables every tab. The check runs once per tab, because which buttons are visible
// changes with the current tab. On each one, every tab caption and every visible captioned button
// must carry an '&'. No two of them may share a letter, compared in lowercase.
void KeyboardTest::EveryButtonAndTabShownHasAnAltShortcutOfItsOwn() {
  Click(Find(form_, "Option10_1"));  // every tab enabled
  auto* tabs = Find<QTabWidget>(form_, "SSTab1");
  for (int t = 0; t < tabs->count(); ++t) {
    tabs->setCurrentIndex(t);
    QApplication::processEvents();
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    for (auto* b : form_->findChildren<QPushButton*>())
      if (b->isVisibleTo(form_) && !b->text().isEmpty()) captions << b->text();
    QSet<QChar> letters;
    for (const QString& caption : captions) {
      const int at = caption.indexOf(QLatin1Char('&'));
      // This requires a character after the '&', so a caption ending in a bare '&' also fails.
      QVERIFY2(at >= 0 && at + 1 < caption.size(), qPrintable(caption));
      const QChar letter = caption[at + 1].toLower();
      // The failure names the current tab without its mark, then the caption whose letter clashed.
      QVERIFY2(!letters.contains(letter), qPrintable(Unmarked(tabs->tabText(t)) + ": " + caption));
      letters.insert(letter);
    }
  }
  // Alt and a tab's letter shows that tab.
  tabs->setCurrentIndex(0);
  // Alt plus the letter of the tab at index 2 is sent to the focused widget, or to the form when
  // nothing has focus. It must switch to that tab; toLatin1 gives the char that keyClick takes.
  const QString world = tabs->tabText(2);
  const QChar letter = world[world.indexOf(QLatin1Char('&')) + 1];
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form_,
                  letter.toLatin1(), Qt::AltModifier);
  QCOMPARE(tabs->currentIndex(), 2);
}

// Each stop is a grid or text box on a tab. It is focused as if reached by Tab, and the focus is
// confirmed to have landed there. After one more Tab, focus must be neither on the widget nor on
// any child of it, such as a cell editor inside a grid.
void KeyboardTest::TabLeavesTheGridsAndTextBoxes() {
  Click(Find(form_, "Option10_1"));
  struct Stop {
    const char* tab;
    const char* name;
  };
  const Stop stops[] = {{"General Settings", "Unigrid"},
                        {"General Settings", "G7"},
                        {"Autoscripts and Convoys", "Text2"},
                        {"Skins", "SK1"}};
  for (const Stop& stop : stops) {
    ShowTab(form_, QString::fromUtf8(stop.tab));
    QWidget* w = Find(form_, stop.name);
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() != w, stop.name);
    QVERIFY2(!w->isAncestorOf(QApplication::focusWidget()), stop.name);
  }
}

// Option10_0 turns off three tabs, index 2 among them. Ctrl+Tab from "Complete Sets" must skip
// them and land on "Planes and Skins", and Ctrl+Shift+Tab must come back. Two Ctrl+PageUp presses
// wrap round past the first tab to "Skins".
void KeyboardTest::CtrlTabTurnsTheEnabledTabsFromTheFolderGrid() {
  auto* tabs = Find<QTabWidget>(form_, "SSTab1");
  Click(Find(form_, "Option10_0"));  // the basic interface: three tabs are off
  QVERIFY(!tabs->isTabEnabled(2));
  ShowTab(form_, QStringLiteral("Complete Sets"));
  QWidget* grid = FolderGridOf(form_);
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(Unmarked(tabs->tabText(tabs->currentIndex())), QStringLiteral("Planes and Skins"));
  QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(Unmarked(tabs->tabText(tabs->currentIndex())), QStringLiteral("Complete Sets"));
  QTest::keyClick(grid, Qt::Key_PageUp, Qt::ControlModifier);
  QTest::keyClick(grid, Qt::Key_PageUp, Qt::ControlModifier);
  QCOMPARE(Unmarked(tabs->tabText(tabs->currentIndex())), QStringLiteral("Skins"));  // round
  QCOMPARE(QApplication::focusWidget(), grid);  // the keys turn tabs; they leave focus be
}

// On the current row, Space loads the folder and Enter then unloads it.
void KeyboardTest::SpaceAndEnterLoadAndUnloadTheCurrentRow() {
  QTableView* grid = FolderGridOf(form_);
  grid->setFocus();
  const QString name = QStringLiteral("G-Cloud textures");
  grid->setCurrentIndex(RowOf(form_, name));
  QVERIFY(!Loaded(form_, name));
  QTest::keyClick(grid, Qt::Key_Space);
  QVERIFY(Loaded(form_, name));
  QTest::keyClick(grid, Qt::Key_Return);
  QVERIFY(!Loaded(form_, name));
}

// Esc in the ini text box hides it, and Frame13 shows again in its place.
void KeyboardTest::EscClosesTheIniEditor() {
  ShowTab(form_, QStringLiteral("General Settings"));
  Click(Find(form_, "IniEdit"));
  QWidget* text = Find(form_, "Text14");
  QVERIFY(text->isVisible());
  text->setFocus();
  QTest::keyClick(text, Qt::Key_Escape);
  QVERIFY(!text->isVisible());
  QVERIFY(Find(form_, "Frame13")->isVisible());  // the key controls are back in its place
}

}  // namespace kex::ui

// The moc output is included here because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(kex::ui::KeyboardTest)
#include "keyboard_test.moc"
