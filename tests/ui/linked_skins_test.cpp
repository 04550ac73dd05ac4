// The linked-skins list of the Planes and Skins tab: saving it as the switched plane folder's
// skins.txt from a button that says where it saved, also after a complete-set swap, and the
// "Find skin last!" hover on the Skins tab redrawing the slot grid.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "ui/form2.h"
#include "ui/kex_form.h"
#include "ui/messages.h"
#include "window_test_support.h"

namespace kex::ui {
namespace {

// Clicks a radio button or check box on its indicator: its caption may be short.
void ClickIndicator(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, {6, w->height() / 2}); }

int G1Row(QTableView* g1, const QString& folder) {
  for (int r = 0; r < g1->model()->rowCount(); ++r)
    if (g1->model()->index(r, 0).data().toString() == folder) return r;
  return -1;
}

QString TextOf(QWidget* w) { return Unmarked(w->property("text").toString()); }

}  // namespace

class LinkedSkinsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void SaveButtonWritesTheListIntoTheSwitchedFoldersSkinsTxtAndSaysSo();
  void ACompleteSetSwapLeavesTheSaveButtonWorking();
  void HoveringASkinWithFindSkinLastFiltersTheSlotGridOnItsTab();

 private:
  // Opens the window with the plane set loaded, shows the Planes and Skins tab, chooses
  // "Add" and switches P-11 Spitfire Vb (whose skins.txt lists two skins).
  QWidget* SwitchSpitfireAdding(bool find_skin_last);
  QString Skins() const { return QString::fromStdString(ReadAll(spitfire_ / "skins.txt")); }

  std::unique_ptr<DemoWindow> demo_;
  fs::path spitfire_;
  KEXForm* form_ = nullptr;
};

void LinkedSkinsTest::init() {
  demo_ = std::make_unique<DemoWindow>();
  spitfire_ = demo_->kex / "F-Alternative FMs" / "P-11 Spitfire Vb";
  SetConfirmSink([](const QString&, const QString&) { return true; });
  form_ = demo_->Open();
  QVERIFY(form_);
}

void LinkedSkinsTest::cleanup() {
  demo_.reset();
  SetConfirmSink({});
}

QWidget* LinkedSkinsTest::SwitchSpitfireAdding(bool find_skin_last) {
  for (const char* folder : {"C-Set One", "F-Alternative FMs"})
    if (!Loaded(form_, folder) && !ClickRow(form_, folder)) return nullptr;
  QWidget* tab = ShowTab(form_, QStringLiteral("Planes and Skins"));
  QApplication::processEvents();
  if (find_skin_last) ClickIndicator(Find(tab, "Check16"));
  ClickIndicator(Find(tab, "Option6_2"));
  auto* g1 = Find<QTableView>(tab, "G1");
  int row = G1Row(g1, QStringLiteral("P-11 Spitfire Vb"));
  if (row < 0) return nullptr;
  g1->setCurrentIndex(g1->model()->index(row, 0));
  QTest::keyClick(g1, Qt::Key_Return);
  return tab;
}

