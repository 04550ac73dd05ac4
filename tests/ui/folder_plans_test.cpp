// What a click on a folder would do, told before it is clicked: the plan under the description,
// the "!" of a white row whose load writes over a loaded folder, the question such a click asks
// first (and "Do not ask again", kept in the library), and the Conflicts view.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "ui/folder_grid_model.h"
#include "ui/plan_text.h"
#include "ui/window_state.h"
#include "window_test_support.h"

// Registers PlanLine with Qt's meta-type system, which QTest::addColumn and QFETCH need for the
// plan column.
Q_DECLARE_METATYPE(kex::PlanLine)

namespace kex::ui {
namespace {

// A folder beside the demo's that carries G-Cloud textures' clouds.tpc and one file of its own.
const QString kExtra = QStringLiteral("G-Clouds extra");

// The parent folders are made first, so a file can go into a folder that does not exist yet, such
// as the extra folder.
void PutFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// One .LDR record: 3-byte start, 3-byte end (little-endian), then the bytes.
std::string LdrRecord(unsigned start, const std::string& bytes) {
  // The end address is inclusive. With start 0x0FFE and "abcd", end is 0x1001, so the head is FE
  // 0F 00 01 10 00.
  const unsigned end = start + static_cast<unsigned>(bytes.size()) - 1;
  std::string head;
  for (unsigned v : {start, end})
    for (int shift : {0, 8, 16}) head += static_cast<char>((v >> shift) & 0xFF);
  return head + bytes;
}

/// Loads or unloads the folder `name` as a click on its row does, asking nothing.
void ClickInCore(KEXForm* form, const QString& name) {
  // FindRow's result is dereferenced without a check, so the name must be a row of the grid.
  // Calling the click handler directly means no question box is shown.
  form->Handle([&] {
    FolderGrid& grid = form->selector().Unigrid();
    grid.Unigrid_Click(*grid.FindRow(FromQt(name)));
  });
}

/// The question box the window shows, answered as the player would once it shows.
class Answerer : public QObject {
 public:
  // The timer fires inside whatever event loop is running, including the box's own loop, so Answer
  // runs while the box waits for its answer.
  Answerer(bool yes, bool never_again) : yes_(yes), never_again_(never_again) {
    // The box runs its own event loop: it is looked for until it shows.
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
    timer_.start();
  }
  int asked = 0;
  QString text;

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Any other modal widget is ignored, so only the window's checked question is answered and
    // counted.
    if (!box || box->objectName() != QStringLiteral("CheckedQuestion")) return;
    ++asked;
    text = box->text();
    // The tick is set before the button is clicked, so the answer and the tick arrive together.
    Find<QCheckBox>(box, "QuestionCheck")->setChecked(never_again_);
    Find<QPushButton>(box, yes_ ? "AnswerYes" : "AnswerNo")->click();
  }
  bool yes_, never_again_;
  // The timer is a member and stops when the Answerer goes out of scope, so the answering ends
  // with each block.
  QTimer timer_;
};

}  // namespace

class FolderPlansTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void PlanTextGivesCountsAndAFewNames_data();
  void PlanTextGivesCountsAndAFewNames();
  void TheRowUnderThePointerOrSelectedSaysWhatItsClickWouldDo_data();
  void TheRowUnderThePointerOrSelectedSaysWhatItsClickWouldDo();
  void AWhiteRowIsMarkedWhileItsLoadWouldWriteOverALoadedFolder();
  void SuchAClickAsksFirstAndDoNotAskAgainLastsAcrossStarts();
  void ConflictsListsThePairsOfLoadedFolders();

 private:
  QString PlanShown() { return Find<QLabel>(form_, "PlanLabel")->text(); }

  std::unique_ptr<DemoWindow> demo_;
  KEXForm* form_ = nullptr;
};

