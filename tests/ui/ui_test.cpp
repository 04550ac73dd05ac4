// The windows driven as a user would: widgets found by their control names, clicked, and the
// session's state and the game's files checked afterwards.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/errors.h"
#include "base/fsio.h"
#include "base/version.h"
#include "demo/demo.h"
#include "gamedata/online_editor.h"
#include "session/locator.h"
#include "session/startup.h"
#include "ui/airgrid.h"
#include "ui/form2.h"
#include "ui/kex_form.h"
#include "ui/long_work.h"
#include "ui/messages.h"
#include "ui/skins_tab.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"
#include "window_test_support.h"

namespace kex::ui {
namespace {

// A click as the window system queues it: delivered whenever events are processed next.
void PostClick(QWidget* w, QPoint pos) {
  // Maps the local point to screen coordinates because each QMouseEvent carries both. The press
  // and the release are posted rather than sent, so they wait in the event queue and arrive only
  // when some event loop next runs. That loop may be the nested one a long load keeps turning.
  QPointF global = w->mapToGlobal(QPointF(pos));
  // The press holds the left button both as the event's button and in the held-buttons set. The
  // release below names the left button but leaves the held set at NoButton, since nothing is held
  // once it is let go.
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, QPointF(pos), global,
                                                 Qt::LeftButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(pos), global,
                                                 Qt::LeftButton, Qt::NoButton, {}));
}

// Every caption shown in `root` has the room it needs: buttons, group titles, labels and column
// headers are not cut, wrapped labels get their lines, and no tab caption is shortened.
void CheckNothingCut(QWidget* root, const QString& where) {
  // findChildren walks every descendant, not only direct children. Hidden widgets are skipped: a
  // page of a tab not on show has no layout worth checking. `what` names the place, object name
  // and class, so a failure says which widget was cut.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QString what = where + QLatin1Char(' ') + w->objectName() + QLatin1Char(' ') +
                   w->metaObject()->className();
    // A captioned button must be as wide as its full size hint, not only its minimum, so an elided
    // or tightly packed caption fails. For height the minimum hint is enough.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (!b->text().isEmpty())
        QVERIFY2(
            b->width() >= b->sizeHint().width() && b->height() >= b->minimumSizeHint().height(),
            qPrintable(what + QLatin1Char(' ') + b->text()));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      // A group box's minimum width hint takes its title into account, so a box narrower than that
      // shows a shortened title.
      QVERIFY2(g->width() >= g->minimumSizeHint().width(), qPrintable(what + g->title()));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      // Labels with no text, such as picture holders, have nothing that could be cut.
      if (l->text().isEmpty()) continue;
      // A word-wrapping label can be any width, so its height is checked against the height its
      // text needs at the current width. A label that does not wrap must instead be as wide as its
      // minimum hint.
      if (l->wordWrap())
        QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(what + l->text()));
      else
        QVERIFY2(l->width() >= l->minimumSizeHint().width(), qPrintable(what + l->text()));
    } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
      // Each section that is shown and has a caption must be strictly wider than the caption's
      // advance. A section exactly as wide as its text counts as cut, which leaves room for the
      // header's padding.
      for (int i = 0; i < header->count(); ++i) {
        QString text = header->model()->headerData(i, header->orientation()).toString();
        if (!header->isSectionHidden(i) && !text.isEmpty())
          QVERIFY2(header->sectionSize(i) > header->fontMetrics().horizontalAdvance(text),
                   qPrintable(what + text));
      }
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
      // Every tab of the bar is checked, each one's rectangle strictly wider than its caption. A
      // tab the style has elided fails here.
      for (int i = 0; i < bar->count(); ++i)
        QVERIFY2(bar->tabRect(i).width() > bar->fontMetrics().horizontalAdvance(bar->tabText(i)),
                 qPrintable(what + bar->tabText(i)));
    }
  }
}

}  // namespace

// Qt Test runs each private slot below as a test, calling init before and cleanup after each one.
// Every test therefore starts from a fresh demo tree and a fresh locator window, with the message
// and question sinks recording into this object's vectors.
class UiTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void LocatorOkIsEnabledOnlyForAFolderWithLinkscreen();
  void RememberedKexDirectoryIsAcceptedAtOnceOrRefusedWithMessage();
  void Cp1252TextConvertsBothWays();
  void ClickOnWhiteRowLoadsAndClickOnGreenRowUnloads();
  void EnterKeyActsAsClickOnTheCurrentRow();
  void KindFilterHidesTheOtherRows();
  void FolderDescriptionFollowsPointerAndKeysAndClearsOffTheGrid();
  void FailingLoadShowsMessageAndTheProgramGoesOn();
  void SettingsCheckBoxRewritesEawIni();
  void TextEditorsSaveAnUnchangedFileAsItWas();
  void ExpertsInterfaceEnablesTabsAndSeasonsMirror();
  void AirgridYearOptionWritesPlanesDat();
  void ResetAllAsksWhatItWillDoAndOnlyOkResets();
  void NewKexDirectoryCancelOrTheSameLibraryKeepsTheSession();
  void NewKexDirectoryToAnotherLibraryAsksThenResetsAndStartsThere();
  void NewKexDirectoryWhoseResetFailsStaysOnTheOldLibrary();
  void MainWindowFitsAt1280x800WithoutOverlaps();
  void WindowOpensOnA1280x800ScreenAndCutsNoCaptionDownTo1024x700();
  void ClicksDuringALongLoadAreDroppedNotRunAfterwards();
  void WindowTitlesAreTheCaptionsAlone();
  void SkinsTabLoadsByDoubleClickAndPictureAndRefusesANameInUse();
  void SlotGridDoubleClickSwitchesThePickedSlotsAndHoverShowsDetails();
  void SlotGridShowsTheNewSetsAircraftUnderTheSameFolderNames();
  void DoubleClickRightAfterTheHoverSwitchesThePlane();
  void MisnChoiceGoesIntoTheMagicNumberOnTheClipboardAndFlyMinimises();
  void MusicSetClickSwitchesAndTheSmallPanelsTidyThemselves();
  void RefusedConvoySizeGivesTheBoxTheGamesValueBack();
  void PlanesTabSaysWhatToLoadUntilAPlaneSetIsLoaded();
  void AirgridHasColumnHeadingsAndClosesByButtonOrEsc();
  void MagicNumberBoxTakesTypingAndPastingAndSaysWhyAShapeIsWrong();
  void QuietActionsSayWhatTheyDidInTheStatusLine();

 private:
  // Chooses `dir` in the locator's folder tree as a user would.
  void ChooseFolder(const fs::path& dir);
  // Returns nullptr when the main window never gets exposed, and callers stop on QVERIFY(form). It
  // returns a null form as it is when OK did not open one.
  KEXForm* OpenMain();
  void ClickRow(KEXForm* form, const QString& name);
  // C-Set One, then F-Alternative FMs over its planes.dat: yes to the question that asks first.
  void LoadPlaneSet(KEXForm* form);

  // Owns the demo directory tree. It is reset last in cleanup, so the windows are gone before
  // their files are removed.
  std::unique_ptr<QTemporaryDir> tmp_;
  fs::path eaw_, kex_;
  // The locator window. The main window each test drives is reached through its kex_form().
  std::unique_ptr<Form2> form2_;
  // Every message text the program would have shown the player, in order. Titles and kinds are not
  // kept.
  std::vector<QString> messages_;
  // Every OK/Cancel question text asked, in order. A test can count them and read their wording.
  std::vector<QString> questions_;
  // Read at the moment each question is asked. A test sets it to true just before the click that
  // asks and puts it back afterwards.
  bool answer_ = false;  // the player's answer to every OK/Cancel question
};

// Both sinks are set before Form2 exists, so anything Form_Load reports already lands in
// messages_.
void UiTest::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tmp_->isValid());
  // Builds a demo game folder and library under the temporary directory and fills eaw_ and kex_
  // with their paths.
  MakeDemoIn(*tmp_, eaw_, kex_);
  messages_.clear();
  // Messages are only recorded, so a test goes on without anyone closing a box.
  SetMessageSink(
      [this](MessageKind, const QString&, const QString& text) { messages_.push_back(text); });
  questions_.clear();
  answer_ = false;
  // Each question is recorded and answered with answer_ as it stands at that moment, so false
  // means Cancel unless the test changed it.
  SetConfirmSink([this](const QString&, const QString& text) {
    questions_.push_back(text);
    return answer_;
  });
  form2_ = std::make_unique<Form2>();
  QVERIFY(!form2_->Form_Load(PathToQt(eaw_)));  // first run: no LastKEXDir, the locator waits
  form2_->show();
}

// The fault hook goes first, so nothing done while the windows close is failed on purpose. form2_
// is destroyed while the sinks still point at this object, so whatever it reports on the way out
// is still recorded. The sinks are then emptied, and the directory tree goes last.
void UiTest::cleanup() {
  SetFaultHook({});
  form2_.reset();
  SetConfirmSink({});
  SetMessageSink({});
  tmp_.reset();
}