void LinkedSkinsTest::SaveButtonWritesTheListIntoTheSwitchedFoldersSkinsTxtAndSaysSo() {
  QWidget* tab = SwitchSpitfireAdding(false);
  QVERIFY(tab);
  auto* list = Find<QListWidget>(tab, "List1");
  QCOMPARE(list->count(), 2);  // the folder's skins.txt
  QWidget* save = Find(tab, "Label31");
  QVERIFY2(save->isVisible(), "no save button after a switch");
  QVERIFY(!save->isEnabled());  // the list is as saved
  auto* folder = tab->findChild<QLabel*>(QStringLiteral("LinkedFolder"));
  QVERIFY(folder && folder->text().contains(QStringLiteral("P-11 Spitfire Vb\\skins.txt")));

  // An entry clicked goes; the save writes the rest, one line each.
  QVERIFY(!list->toolTip().isEmpty());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0)).center());
  QCOMPARE(list->count(), 1);
  QVERIFY(save->isEnabled());
  Click(save);
  QCOMPARE(Skins(), QStringLiteral("A-11 Spitfire IX clipped wings\r\n"));
  QVERIFY(!save->isEnabled());
  auto* note = tab->findChild<QLabel*>(QStringLiteral("LinkedNote"));
  QVERIFY(note && note->isVisible());
  QCOMPARE(note->text(), QStringLiteral("Saved to P-11 Spitfire Vb\\skins.txt"));

  // A skin clicked on the Skins tab joins the list, and the save is due again.
  QWidget* skins = ShowTab(form_, QStringLiteral("Skins"));
  auto* sk1 = Find<QTableWidget>(skins, "SK1");
  auto found =
      sk1->findItems(QStringLiteral("A-11 Spitfire IX invasion stripes"), Qt::MatchExactly);
  QCOMPARE(found.size(), 1);
  QTest::mouseClick(sk1->viewport(), Qt::LeftButton, {}, sk1->visualItemRect(found[0]).center());
  ShowTab(form_, QStringLiteral("Planes and Skins"));
  QCOMPARE(list->count(), 2);
  QVERIFY(save->isEnabled());
  QVERIFY(!note->text().startsWith(QStringLiteral("Saved")));
  QVERIFY(demo_->messages.empty());
}

void LinkedSkinsTest::ACompleteSetSwapLeavesTheSaveButtonWorking() {
  QWidget* tab = SwitchSpitfireAdding(true);  // the box that used to show the save
  QVERIFY(tab);
  QVERIFY(ClickRow(form_, QStringLiteral("C-Set Two")));
  QVERIFY(Loaded(form_, QStringLiteral("C-Set Two")));
  QVERIFY(!Loaded(form_, QStringLiteral("C-Set One")));
  if (!Loaded(form_, QStringLiteral("F-Alternative FMs")))
    QVERIFY(ClickRow(form_, QStringLiteral("F-Alternative FMs")));
  ShowTab(form_, QStringLiteral("Planes and Skins"));
  QApplication::processEvents();
  QWidget* save = Find(tab, "Label31");
  QVERIFY(save->isVisible());
  QCOMPARE(TextOf(save), QStringLiteral("Save for the selected P folder"));
  auto* list = Find<QListWidget>(tab, "List1");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  Click(save);
  QCOMPARE(Skins(), QStringLiteral("A-11 Spitfire IX invasion stripes\r\n"));
  QVERIFY(demo_->messages.empty());
}

void LinkedSkinsTest::HoveringASkinWithFindSkinLastFiltersTheSlotGridOnItsTab() {
  QWidget* tab = SwitchSpitfireAdding(true);
  QVERIFY(tab);
  QVERIFY(Find<QCheckBox>(tab, "Check16")->isChecked());
  QWidget* skins = ShowTab(form_, QStringLiteral("Skins"));
  auto* sk1 = Find<QTableWidget>(skins, "SK1");
  auto found = sk1->findItems(QStringLiteral("A-16 Bf 109E JG 26"), Qt::MatchExactly);
  QCOMPARE(found.size(), 1);
  Q_EMIT sk1->cellEntered(found[0]->row(), 0);  // the pointer over the skin
  ShowTab(form_, QStringLiteral("Planes and Skins"));
  auto* g1 = Find<QTableView>(tab, "G1");
  for (const char* folder : {"P-11 Spitfire Vb", "P-16 Bf 109E-7"}) {
    int row = G1Row(g1, QString::fromUtf8(folder));
    QVERIFY(row >= 0);
    QCOMPARE(g1->isRowHidden(row), QString::fromUtf8(folder) != QStringLiteral("P-16 Bf 109E-7"));
  }
}

}  // namespace kex::ui

QTEST_MAIN(kex::ui::LinkedSkinsTest)
#include "linked_skins_test.moc"