// The extra folder has a clouds.tpc with the same name as the one in G-Cloud textures, plus
// fog.tpc of its own. LdrRecord(0x0FFE, "abcd") covers bytes 0x0FFE to 0x1001, which overlaps
// 0x1000 to 0x1001.
void FolderPlansTest::init() {
  demo_ = std::make_unique<DemoWindow>();
  PutFile(demo_->kex / FromQt(kExtra) / "clouds.tpc", "extra clouds");
  PutFile(demo_->kex / FromQt(kExtra) / "fog.tpc", "extra fog");
  // Its patch writes two of the bytes the widescreen patch writes at 0x1000.
  PutFile(demo_->kex / "G-Wide gauges" / "gauges.LDR", LdrRecord(0x0FFE, "abcd"));
  form_ = demo_->Open();
  QVERIFY(form_);
}

void FolderPlansTest::cleanup() {
  // The messages live in the demo, so they are copied before it is destroyed. Any message shown
  // during a test fails it, and the failure shows the first message.
  const std::vector<QString> said = demo_->messages;
  demo_.reset();
  QVERIFY2(said.empty(), said.empty() ? "" : qPrintable(said.front()));
}

void FolderPlansTest::PlanTextGivesCountsAndAFewNames_data() {
  QTest::addColumn<std::vector<PlanLine>>("plan");
  QTest::addColumn<bool>("unloading");
  QTest::addColumn<QString>("said");
  std::vector<PlanLine> many_owners;
  for (const char* owner : {"G-One", "the game", "G-Two", "G-Three", "G-Four", "G-Four"})
    many_owners.push_back({"overwrite", {"top", "a.tpc", owner}});
  many_owners.push_back({"patch-overlap",
                         {"a.ldr",
                          "0x000010-0x000011,0x000020-0x000021,"
                          "0x000030-0x000031",
                          "E-Wide", "wide.LDR"}});
  // The first three owners are named: G-One, the game and G-Two. The other three files belong to
  // G-Three and G-Four, so they read "3 of 2 more folders". Of the three ranges, two are named and
  // the third is counted.
  QTest::newRow("owners past the third are counted")
      << many_owners << false
      << QStringLiteral(
             "Loading it: writes over 1 file of G-One, 1 of the game, 1 of G-Two and 3 "
             "of 2 more folders; its patch shares bytes 0x000010-0x000011, "
             "0x000020-0x000021 and 1 more range of eaw.exe with E-Wide");
  QTest::newRow("an unload that rebuilds eaw.exe")
      << std::vector<PlanLine>{{"delete", {"top", "fly.cfg"}},
                               {"put-back", {"top", "planes.dat", "the game's original"}},
                               {"restore", {"eaw.exe", "rebuilt from the reference"}}}
      << true
      << QStringLiteral(
             "Unloading it: deletes 1 file; puts back 1 of the game's originals; "
             "rebuilds eaw.exe from the reference");
  QTest::newRow("refused") << std::vector<PlanLine>{{"refused", {"cut.LDR is damaged"}}} << false
                           << QStringLiteral("Loading it would be refused: cut.LDR is damaged");
}

void FolderPlansTest::PlanTextGivesCountsAndAFewNames() {
  QFETCH(std::vector<PlanLine>, plan);
  QFETCH(bool, unloading);
  QFETCH(QString, said);
  QCOMPARE(PlanText(plan, unloading, 1), said);
}