// Looks the path up in the tree's file system model. An invalid index fails the test, but QVERIFY
// returns only from this helper and the caller goes on. Making the index current stands in for the
// user's click.
void UiTest::ChooseFolder(const fs::path& dir) {
  auto* tree = Find<QTreeView>(form2_.get(), "Dir1");
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  QModelIndex index = model->index(PathToQt(dir));
  QVERIFY(index.isValid());
  tree->setCurrentIndex(index);
}

// Picks the library folder and presses OK. kex_form() may stay null when OK is refused, and that
// null is passed on to the caller.
KEXForm* UiTest::OpenMain() {
  ChooseFolder(kex_);
  Click(Find(form2_.get(), "Command1"));
  KEXForm* form = form2_->kex_form();
  if (form && !QTest::qWaitForWindowExposed(form)) return nullptr;
  return form;
}

// Wraps the free ClickRow so a failure names the row. Like every QVERIFY in a helper, it returns
// only from the helper.
void UiTest::ClickRow(KEXForm* form, const QString& name) {
  QVERIFY2(ui::ClickRow(form, name), qPrintable(name));
}

// answer_ is true only around the second click, so only the question raised by loading
// F-Alternative FMs over C-Set One's planes.dat gets OK. It goes back to false so later questions
// are cancelled.
void UiTest::LoadPlaneSet(KEXForm* form) {
  ClickRow(form, QStringLiteral("C-Set One"));
  answer_ = true;
  ClickRow(form, QStringLiteral("F-Alternative FMs"));
  answer_ = false;
}

void UiTest::LocatorOkIsEnabledOnlyForAFolderWithLinkscreen() {
  auto* ok = Find<QPushButton>(form2_.get(), "Command1");
  // The caption is compared exactly, with the button still disabled before any folder is chosen.
  QCOMPARE(ok->text(), QStringLiteral("OK Launch the selector!"));
  QVERIFY(!ok->isEnabled());
  ChooseFolder(eaw_);  // no linkscreen there
  QVERIFY(!ok->isEnabled());
  ChooseFolder(kex_);
  QVERIFY(ok->isEnabled());
  QVERIFY(SamePathText(Find<QLabel>(form2_.get(), "Label1")->text(), PathToQt(kex_)));
  // With the EAW option chosen, a folder choice fills Label3 and leaves the KEX path in Label1 as
  // it was.
  Click(Find(form2_.get(), "Option1_1"));  // the EAW option: the KEX label stays
  ChooseFolder(kex_ / "C-Set One");
  QVERIFY(SamePathText(Find<QLabel>(form2_.get(), "Label3")->text(), PathToQt(kex_ / "C-Set One")));
  QVERIFY(SamePathText(Find<QLabel>(form2_.get(), "Label1")->text(), PathToQt(kex_)));
  ChooseFolder(eaw_);
  // Back on the KEX option, Savedata has no linkscreen, so OK goes disabled again.
  Click(Find(form2_.get(), "Option1_0"));
  ChooseFolder(eaw_ / "Savedata");
  QVERIFY(!ok->isEnabled());
  ChooseFolder(kex_);
  // OK on the library hides the locator, shows the main window and records the pair of folders as
  // the last library used.
  Click(ok);
  QVERIFY(form2_->kex_form());
  QVERIFY(form2_->kex_form()->isVisible());
  QVERIFY(!form2_->isVisible());
  QVERIFY(RecordsLastLibrary(eaw_, kex_));
}

// LastKEXDir is written in binary with a CRLF ending. Form_Load then reports a remembered library,
// and Command1_Click accepts it straight away without a message.
void UiTest::RememberedKexDirectoryIsAcceptedAtOnceOrRefusedWithMessage() {
  std::ofstream(eaw_ / "LastKEXDir", std::ios::binary) << kex_.string() << "\r\n";
  Form2 remembered;
  QVERIFY(remembered.Form_Load(PathToQt(eaw_)));
  QVERIFY(remembered.Command1_Click());
  QVERIFY(remembered.kex_form() && remembered.kex_form()->isVisible());
  QVERIFY(!remembered.isVisible());
  QVERIFY(messages_.empty());

  // Now the remembered folder has no linkscreen. The refusal must be the one message, because the
  // first half checked that the list was still empty.
  std::ofstream(eaw_ / "LastKEXDir", std::ios::binary) << (eaw_ / "Savedata").string() << "\r\n";
  Form2 stale;
  QVERIFY(stale.Form_Load(PathToQt(eaw_)));
  QVERIFY(!stale.Command1_Click());
  QCOMPARE(static_cast<int>(messages_.size()), 1);
  QVERIFY(messages_[0].contains("linkscreen"));
  // A refused library leaves the locator on screen and opens no main window.
  QVERIFY(stale.isVisible() && !stale.kex_form());
}

void UiTest::Cp1252TextConvertsBothWays() {
  const std::string bytes =
      "\x80 \x93"
      "Bf 109\x94 \xE9t\xE9 \x9F";
  // ToQt must turn the bytes into exactly the characters given below, and FromQt must turn those
  // back into the same bytes.
  QString text = ToQt(bytes);
  QCOMPARE(text, QString::fromUtf8("\u20AC \u201CBf 109\u201D \u00E9t\u00E9 \u0178"));
  QCOMPARE(FromQt(text), bytes);
  // A character the code page cannot hold comes out as a single "?".
  QCOMPARE(FromQt(QString::fromUtf8("\u4E2D")), std::string("?"));
  // A round trip through the line conversions keeps CRLF line ends and the final CRLF.
  QCOMPARE(LinesFromQt(LinesToQt("a\r\nb\r\n")), std::string("a\r\nb\r\n"));
}

// A loaded row shows the light green background and "S" in column 2. Its file appears in the game
// folder, and its name plus CRLF is written to FoldersLoaded.txt.
void UiTest::ClickOnWhiteRowLoadsAndClickOnGreenRowUnloads() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  ClickRow(form, "G-Cloud textures");
  QVERIFY(Loaded(form, "G-Cloud textures"));
  QCOMPARE(RowOf(form, "G-Cloud textures").data(Qt::BackgroundRole).value<QColor>(),
           QColor(192, 255, 192));
  QCOMPARE(RowOf(form, "G-Cloud textures").siblingAtColumn(2).data().toString(),
           QStringLiteral("S"));
  QVERIFY(fs::exists(eaw_ / "clouds.tpc"));
  QVERIFY(ReadAll(kex_ / "FoldersLoaded.txt").find("G-Cloud textures\r\n") != std::string::npos);

  // A second click on the same row unloads it: the background goes back to white, the file leaves
  // the game folder and the name leaves the record, all without any message.
  ClickRow(form, "G-Cloud textures");
  QVERIFY(!Loaded(form, "G-Cloud textures"));
  QCOMPARE(RowOf(form, "G-Cloud textures").data(Qt::BackgroundRole).value<QColor>(),
           QColor(255, 255, 255));
  QVERIFY(!fs::exists(eaw_ / "clouds.tpc"));
  QVERIFY(ReadAll(kex_ / "FoldersLoaded.txt").find("G-Cloud") == std::string::npos);
  QVERIFY(messages_.empty());
}

// Return loads the current row. The current index stays put, so Enter, the keypad key, then acts
// on the same row and unloads it.
void UiTest::EnterKeyActsAsClickOnTheCurrentRow() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  FolderGridOf(form)->setFocus();
  FolderGridOf(form)->setCurrentIndex(RowOf(form, "N-Engine sounds"));
  QTest::keyClick(FolderGridOf(form), Qt::Key_Return);
  QVERIFY(Loaded(form, "N-Engine sounds"));
  QVERIFY(fs::exists(eaw_ / "merlin.snd"));
  QTest::keyClick(FolderGridOf(form), Qt::Key_Enter);
  QVERIFY(!Loaded(form, "N-Engine sounds"));
}

void UiTest::KindFilterHidesTheOtherRows() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  auto* filter = Find<QComboBox>(form, "List3");
  // findText returns -1 when the entry is missing, so this check also fails then. It also requires
  // Graphics not to be one of the first two entries.
  int graphics = filter->findText("Graphics");
  QVERIFY(graphics >= 2);
  filter->setCurrentIndex(graphics);
  // setCurrentIndex alone emits currentIndexChanged but not activated, which Qt emits only for a
  // user's choice. The signal is emitted by hand so the filter's handler runs.
  Q_EMIT filter->activated(graphics);  // as a choice by the user
  QAbstractItemModel* model = FolderGridOf(form)->model();
  // Only the two graphics folders are left in the model. Once filtered, the header of column 1
  // reads as below.
  QCOMPARE(model->rowCount(), 2);
  QVERIFY(RowOf(form, "G-Cloud textures").isValid());
  QVERIFY(!RowOf(form, "A-Spitfire pack").isValid());
  QCOMPARE(model->headerData(1, Qt::Horizontal).toString(),
           QStringLiteral("Multiple selections are allowed!"));
  ClickRow(form, "G-Cockpit gauges");  // the view row maps to the right folder
  QVERIFY(Loaded(form, "G-Cockpit gauges"));
}