void FolderPlansTest::TheRowUnderThePointerOrSelectedSaysWhatItsClickWouldDo_data() {
  QTest::addColumn<QStringList>("loaded");
  QTest::addColumn<QString>("row");
  QTest::addColumn<bool>("by_keys");
  QTest::addColumn<QString>("said");
  // Loading A-Spitfire pack while A-Mustang pack is loaded unloads A-Mustang pack first.
  QTest::newRow("a load its kind rule makes unload another first")
      << QStringList{"A-Mustang pack"} << QStringLiteral("A-Spitfire pack") << false
      << QStringLiteral(
             "Loading it: unloads A-Mustang pack (one A folder at a time); adds 3 files");
  QTest::newRow("a load over a loaded folder's file, the row selected")
      << QStringList{"G-Cloud textures"} << kExtra << true
      << QStringLiteral("Loading it: adds 1 file; writes over 1 file of G-Cloud textures");
  QTest::newRow("a patch over a loaded patch's bytes")
      << QStringList{"E-Widescreen patch"} << QStringLiteral("G-Wide gauges") << false
      << QStringLiteral(
             "Loading it: its patch shares bytes 0x001000-0x001001 of eaw.exe with "
             "E-Widescreen patch");
  // The extra folder is loaded on top of G-Cloud textures. Unloading it deletes its two files and
  // puts back the clouds.tpc of G-Cloud textures.
  QTest::newRow("an unload that puts back what the folder under it brought")
      << QStringList{"G-Cloud textures", kExtra} << kExtra << false
      << QStringLiteral("Unloading it: deletes 2 files; puts back 1 for G-Cloud textures");
}

void FolderPlansTest::TheRowUnderThePointerOrSelectedSaysWhatItsClickWouldDo() {
  QFETCH(QStringList, loaded);
  QFETCH(QString, row);
  QFETCH(bool, by_keys);
  QFETCH(QString, said);
  // The folders are loaded in the listed order, which matters where a later one writes over an
  // earlier one.
  for (const QString& name : loaded) ClickInCore(form_, name);
  QTableView* grid = FolderGridOf(form_);
  const QModelIndex index = RowOf(form_, row);
  QVERIFY(index.isValid());
  // The row is scrolled into view so that its visual rectangle lies on screen where the pointer
  // can reach it.
  grid->scrollTo(index);
  if (by_keys) {
    grid->setFocus();
    grid->setCurrentIndex(index);
  } else {
    QTest::mouseMove(grid->viewport(), grid->visualRect(index).center());
  }
  // The label changes only after the hover or the selection has been handled, so the comparison is
  // retried.
  QTRY_COMPARE(PlanShown(), said);
  // The click done, the same row tells what the next one would do.
  if (!by_keys) return;
  // Here the row is the extra folder with G-Cloud textures loaded. After it loads, the plan tells
  // of its unload, which deletes its two files.
  ClickInCore(form_, row);
  QVERIFY(PlanShown().startsWith(QStringLiteral("Unloading it: deletes 2 files")));
}

void FolderPlansTest::AWhiteRowIsMarkedWhileItsLoadWouldWriteOverALoadedFolder() {
  auto mark = [this](const QString& name) {
    // The mark is the text in column 2 of the folder's row.
    return RowOf(form_, name).siblingAtColumn(2).data().toString();
  };
  QCOMPARE(mark(kExtra), QString());
  ClickInCore(form_, QStringLiteral("G-Cloud textures"));
  QCOMPARE(mark(kExtra), QStringLiteral("!"));
  QCOMPARE(RowOf(form_, kExtra).siblingAtColumn(2).data(Qt::BackgroundRole).value<QColor>(),
           FolderGridModel::MarkBackground());
  QCOMPARE(mark(QStringLiteral("G-Cloud textures")), QStringLiteral("S"));
  QCOMPARE(mark(QStringLiteral("G-Cockpit gauges")), QString());  // its own files only
  QVERIFY(Find<QLabel>(form_, "MarkLegend")->isVisible());
  // Unloading G-Cloud textures leaves nothing for the extra folder to write over, so its mark goes
  // away.
  ClickInCore(form_, QStringLiteral("G-Cloud textures"));
  QCOMPARE(mark(kExtra), QString());
}

void FolderPlansTest::SuchAClickAsksFirstAndDoNotAskAgainLastsAcrossStarts() {
  ClickInCore(form_, QStringLiteral("G-Cloud textures"));
  {
    // No with the tick ticked: the folder stays unloaded, the game keeps the clouds.tpc of G-Cloud
    // textures, and the next click still asks.
    Answerer no(false, true);  // the tick goes with a No: nothing is kept
    QVERIFY(ClickRow(form_, kExtra));
    QCOMPARE(no.asked, 1);
    QVERIFY2(no.text.contains(QStringLiteral("clouds.tpc from G-Cloud textures")),
             qPrintable(no.text));
  }
  QVERIFY(!Loaded(form_, kExtra));
  QCOMPARE(ReadAll(demo_->eaw / "clouds.tpc"),
           ReadAll(demo_->kex / "G-Cloud textures" / "clouds.tpc"));
  {
    // Yes with the tick ticked loads the folder. The unload and the reload after it then ask
    // nothing.
    Answerer yes(true, true);
    QVERIFY(ClickRow(form_, kExtra));
    QCOMPARE(yes.asked, 1);
  }
  QVERIFY(Loaded(form_, kExtra));
  QCOMPARE(ReadAll(demo_->eaw / "clouds.tpc"), std::string("extra clouds"));
  for (int click = 0; click < 2; ++click) {  // the unload and the load again ask nothing
    Answerer none(false, false);
    QVERIFY(ClickRow(form_, kExtra));
    QCOMPARE(none.asked, 0);
  }
  QVERIFY(Loaded(form_, kExtra));

  // The layout saved on leaving keeps the choice beside it; the next start reads it back.
  form_->SaveLayout();
  // The saved state file now holds the choice not to ask again.
  QVERIFY(!ReadAskBeforeWritingOver(demo_->kex / kWindowStateFile));
  // Resetting the locator closes the first window. A new Form2 reads the state file on its way to
  // the main window, so the unload and the load there must also ask nothing.
  demo_->locator.reset();
  Form2 again;
  QVERIFY(again.Form_Load(PathToQt(demo_->eaw)));
  QVERIFY(again.Command1_Click());
  form_ = again.kex_form();
  QVERIFY(form_ && QTest::qWaitForWindowExposed(form_));
  Answerer none(false, false);
  QVERIFY(ClickRow(form_, kExtra));
  QVERIFY(ClickRow(form_, kExtra));
  QCOMPARE(none.asked, 0);
  QVERIFY(Loaded(form_, kExtra));
}

void FolderPlansTest::ConflictsListsThePairsOfLoadedFolders() {
  // Returns the dialog the button opens as the active modal widget, or null when none shows.
  auto open = [this]() -> QDialog* {
    Click(Find(form_, "ConflictsButton"));
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
  };
  QDialog* dialog = open();
  QVERIFY(dialog);
  QCOMPARE(Find<QLabel>(dialog, "NoConflicts")->text(),
           QStringLiteral("No conflicts among the loaded folders."));
  dialog->close();

  // Loading both folders makes a single pair, which shares clouds.tpc.
  for (const QString& name : {QStringLiteral("G-Cloud textures"), kExtra}) ClickInCore(form_, name);
  dialog = open();
  QVERIFY(dialog);
  auto* table = Find<QTableWidget>(dialog, "ConflictsTable");
  QCOMPARE(table->rowCount(), 1);
  QStringList cells;
  for (int c = 0; c < table->columnCount(); ++c) cells << table->item(0, c)->text();
  // The cells give the kind of conflict, the pair, the shared file, and G-Clouds extra, the folder
  // that was loaded second.
  QCOMPARE(cells, (QStringList{QStringLiteral("Same file"),
                               QStringLiteral("G-Clouds extra and G-Cloud textures"),
                               QStringLiteral("clouds.tpc"), QStringLiteral("G-Clouds extra")}));
  dialog->close();
}

}  // namespace kex::ui

QTEST_MAIN(kex::ui::FolderPlansTest)
#include "folder_plans_test.moc"