void UiTest::FolderDescriptionFollowsPointerAndKeysAndClearsOffTheGrid() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  QTableView* grid = FolderGridOf(form);
  auto* my_label = Find<QLabel>(form, "MyLabel");
  QModelIndex index = RowOf(form, "G-Cloud textures");
  QTest::mouseMove(grid->viewport(), grid->visualRect(index).center());
  // QTRY_VERIFY polls for up to five seconds by default, so a hover that is handled a little later
  // still passes.
  QTRY_VERIFY(my_label->text().contains("Softer clouds"));
  QVERIFY(!Find<QLabel>(form, "MyImage")->pixmap().isNull());

  // Down onto the description, to scroll a long one, keeps it; off onto the tabs clears it.
  QTest::mouseMove(my_label, my_label->rect().center());
  // Lets any pending hover handling run before checking that the description stayed.
  QApplication::processEvents();
  QVERIFY(my_label->text().contains("Softer clouds"));
  auto* tabs = Find<QTabWidget>(form, "SSTab1");
  QTest::mouseMove(tabs, tabs->rect().center());
  QTRY_VERIFY(my_label->text().isEmpty());

  // The arrow keys move the current row, and the description goes with it.
  grid->setFocus();
  grid->setCurrentIndex(RowOf(form, "G-Cloud textures"));
  // Down moves one row, from the cloud textures to the cockpit gauges row, and the label then
  // holds exactly that folder's description.
  QTest::keyClick(grid, Qt::Key_Down);
  QCOMPARE(grid->currentIndex().row(), RowOf(form, "G-Cockpit gauges").row());
  QCOMPARE(my_label->text(), QStringLiteral("Readable gauges for every cockpit."));
}

void UiTest::FailingLoadShowsMessageAndTheProgramGoesOn() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  // The hook fails only the copy of clouds.tpc, with a no-space error. Every other file operation
  // goes through.
  SetFaultHook([](FsOp op, const fs::path& path) {
    return op == FsOp::kCopy && path.filename() == "clouds.tpc"
               ? std::make_error_code(std::errc::no_space_on_device)
               : std::error_code();
  });
  ClickRow(form, "G-Cloud textures");
  // Exactly one message, naming the file. The folder stays unloaded and the main window stays
  // open.
  QCOMPARE(static_cast<int>(messages_.size()), 1);
  QVERIFY(messages_[0].contains("clouds.tpc"));
  QVERIFY(!Loaded(form, "G-Cloud textures"));
  QVERIFY(form->isVisible());
  SetFaultHook({});
  // With the hook cleared, the same click loads normally, so the failed attempt left nothing in
  // the way of a retry.
  ClickRow(form, "G-Cloud textures");
  QVERIFY(Loaded(form, "G-Cloud textures"));
  QVERIFY(fs::exists(eaw_ / "clouds.tpc"));
}

void UiTest::SettingsCheckBoxRewritesEawIni() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  auto* start_on_ground = Find<QCheckBox>(form, "Check1");
  QCOMPARE(start_on_ground->text(), QStringLiteral("Start on ground"));
  Click(start_on_ground);
  // The click reaches both the settings the selector holds and the line written to eaw.ini, which
  // ends in CRLF.
  QVERIFY(form->selector().settings().settings().start_on_ground);
  QVERIFY(ReadAll(eaw_ / "eaw.ini").find("StartOnGround=1\r\n") != std::string::npos);
  Click(start_on_ground);
  // The second click turns it off, and no StartOnGround=1 is left anywhere in the file.
  QVERIFY(ReadAll(eaw_ / "eaw.ini").find("StartOnGround=1") == std::string::npos);
}

void UiTest::TextEditorsSaveAnUnchangedFileAsItWas() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  // eaw.ini uses LF endings and MN.log uses CRLF with no final line end. Both are written in
  // binary, so a save that changed any line ending or added one shows up.
  const std::string ini = "[EAW]\nx=1\n", log = "0101\r\nSpitfire";
  std::ofstream(eaw_ / "eaw.ini", std::ios::binary) << ini;
  std::ofstream(kex_ / "MN.log", std::ios::binary) << log;
  ShowTab(form, QStringLiteral("General Settings"));
  Click(Find(form, "IniEdit"));
  Click(Find(form, "InSaver"));
  // Compared as QByteArray so a mismatch prints both contents.
  QCOMPARE(QByteArray::fromStdString(ReadAll(eaw_ / "eaw.ini")), QByteArray::fromStdString(ini));
  // The experts' interface must be on before the World Settings tab that holds the log editor is
  // enabled.
  Click(Find(form, "Option10_1"));
  ShowTab(form, QStringLiteral("World Settings"));
  Click(Find(form, "Command10"));
  Click(Find(form, "MNLogSave"));
  QCOMPARE(QByteArray::fromStdString(ReadAll(kex_ / "MN.log")), QByteArray::fromStdString(log));
  QVERIFY(messages_.empty());
}

void UiTest::ExpertsInterfaceEnablesTabsAndSeasonsMirror() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  auto* tabs = Find<QTabWidget>(form, "SSTab1");
  QCOMPARE(Unmarked(tabs->tabText(2)), QStringLiteral("World Settings"));
  // On the simple interface, tabs 2 and 4 are disabled and tab 5 is enabled.
  QVERIFY(!tabs->isTabEnabled(2) && !tabs->isTabEnabled(4) && tabs->isTabEnabled(5));
  Click(Find(form, "Option10_1"));
  QVERIFY(tabs->isTabEnabled(2) && tabs->isTabEnabled(3) && tabs->isTabEnabled(4));
  // Switching to the experts' interface also records an EI line in FoldersLoaded.txt.
  QVERIFY(ReadAll(kex_ / "FoldersLoaded.txt").find("EI\r\n") != std::string::npos);
  tabs->setCurrentIndex(2);
  // The season choices mirror each other both ways: Option7_2 on tab 2 checks Option9_2, and
  // Option9_3 on tab 3 checks Option7_3.
  Click(Find(form, "Option7_2"));
  QVERIFY(Find<QRadioButton>(form, "Option9_2")->isChecked());
  tabs->setCurrentIndex(3);
  Click(Find(form, "Option9_3"));
  QVERIFY(Find<QRadioButton>(form, "Option7_3")->isChecked());
  // Back on the simple interface, tab 3 is disabled again.
  Click(Find(form, "Option10_0"));
  QVERIFY(!tabs->isTabEnabled(3));
}

void UiTest::AirgridYearOptionWritesPlanesDat() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  ClickRow(form, "C-Set One");  // brings planes.dat into the game
  QVERIFY(fs::exists(eaw_ / "planes.dat"));
  Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(5);
  Click(Find(form, "Command13"));
  Airgrid* airgrid = form->airgrid();
  QVERIFY(airgrid && airgrid->isVisible());
  QCOMPARE(airgrid->windowTitle(), QStringLiteral("Online Planes.dat binary editor"));
  // The editor lists 168 rows in G1.
  QCOMPARE(Find<QTableWidget>(airgrid, "G1")->rowCount(), 168);
  // Item 11 of List1 is clicked at its centre, which picks slot 11 in the selector.
  QListWidgetItem* spit = Find<QListWidget>(airgrid, "List1")->item(11);
  QTest::mouseClick(Find<QListWidget>(airgrid, "List1")->viewport(), Qt::LeftButton, {},
                    Find<QListWidget>(airgrid, "List1")->visualItemRect(spit).center());
  QCOMPARE(form->selector().airgrid().slot(), 11);
  // For slot 11, base is 216 * 11 + 4 = 2380. G1 row 8 shows 2389, while the year option writes
  // the byte at 2388.
  const int base = 216 * 11 + 4;
  QCOMPARE(Find<QTableWidget>(airgrid, "G1")->item(8, 0)->text(), QString::number(base + 9));
  std::string before = ReadAll(eaw_ / "planes.dat");
  // The year option puts 158 into that one byte.
  Click(Find(airgrid, "yopt_7"));
  std::string after = ReadAll(eaw_ / "planes.dat");
  QCOMPARE(static_cast<unsigned char>(after[base + 8]), 158u);
  // Putting the old byte back and comparing the whole file proves no other byte was touched.
  after[base + 8] = before[base + 8];
  QVERIFY(after == before);  // nothing else changed
  QVERIFY(Find<QRadioButton>(airgrid, "yopt_7")->isChecked());
  // Column 2 of row 8 then shows the new value, with the option still checked.
  QCOMPARE(Find<QTableWidget>(airgrid, "G1")->item(8, 2)->text(), QStringLiteral("158"));
}

void UiTest::ResetAllAsksWhatItWillDoAndOnlyOkResets() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  ClickRow(form, "A-Spitfire pack");
  std::string record = ReadAll(kex_ / "FoldersLoaded.txt");
  // With answer_ false the question is asked and cancelled. The folder, its file and the record
  // all stay exactly as they were, and no message appears.
  Click(Find(form, "Command1"));
  QCOMPARE(static_cast<int>(questions_.size()), 1);
  QVERIFY2(questions_[0].startsWith("Reset All unloads 1 folder"), qPrintable(questions_[0]));
  QVERIFY(Loaded(form, "A-Spitfire pack"));
  QVERIFY(fs::exists(eaw_ / "sp2a.3dz"));
  QCOMPARE(ReadAll(kex_ / "FoldersLoaded.txt"), record);
  QVERIFY(messages_.empty());

  // With OK, the reset unloads the folder and then reports what it did in one message.
  answer_ = true;
  Click(Find(form, "Command1"));
  QVERIFY(!Loaded(form, "A-Spitfire pack"));
  QVERIFY(!fs::exists(eaw_ / "sp2a.3dz"));
  QCOMPARE(static_cast<int>(messages_.size()), 1);  // what it did, for the player
  QVERIFY2(messages_[0].startsWith("Reset All unloaded 1 folder"), qPrintable(messages_[0]));
}

void UiTest::NewKexDirectoryCancelOrTheSameLibraryKeepsTheSession() {
  // Cancel is hidden on the first run, because there is no session to go back to.
  auto* cancel = Find<QPushButton>(form2_.get(), "Command2");
  QVERIFY(form2_->isVisible() && !cancel->isVisible());  // no session to go back to yet
  KEXForm* form = OpenMain();
  QVERIFY(form);
  ClickRow(form, "A-Spitfire pack");
  std::string record = ReadAll(kex_ / "FoldersLoaded.txt");
  // Command9 reopens the locator and hides the main window, and Cancel is now on show.
  Click(Find(form, "Command9"));
  QVERIFY(form2_->isVisible() && !form->isVisible());
  QVERIFY(cancel->isVisible());
  ChooseFolder(eaw_ / "Savedata");  // a choice that Cancel forgets
  // Cancel brings back the same window object with its loads, files and record untouched, and
  // forgets the Savedata choice.
  Click(cancel);
  QCOMPARE(form2_->kex_form(), form);
  QVERIFY(form->isVisible() && !form2_->isVisible());
  QVERIFY(Loaded(form, "A-Spitfire pack"));
  QVERIFY(fs::exists(eaw_ / "sp2a.3dz"));
  QCOMPARE(ReadAll(kex_ / "FoldersLoaded.txt"), record);

  // The locator reopens showing the library in use. OK there asks nothing and keeps the same
  // window and session.
  Click(Find(form, "Command9"));
  QVERIFY(SamePathText(Find<QLabel>(form2_.get(), "Label1")->text(), PathToQt(kex_)));
  Click(Find(form2_.get(), "Command1"));  // OK on the library in use: nothing to reset
  QVERIFY(questions_.empty());
  QCOMPARE(form2_->kex_form(), form);
  QVERIFY(form->isVisible() && !form2_->isVisible());
  QVERIFY(Loaded(form, "A-Spitfire pack"));
  QVERIFY(fs::exists(eaw_ / "sp2a.3dz"));
  QVERIFY(messages_.empty());
}

void UiTest::NewKexDirectoryToAnotherLibraryAsksThenResetsAndStartsThere() {
  // A second, full demo under Other gives a library that can really be started.
  fs::path other = PathFromQt(tmp_->path()) / "Other";
  demo::MakeDemo(other);
  KEXForm* form = OpenMain();
  QVERIFY(form);
  ClickRow(form, "A-Spitfire pack");
  Click(Find(form, "Command9"));
  ChooseFolder(other / "KEX");
  // With answer_ false the question is cancelled, and the locator stays up over the untouched
  // session.
  Click(Find(form2_.get(), "Command1"));
  QCOMPARE(static_cast<int>(questions_.size()), 1);
  // Both texts are put into forward slashes first, so the path at the end matches on Windows too.
  QVERIFY2(questions_[0].startsWith("Reset All unloads 1 folder") &&
               QDir::fromNativeSeparators(questions_[0])
                   .endsWith("starts on the KEX directory \"" +
                             QDir::fromNativeSeparators(PathToQt(other / "KEX")) + "\"."),
           qPrintable(questions_[0]));
  QCOMPARE(form2_->kex_form(), form);  // Cancel on the question: still choosing, nothing done
  QVERIFY(form2_->isVisible());
  QVERIFY(fs::exists(eaw_ / "sp2a.3dz"));

  answer_ = true;
  // With OK, the old library is reset and a new window object starts on Other/KEX. The old
  // library's record is then empty, and LastKEXDir names the new one.
  Click(Find(form2_.get(), "Command1"));
  KEXForm* moved = form2_->kex_form();
  QVERIFY(moved && moved != form);
  QVERIFY(moved->isVisible() && !form2_->isVisible());
  QVERIFY(SameDirectory(moved->selector().globals().KEXDir, other / "KEX"));
  QVERIFY(!fs::exists(eaw_ / "sp2a.3dz"));
  QCOMPARE(ReadAll(kex_ / "FoldersLoaded.txt"), std::string());
  QVERIFY(RecordsLastLibrary(eaw_, other / "KEX"));
  QVERIFY(!messages_.empty());
  QVERIFY2(messages_[0].startsWith("Reset All unloaded 1 folder"), qPrintable(messages_[0]));

  // The old window goes once its queued events are through; the new one still does long work
  // off its thread, with the progress dialog.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  bool dialog = false;
  QTimer watcher;
  // A zero-interval timer fires whenever any event loop runs, including the loops turning while
  // the load works. It notes whether a WorkDialog existed at any moment, since the dialog may be
  // gone again by the time ClickRow returns.
  connect(&watcher, &QTimer::timeout, [&] { dialog = dialog || moved->findChild<WorkDialog*>(); });
  watcher.start(0);
  ClickRow(moved, "A-Spitfire pack");
  watcher.stop();
  QVERIFY(Loaded(moved, "A-Spitfire pack"));
  QVERIFY(dialog);
}

void UiTest::NewKexDirectoryWhoseResetFailsStaysOnTheOldLibrary() {
  fs::path other = PathFromQt(tmp_->path()) / "Other";
  demo::MakeDemo(other);
  KEXForm* form = OpenMain();
  QVERIFY(form);
  ClickRow(form, "A-Spitfire pack");
  Click(Find(form, "Command9"));
  ChooseFolder(other / "KEX");
  answer_ = true;
  // The hook fails only the removal of sp2a.3dz, with permission denied, which is what the reset
  // needs to do before moving.
  SetFaultHook([](FsOp op, const fs::path& path) {
    return op == FsOp::kRemove && path.filename() == "sp2a.3dz"
               ? std::make_error_code(std::errc::permission_denied)
               : std::error_code();
  });
  // The hook is cleared right after the click, so only this move meets the fault.
  Click(Find(form2_.get(), "Command1"));
  SetFaultHook({});
  // One message names the file and carries the error's text.
  QCOMPARE(static_cast<int>(messages_.size()), 1);
  QVERIFY2(messages_[0].contains("sp2a.3dz") && messages_[0].contains("Permission denied"),
           qPrintable(messages_[0]));
  // The old window comes back on the old library, with the folder still loaded and LastKEXDir
  // unchanged.
  QCOMPARE(form2_->kex_form(), form);
  QVERIFY(form->isVisible() && !form2_->isVisible());
  QVERIFY(SameDirectory(form->selector().globals().KEXDir, kex_));
  QVERIFY(Loaded(form, "A-Spitfire pack"));
  QVERIFY(RecordsLastLibrary(eaw_, kex_));
  // The session still holds the game: a second copy cannot start on it.
  KEXForm second;
  // A second selector starting a session on the same game folder must throw GameInUse, because the
  // old session still holds it.
  QVERIFY_THROWS_EXCEPTION(GameInUse, StartSession(second.selector(), eaw_, other / "KEX"));
}

void UiTest::MainWindowFitsAt1280x800WithoutOverlaps() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  QVERIFY(form->minimumSizeHint().width() <= 1280 && form->minimumSizeHint().height() <= 800);
  form->resize(1280, 800);
  QApplication::processEvents();
  // Gives a widget's rectangle in the main window's coordinates, so widgets nested at different
  // depths can be compared.
  auto rect_in_window = [form](QWidget* w) {
    return QRect(w->mapTo(form, QPoint(0, 0)), w->size());
  };
  // Each named widget must be visible and inside the window, buttons must be at least their
  // minimum width, and no two widgets in one list may intersect. Widgets in different lists are
  // never compared. A QVERIFY2 here returns only from the lambda, so later groups still run.
  auto check_group = [&](const std::vector<const char*>& names) {
    std::vector<QRect> rects;
    for (const char* name : names) {
      QWidget* w = Find(form, name);
      QVERIFY2(w->isVisible(), name);
      QRect r = rect_in_window(w);
      QVERIFY2(form->rect().contains(r), name);
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        QVERIFY2(b->width() >= b->minimumSizeHint().width(), name);
      for (const QRect& other : rects) QVERIFY2(!other.intersects(r), name);
      rects.push_back(r);
    }
  };
  // The window's top-level parts are compared with one another.
  check_group({"LoadFrame", "SSTab1", "Label35", "AboutLabel", "Command1", "Command9"});
  check_group({"List3", "Unigrid", "Label22", "MyImage"});
  check_group({"Frame2", "Frame10", "Frame4", "Frame17", "Command2", "IniEdit", "Frame13"});
  check_group({"G7", "Command15", "Label40", "Option13_0", "Option13_9"});
  QCOMPARE(
      Find<QPushButton>(form, "Command1")->toolTip(),
      QStringLiteral(
          "Moves all extra files added by this software to the EAW folder back to their original "
          "folders."));
  // The about line shows the version kexctl --version and the packages show.
  QVERIFY(Find<QLabel>(form, "AboutLabel")->text().contains(QStringLiteral(" " KEX_VERSION " ")));
}

void UiTest::WindowOpensOnA1280x800ScreenAndCutsNoCaptionDownTo1024x700() {
  QApplication::processEvents();
  CheckNothingCut(form2_.get(), QStringLiteral("Form2"));
  KEXForm* form = OpenMain();
  QVERIFY(form);
  const QRect free(0, 0, 1280, 760);  // the screen less a panel
  form->PlaceOnScreen(free);
  // Placed on the free area, the window leaves at least 20 pixels of width and 40 of height spare.
  QVERIFY(form->width() <= 1260 && form->height() <= 720);
  QVERIFY(free.contains(QRect(form->pos(), form->size() + QSize(0, 30))));  // with a title bar
  // The window's minimum size and its minimum hint must both fit 1024x700.
  QVERIFY(form->minimumSize().width() <= 1024 && form->minimumSize().height() <= 700);
  QSize hint = form->minimumSizeHint();
  QVERIFY2(hint.width() <= 1024 && hint.height() <= 700,
           qPrintable(QStringLiteral("%1x%2").arg(hint.width()).arg(hint.height())));

  Click(Find(form, "Option10_1"));  // every tab enabled
  // Three sizes are checked in turn: the placed size, 1024x700, and the minimum size. At each one
  // every tab is shown and checked.
  for (QSize size : {form->size(), QSize(1024, 700), form->minimumSize()}) {
    form->resize(size);
    // A resize below the minimum size would be clamped, and this comparison catches that.
    QCOMPARE(form->size(), size);
    for (int tab = 0; tab < Find<QTabWidget>(form, "SSTab1")->count(); ++tab) {
      Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(tab);
      QApplication::processEvents();
      QString where = QStringLiteral("%1x%2 tab %3").arg(size.width()).arg(size.height()).arg(tab);
      CheckNothingCut(form, where);
      // Stops at the first cut caption, so one fault is not reported again for every later tab and
      // size.
      if (QTest::currentTestFailed()) return;
    }
    // The key-control names wrap in their rows instead of losing their ends.
    auto* g7 = Find<QTableWidget>(form, "G7");
    Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(0);
    QApplication::processEvents();
    QVERIFY(g7->rowCount() >= 10);
#ifndef Q_OS_WIN  // under Wine the view's delegate and QFontMetrics wrap these 3 px apart
    // The text's room in a cell, as the style lays it out.
    const int margin = g7->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g7) + 1;
    for (int r = 0; r < g7->rowCount(); ++r) {
      QRect cell = g7->visualRect(g7->model()->index(r, 0)).adjusted(margin, 0, -margin, 0);
      QRect needed = g7->fontMetrics().boundingRect(cell, Qt::TextWordWrap, g7->item(r, 0)->text());
      QVERIFY2(needed.height() <= cell.height(),
               qPrintable(QStringLiteral("%1: %2 of %3 px high, %4 wide, hint %5")
                              .arg(g7->item(r, 0)->text())
                              .arg(needed.height())
                              .arg(cell.height())
                              .arg(cell.width())
                              .arg(g7->verticalHeader()->sectionSizeHint(r))));
    }
#endif
  }

  // The planes.dat editor is a window of its own: it fits below 700 pixels too.
  ClickRow(form, "C-Set One");
  Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(5);
  Click(Find(form, "Command13"));
  Airgrid* airgrid = form->airgrid();
  QVERIFY(airgrid);
  QApplication::processEvents();
  // The editor window and its minimum hint must both stay within 660 pixels of height.
  QVERIFY(airgrid->height() <= 660 && airgrid->minimumSizeHint().height() <= 660);
  CheckNothingCut(airgrid, QStringLiteral("Airgrid"));
}

void UiTest::ClicksDuringALongLoadAreDroppedNotRunAfterwards() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  auto* bar = Find<QProgressBar>(form, "ProgressBar");
  bool clicked = false, wait_pointer = false;
  QString bar_text;
  // Runs on the first progress step only; `clicked` keeps the later steps out. It records the
  // pointer shape and the bar's text while the load is under way.
  connect(bar, &QProgressBar::valueChanged, this, [&] {
    if (clicked) return;
    clicked = true;
    const QCursor* pointer = QApplication::overrideCursor();
    wait_pointer = pointer && pointer->shape() == Qt::WaitCursor;
    bar_text = bar->isVisible() ? bar->text() : QString();
    // Again on the row being loaded, then on another row, both queued; Reset All at once.
    for (const char* name : {"G-Cloud textures", "N-Engine sounds"})
      PostClick(FolderGridOf(form)->viewport(),
                FolderGridOf(form)->visualRect(RowOf(form, name)).center());
    Click(Find<QPushButton>(form, "Command1"));
  });
  ClickRow(form, "G-Cloud textures");
  // Any click still waiting in the queue is delivered now. A click that had been deferred rather
  // than dropped would run here and change the state checked below.
  QTest::qWait(50);  // whatever is still queued arrives now
  QVERIFY(clicked);
  QVERIFY(wait_pointer);
  // The bar reads "Copying", a name with no spaces, and "(n of m)".
  QVERIFY2(QRegularExpression(QStringLiteral("^Copying \\S+ \\(\\d+ of \\d+\\)$"))
               .match(bar_text)
               .hasMatch(),
           qPrintable(bar_text));
  QVERIFY(Loaded(form, "G-Cloud textures"));
  QVERIFY(fs::exists(eaw_ / "clouds.tpc"));
  // Neither queued click did anything: the row clicked again is still loaded, and the other row is
  // not.
  QVERIFY(!Loaded(form, "N-Engine sounds"));
  QVERIFY(!fs::exists(eaw_ / "merlin.snd"));
  // Once the load ends the wait pointer is gone and the bar is hidden.
  QVERIFY(!QApplication::overrideCursor());
  QVERIFY(!bar->isVisible());
  // The progress gives way to what the load did.
  QVERIFY(Find<QLabel>(form, "DoneLabel")->isVisible());
  QCOMPARE(Find<QLabel>(form, "DoneLabel")->text(), QStringLiteral("Loaded G-Cloud textures"));
  QVERIFY(messages_.empty());

  ClickRow(form, "N-Engine sounds");  // once it is over the window takes clicks again
  QVERIFY(Loaded(form, "N-Engine sounds"));
}

void UiTest::WindowTitlesAreTheCaptionsAlone() {
  QCOMPARE(form2_->windowTitle(), QString::fromUtf8(kLocatorCaption));
  KEXForm* form = OpenMain();
  QVERIFY(form);
  ClickRow(form, "C-Set One");  // a load shows its progress in the title, then puts it back
  Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(5);
  Click(Find(form, "Command13"));
  QVERIFY(form->airgrid());
  int windows = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    ++windows;
    // Any visible top-level window other than these two gets an expected title it cannot have, so
    // its title shows up in the failure.
    QString expected = w == form              ? QString::fromUtf8(kMainCaption)
                       : w == form->airgrid() ? QString::fromUtf8(OnlineEditor::kCaption)
                                              : QStringLiteral("an unknown window");
    QCOMPARE(w->windowTitle(), expected);
  }
  // Exactly two windows are visible, so the locator must be hidden by now.
  QCOMPARE(windows, 2);
}

void UiTest::SkinsTabLoadsByDoubleClickAndPictureAndRefusesANameInUse() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  SkinsTab* tab = form->findChild<SkinsTab*>();
  Find<QTabWidget>(form, "SSTab1")->setCurrentWidget(tab);
  // Waits until the window is on screen and lets layout run, so the table's cells have real
  // positions to click.
  QVERIFY(QTest::qWaitForWindowExposed(form));
  QApplication::processEvents();
  auto* sk1 = Find<QTableWidget>(tab, "SK1");
  const QString night = QStringLiteral("A-9 Hurricane night fighter");
  auto items = sk1->findItems(night, Qt::MatchExactly);
  // The skin name must match exactly one row.
  QCOMPARE(items.size(), 1);
  int row = items.front()->row();
  QRect cell = sk1->visualItemRect(sk1->item(row, 0));

  // A double-click as the window system delivers it: a press, then the double-click.
  QTest::mousePress(sk1->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(sk1->viewport(), Qt::LeftButton, {}, cell.center());
  QVERIFY(fs::exists(eaw_ / "phurr.3dz"));
  // The loaded skin's row takes this colour, and its file appears in the game folder.
  QCOMPARE(sk1->item(row, 0)->background().color(), QColor(255, 224, 192));

  Q_EMIT sk1->cellEntered(row, 0);  // the pointer over the row
  QCOMPARE(Find<QLabel>(tab, "skinname")->text(), night);
  QVERIFY(Find<QPlainTextEdit>(tab, "Text10")
              ->toPlainText()
              .startsWith(QStringLiteral("Hurricane IIc\n")));
  auto* image = Find<QLabel>(tab, "Image2");
  QVERIFY(!image->pixmap().isNull());
  // The picture is scaled to fit inside its label.
  QVERIFY(image->pixmap().width() <= image->width() && image->pixmap().height() <= image->height());
  QCOMPARE(Find<QGroupBox>(tab, "Frame5")->title(),
           QStringLiteral("Selection by picture is Active!"));
  Click(image);  // the picture unloads the hovered skin
  QVERIFY(!fs::exists(eaw_ / "phurr.3dz"));

  // The new name is typed over Text3's whole contents, and the current row is set both in the view
  // and in the selector's skins. Command12 must then refuse with exactly one message, leaving the
  // skin's folder in the library where it was.
  auto* text3 = Find<QLineEdit>(tab, "Text3");
  text3->selectAll();
  QTest::keyClicks(text3, QStringLiteral("A-16 Bf 109E JG 26"));
  sk1->setCurrentCell(row, 0);
  form->selector().skins().set_current_row(row + 1);
  Click(Find(tab, "Command12"));
  QCOMPARE(messages_.size(), std::size_t(1));
  QCOMPARE(messages_.front(), QStringLiteral("This name is already in use"));
  QVERIFY(fs::is_directory(kex_ / "Skinfolder" / night.toStdString()));
}

void UiTest::SlotGridDoubleClickSwitchesThePickedSlotsAndHoverShowsDetails() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  LoadPlaneSet(form);
  // Finds the tab by its caption with any marks taken off, rather than by position.
  for (int t = 0; t < Find<QTabWidget>(form, "SSTab1")->count(); ++t)
    if (Unmarked(Find<QTabWidget>(form, "SSTab1")->tabText(t)) ==
        QStringLiteral("Planes and Skins"))
      Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(t);
  auto* frame = Find<QGroupBox>(form, "Frame6");
  QVERIFY(frame->isVisible());
  QCOMPARE(frame->title(), QStringLiteral("Alternative FM/DMs:"));
  auto* g1 = Find<QTableView>(frame, "G1");
  QAbstractItemModel* model = g1->model();
  int row = -1;
  for (int r = 0; r < model->rowCount(); ++r)
    if (model->index(r, 0).data().toString() == QStringLiteral("P-11 Spitfire Vb")) row = r;
  QVERIFY(row >= 0);
  QPoint centre = g1->visualRect(model->index(row, 0)).center();
  QWidget* on = Find(frame, "Option11_1");  // on its indicator: a radio's text is short
  QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(6, on->height() / 2));
  // Two moves a pixel apart, so a move event lands inside the cell after the pointer has arrived
  // there.
  QTest::mouseMove(g1->viewport(), centre);
  QTest::mouseMove(g1->viewport(), centre + QPoint(1, 0));
  // The hover details name slot 11 in Label29 and in Text10.
  QCOMPARE(Find<QLabel>(frame, "Label29")->text(), QStringLiteral("11"));
  QVERIFY(Find<QPlainTextEdit>(frame, "Text10")->toPlainText().contains("slot 11"));

  auto* list7 = Find<QListWidget>(frame, "List7");
  QVERIFY(list7->isVisible());
  // Items 2 and then 4 of List7 are clicked, with events processed after each, and Label32 shows
  // the last one picked.
  for (int slot : {2, 4}) {
    QTest::mouseClick(list7->viewport(), Qt::LeftButton, {},
                      list7->visualItemRect(list7->item(slot)).center());
    QCoreApplication::processEvents();
  }
  QCOMPARE(Find<QLabel>(frame, "Label32")->text(), QStringLiteral("4"));
  g1->setCurrentIndex(model->index(row, 0));
  QTest::keyClick(g1, Qt::Key_Return);  // Enter acts as the double-click
  // List6 holds one "NN: name" line per slot. Slots 2 and 4 now hold the Spitfire Vb, and slot 11
  // does not.
  std::vector<std::string> names = form->selector().List6();
  QCOMPARE(QString::fromStdString(names.at(2)), QStringLiteral("02: Spitfire Vb"));
  QCOMPARE(QString::fromStdString(names.at(4)), QStringLiteral("04: Spitfire Vb"));
  QCOMPARE(QString::fromStdString(names.at(11)).startsWith(QStringLiteral("11: Spitfire Vb")),
           false);
  // The row is marked loaded with "S" in column 4 and the green background.
  QCOMPARE(model->index(row, 4).data().toString(), QStringLiteral("S"));
  QCOMPARE(model->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
           QColor(192, 255, 192));
  // Label27 shows 216 * 4 + 41 = 905 for slot 4.
  QCOMPARE(Find<QLabel>(frame, "Label27")->text(), QString::number(216 * 4 + 41));

  // A double-click with the mouse switches a plane folder into its own slot.
  QWidget* off = Find(frame, "Option11_0");
  QTest::mouseClick(off, Qt::LeftButton, {}, QPoint(6, off->height() / 2));
  int bf109 = -1;
  for (int r = 0; r < model->rowCount(); ++r)
    if (model->index(r, 0).data().toString() == QStringLiteral("P-16 Bf 109E-7")) bf109 = r;
  QVERIFY(bf109 >= 0);
  QPoint at = g1->visualRect(model->index(bf109, 0)).center();
  QTest::mouseClick(g1->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(g1->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(QString::fromStdString(form->selector().List6().at(16)),
           QStringLiteral("16: Bf 109E-7"));
  QCOMPARE(model->index(bf109, 4).data().toString(), QStringLiteral("S"));
  QVERIFY(messages_.empty());
}

void UiTest::SlotGridShowsTheNewSetsAircraftUnderTheSameFolderNames() {
  // A second set of plane folders named as the first's, each .kex with another aircraft line.
  const fs::path second = kex_ / "F-Second FMs";
  // A recursive copy keeps the folder names, so only the aircraft lines tell the two sets apart.
  fs::copy(kex_ / "F-Alternative FMs", second, fs::copy_options::recursive);
  for (const auto& plane : fs::recursive_directory_iterator(second)) {
    if (plane.path().extension() != ".kex") continue;
    std::string kex = ReadAll(plane.path());
    // Writes "Second " into each .kex text after its first character and writes the file back in
    // binary.
    std::ofstream(plane.path(), std::ios::binary) << kex.insert(1, "Second ");
  }
  KEXForm* form = OpenMain();
  QVERIFY(form);
  LoadPlaneSet(form);
  ShowTab(form, QStringLiteral("Planes and Skins"));
  QAbstractItemModel* model = Find<QTableView>(form, "G1")->model();
  // Before the second set is loaded, the first row shows the first set's aircraft.
  QCOMPARE(model->index(0, 3).data().toString().trimmed(), QStringLiteral("Hurricane IIc"));
  answer_ = true;  // its planes.dat too goes over C-Set One's
  ClickRow(form, QStringLiteral("F-Second FMs"));
  QVERIFY(Loaded(form, QStringLiteral("F-Second FMs")));
  // After it loads, the folder names in column 0 are the same, but every row's column 3 starts
  // with "Second ".
  QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("P-09 Hurricane IIc"));
  for (int r = 0; r < model->rowCount(); ++r)
    QVERIFY2(model->index(r, 3).data().toString().trimmed().startsWith(QStringLiteral("Second ")),
             qPrintable(model->index(r, 3).data().toString()));
  QVERIFY(messages_.empty());
}

void UiTest::DoubleClickRightAfterTheHoverSwitchesThePlane() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  LoadPlaneSet(form);
  ShowTab(form, QStringLiteral("Planes and Skins"));
  auto* g1 = Find<QTableView>(form, "G1");
  QAbstractItemModel* model = g1->model();
  int row = -1;
  for (int r = 0; r < model->rowCount(); ++r)
    if (model->index(r, 0).data().toString() == QStringLiteral("P-16 Bf 109E-7")) row = r;
  QVERIFY(row >= 0);
  // Queued as the window system queues them: the pointer reaches the row, a double-click.
  QWidget* viewport = g1->viewport();
  QPointF at = g1->visualRect(model->index(row, 0)).center();
  QPointF global = viewport->mapToGlobal(at);
  // The move, press, release, double-click and release are all posted in order, so they are
  // handled in a single pass as a real quick double-click would be.
  QCoreApplication::postEvent(
      viewport, new QMouseEvent(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, {}));
  PostClick(viewport, at.toPoint());
  QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonDblClick, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
  QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
  // QTRY_COMPARE keeps processing events until the queued clicks have switched slot 16, or times
  // out.
  QTRY_COMPARE(QString::fromStdString(form->selector().List6().at(16)),
               QStringLiteral("16: Bf 109E-7"));
  QCOMPARE(model->index(row, 4).data().toString(), QStringLiteral("S"));
  QVERIFY(messages_.empty());
}

void UiTest::MisnChoiceGoesIntoTheMagicNumberOnTheClipboardAndFlyMinimises() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  Click(Find(form, "Option10_1"));
  Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(4);
  QApplication::processEvents();
  // The radio is clicked on its indicator, six pixels in from the left.
  QWidget* axis_bomber = Find(form, "Option3_3");
  QTest::mouseClick(axis_bomber, Qt::LeftButton, {}, QPoint(6, axis_bomber->height() / 2));
  auto* list6 = Find<QListWidget>(form, "List6");
  QTest::mouseClick(list6->viewport(), Qt::LeftButton, {},
                    list6->visualItemRect(list6->item(12)).center());
  QCOMPARE(Find<QLabel>(form, "Label28_3")->text(), list6->item(12)->text());
  // Picking item 12 shows its text in Label28_3 and puts 12000000 in Text4.
  QCOMPARE(Find<QLineEdit>(form, "Text4")->text(), QStringLiteral("12000000"));

  Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(2);
  QApplication::processEvents();
  QGuiApplication::clipboard()->clear();
  Click(Find(form, "Command22"));
  // Command22 puts the magic number on the clipboard and in Text8.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1200000000I"));
  QCOMPARE(Find<QLineEdit>(form, "Text8")->text(), QStringLiteral("1200000000I"));
  // The byte at offset 45 of misn45.dat takes 12, the number of the item picked.
  QCOMPARE(static_cast<unsigned char>(ReadAll(eaw_ / "misn45.dat").at(45)), 12u);  // Do the AIs
  auto* label38 = Find<QLineEdit>(form, "Label38");
  // Hovering over the box shows the same number.
  QTest::mouseMove(label38, label38->rect().center());
  QTest::mouseMove(label38, label38->rect().center() + QPoint(1, 0));
  QCOMPARE(label38->text(), QStringLiteral("1200000000I"));
  QVERIFY(Find<QPushButton>(form, "Command23")->isEnabled());

#ifndef Q_OS_WIN  // Windows starts the game's own eaw.exe, and the demo's is no program
  // The launcher variable names the POSIX `true` command, which exits at once. Fly then minimises
  // the window without starting a game, and no message appears.
  qputenv("KEXSEL_LAUNCHER", "true");  // starts nothing that stays
  Click(Find(form, "Command5"));
  qunsetenv("KEXSEL_LAUNCHER");
  QVERIFY(messages_.empty());
  QVERIFY(form->isMinimized());
#endif
}

void UiTest::MusicSetClickSwitchesAndTheSmallPanelsTidyThemselves() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  auto* music = Find(form, "MusicFrame");
  auto* list4 = Find<QListWidget>(music, "List4");
  auto* label11 = Find<QLabel>(music, "Label11");
  Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(1);
  QApplication::processEvents();
  // Classic is the set in use, and List4 offers the other two sets.
  QCOMPARE(label11->text(), QStringLiteral("Classic"));
  QCOMPARE(list4->count(), 2);
  QCOMPARE(list4->item(1)->text(), QStringLiteral("Quiet"));
  QTest::mouseClick(list4->viewport(), Qt::LeftButton, {},
                    list4->visualItemRect(list4->item(1)).center());
  // Clicking Quiet makes it the set in use, and the list offers Classic and Modern in that order.
  QCOMPARE(label11->text(), QStringLiteral("Quiet"));
  QCOMPARE(list4->item(0)->text(), QStringLiteral("Classic"));
  QCOMPARE(list4->item(1)->text(), QStringLiteral("Modern"));
  // After the switch the game folder holds a Classic folder and no Quiet one.
  QVERIFY(fs::is_directory(eaw_ / "Classic") && !fs::exists(eaw_ / "Quiet"));

  // The pointer leaving the folder grid for List3 shows the game's background picture.
  QTest::mouseMove(FolderGridOf(form)->viewport(),
                   FolderGridOf(form)->visualRect(RowOf(form, "C-Set One")).center());
  // On a folder row the description is filled. Over List3 it is emptied, and the picture shows
  // instead.
  QVERIFY(!Find<QLabel>(form, "MyLabel")->text().isEmpty());
  QTest::mouseMove(Find<QComboBox>(form, "List3"), Find<QComboBox>(form, "List3")->rect().center());
  QVERIFY(Find<QLabel>(form, "MyLabel")->text().isEmpty());
  QVERIFY(!Find<QLabel>(form, "MyImage")->pixmap().isNull());

  // The key-control hint: shown over a selection button, cleared over the frame itself.
  Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(0);
  QApplication::processEvents();
  auto* label18 = Find<QLabel>(form, "Label18");
  auto* g7 = Find<QTableWidget>(form, "G7");
  // Over a selection button, Label18 shows that row's key-control name from G7. Over the frame
  // itself, three pixels in, it is cleared.
  QTest::mouseMove(Find(form, "Option13_1"));
  QCOMPARE(label18->text(), g7->item(1, 0)->text());
  QWidget* frame13 = Find(form, "Frame13");
  QTest::mouseMove(frame13, QPoint(3, frame13->height() / 2));
  QVERIFY(label18->text().isEmpty());

  Click(Find(form, "Option10_1"));
  Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(3);
  QApplication::processEvents();
  auto* gupc = Find<QListWidget>(form, "GUPC");
  auto* list9 = Find<QListWidget>(form, "List9");
  QTest::mouseClick(gupc->viewport(), Qt::LeftButton, {},
                    gupc->visualItemRect(gupc->item(1)).center());  // "Desert war"
  QApplication::processEvents();  // the package's lines are laid out (they wrap) before a click
  // The package lists C-Set Two exactly once.
  auto entries = list9->findItems(QStringLiteral("C-Set Two"), Qt::MatchExactly);
  QCOMPARE(entries.size(), 1);
  QTest::mouseClick(list9->viewport(), Qt::LeftButton, {},
                    list9->visualItemRect(entries[0]).center());
  auto* image4 = Find<QLabel>(form, "Image4");
  // The package picture is scaled to fit inside Image4.
  QVERIFY(!image4->pixmap().isNull());
  QVERIFY(image4->pixmap().width() <= image4->width() &&
          image4->pixmap().height() <= image4->height());
  // Label51 shows the package's contents.txt converted and trimmed.
  QCOMPARE(Find<QLabel>(form, "Label51")->text(),
           LinesToQt(ReadAll(kex_ / "C-Set Two" / "contents.txt")).trimmed());
  // A click on a control inside "Set convoy sizes" is that control's; one on the frame hides it.
  QWidget* frame20 = Find(form, "Frame20");
  // A click on Label58 opens the convoy frame, and a click on the frame's own corner hides it.
  Click(Find(form, "Label58"));
  QVERIFY(frame20->isVisible());
  QTest::mouseClick(frame20, Qt::LeftButton, {}, QPoint(3, 3));
  QVERIFY(!frame20->isVisible());

  Find<QTabWidget>(form, "SSTab1")->setCurrentIndex(2);
  Click(Find(form, "Command10"));
  QWidget* frame18 = Find(form, "Frame18");
  QVERIFY(frame18->isVisible());
  // A single click on the log frame keeps it open, and only a double-click closes it.
  QTest::mouseClick(frame18, Qt::LeftButton, {}, QPoint(3, 3));
  QVERIFY(frame18->isVisible());  // a single click leaves the log
  QTest::mouseDClick(frame18, Qt::LeftButton, {}, QPoint(3, 3));
  QVERIFY(!frame18->isVisible());
  // Showing the tab again brings the convoy frame back.
  ShowTab(form, QStringLiteral("Autoscripts and Convoys"));  // the convoy sizes come back with it
  QVERIFY(frame20->isVisible());
  QVERIFY(messages_.empty());
}

void UiTest::RefusedConvoySizeGivesTheBoxTheGamesValueBack() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  Click(Find(form, "Option10_1"));
  QWidget* tab = ShowTab(form, QStringLiteral("Autoscripts and Convoys"));
  QApplication::processEvents();
  // A copy of eaw.exe from before the entry, to prove a refused value writes nothing.
  const std::string exe = ReadAll(eaw_ / "eaw.exe");
  auto* wagons = Find<QLineEdit>(tab, "Text13");
  QString shown_with_message;
  // A replacement sink also records what the box showed while the message was up. It stays in
  // place until cleanup clears it.
  SetMessageSink([&](MessageKind, const QString&, const QString& text) {
    messages_.push_back(text);
    shown_with_message = wagons->text();
  });
  wagons->setFocus();
  QTest::keyClicks(wagons, QStringLiteral("300"));
  QTest::keyClick(wagons, Qt::Key_Return);
  // One message quotes the refused "300". The box still showed 300 while it was up, then went back
  // to what the game holds.
  QCOMPARE(messages_.size(), std::size_t(1));
  QVERIFY(messages_[0].contains(QStringLiteral("\"300\"")));
  QCOMPARE(shown_with_message, QStringLiteral("300"));
  QCOMPARE(wagons->text(), QStringLiteral("6"));  // what eaw.exe holds
  QVERIFY(ReadAll(eaw_ / "eaw.exe") == exe);
}

void UiTest::PlanesTabSaysWhatToLoadUntilAPlaneSetIsLoaded() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  QWidget* tab = ShowTab(form, QStringLiteral("Planes and Skins"));
  QApplication::processEvents();
  auto* hint = tab->findChild<QLabel*>(QStringLiteral("PlanesHint"));
  // The hint shows until a plane set is loaded. Frame6 stays hidden until then.
  QVERIFY2(hint && hint->isVisible(), "no line saying what fills the empty tab");
  QVERIFY(hint->text().contains(QStringLiteral("F- folder")));
  QVERIFY(!Find(tab, "Frame6")->isVisible());
  LoadPlaneSet(form);
  QVERIFY(Find(tab, "Frame6")->isVisible());
  QVERIFY(!hint->isVisible());
  // Clicking the loaded set again unloads it, so Frame6 hides and the hint comes back.
  ClickRow(form, QStringLiteral("F-Alternative FMs"));
  QVERIFY(!Find(tab, "Frame6")->isVisible());
  QVERIFY(hint->isVisible());
  QVERIFY(messages_.empty());
}

void UiTest::AirgridHasColumnHeadingsAndClosesByButtonOrEsc() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  ClickRow(form, "C-Set One");
  QWidget* tab = ShowTab(form, QStringLiteral("Planes and Skins"));
  Click(Find(tab, "Command13"));
  Airgrid* airgrid = form->airgrid();
  QVERIFY(airgrid && airgrid->isVisible());
  auto* g1 = Find<QTableWidget>(airgrid, "G1");
  QVERIFY(g1->horizontalHeader()->isVisible());
  // Guards against a missing header item before reading its text.
  QCOMPARE(g1->horizontalHeaderItem(0) ? g1->horizontalHeaderItem(0)->text() : QString(),
           QStringLiteral("Position"));
  auto* close = airgrid->findChild<QPushButton*>(QStringLiteral("CloseAirgrid"));
  QVERIFY2(close, "no Close button");
  // The Close button hides the editor, Command13 shows it again, and Esc in List1 hides it too.
  Click(close);
  QVERIFY(!airgrid->isVisible());
  Click(Find(tab, "Command13"));
  QVERIFY(airgrid->isVisible());
  QTest::keyClick(Find<QListWidget>(airgrid, "List1"), Qt::Key_Escape);
  QVERIFY(!airgrid->isVisible());
  QVERIFY(messages_.empty());
}

void UiTest::MagicNumberBoxTakesTypingAndPastingAndSaysWhyAShapeIsWrong() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  Click(Find(form, "Option10_1"));  // the experts' interface opens the tab
  QWidget* tab = ShowTab(form, QStringLiteral("World Settings"));
  QApplication::processEvents();
  auto* box = Find<QLineEdit>(tab, "Label38");
  auto* why = Find<QLabel>(tab, "Label38Why");
  auto* auto_set_up = Find<QPushButton>(tab, "Command23");

  // The clipboard holds something that is not a number, so whatever ends up in the box came from
  // the keys.
  QGuiApplication::clipboard()->setText(QStringLiteral("not a number"));
  QTest::keyClicks(box, QStringLiteral("0042X"));
  QCOMPARE(box->text(), QStringLiteral("0042X"));  // kept, not blanked
  QVERIFY(why->isVisible());
  // "0042X" has 5 characters. It is kept as typed, the reason shows under the box, and automatic
  // set-up is disabled.
  QVERIFY(why->text().contains(QStringLiteral("3, 7, 11 or 15 characters")));
  QVERIFY(!auto_set_up->isEnabled());
  // The hover leaves a typed number alone.
  QTest::mouseMove(box, box->rect().center());
  QTest::mouseMove(box, box->rect().center() + QPoint(1, 0));
  QCOMPARE(box->text(), QStringLiteral("0042X"));

  box->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral(" 00W "));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  // The pasted text is trimmed to "00W", 3 characters, which the box accepts. The reason then
  // hides and the button is enabled again.
  QCOMPARE(box->text(), QStringLiteral("00W"));
  QVERIFY(!why->isVisible());
  QVERIFY(auto_set_up->isEnabled());

  // The clipboard changes before the click, so set-up must work from the box's text and leave the
  // clipboard as it is.
  QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
  Click(auto_set_up);
  QTRY_VERIFY(Find<QRadioButton>(tab, "Option7_2")->isChecked());  // the number's winter
  QVERIFY(messages_.empty());
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("something else"));  // not taken
}

void UiTest::QuietActionsSayWhatTheyDidInTheStatusLine() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  Click(Find(form, "Option10_1"));
  auto* said = Find<QLabel>(form, "DoneLabel");
  // One quiet action: the tab, an optional box and the text typed into it, the button, and the
  // status text expected.
  struct Row {
    const char* tab;
    const char* box;  // typed into before the click, when not empty
    const char* typed;
    const char* button;
    const char* said;  // %1: the clipboard
  };
  const Row rows[] = {
      {"World Settings", "", "", "Command22", "Magic Number %1 copied"},
      {"MISN", "Text7", "12000000", "Command20", "AIs set from AI code 12000000"},
      {"MISN", "Text6", "0101", "Command21", "GUP combination 0101 loaded"},
      {"MISN", "", "", "Command17", "MISN files made for the host"},
      {"MISN", "", "", "Command18", "MISN files made for the guest"},
      {"Autoscripts and Convoys", "Text1", "Evening", "Command7", "Autoscript Evening saved"},
  };
  for (const Row& row : rows) {
    QWidget* tab = ShowTab(form, QString::fromUtf8(row.tab));
    QApplication::processEvents();
    // An empty box name means nothing is typed before the click.
    if (*row.box) QTest::keyClicks(Find(tab, row.box), QString::fromUtf8(row.typed));
    Click(Find(tab, row.button));
    QString expected = QString::fromUtf8(row.said);
    // The first row expects "Magic Number <clipboard> copied", with the clipboard read when the
    // check runs.
    if (expected.contains(QStringLiteral("%1")))
      expected = expected.arg(QGuiApplication::clipboard()->text());
    // QTRY_COMPARE waits for the status line, and each action must leave no message.
    QTRY_COMPARE(said->text(), expected);
    QVERIFY2(said->isVisible(), row.button);
    QVERIFY2(messages_.empty(), qPrintable(messages_.empty() ? QString() : messages_.back()));
  }

  // The list shows the Autoscript saved; saving over it asks first, and "Cancel" keeps it.
  QWidget* scripts = ShowTab(form, QStringLiteral("Autoscripts and Convoys"));
  // The saved Autoscript becomes the list's current item.
  QCOMPARE(Find<QListWidget>(scripts, "File10")->currentItem()->text(), QStringLiteral("Evening"));
  const std::string saved = ReadAll(kex_ / "Autoscripts" / "Evening");
  Find<QPlainTextEdit>(scripts, "Text2")->setPlainText(QStringLiteral("changed"));
  // Saving over it asks exactly once, naming Evening. With answer_ false that is a Cancel, so the
  // file keeps its saved contents.
  Click(Find(scripts, "Command7"));
  QCOMPARE(static_cast<int>(questions_.size()), 1);
  QVERIFY(questions_[0].contains(QStringLiteral("Evening")));
  QCOMPARE(ReadAll(kex_ / "Autoscripts" / "Evening"), saved);
  // The status line was emptied by this action, and nothing new was said.
  QVERIFY(said->text().isEmpty());  // the next action clears the line
}

}  // namespace kex::ui

// Creates the application object and runs every private slot of UiTest as a test.
QTEST_MAIN(kex::ui::UiTest)
#include "ui_test.moc"
