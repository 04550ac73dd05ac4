// "Check game directory" in the window: it says the game agrees with the record, or lists what
// differs, changes nothing, and also runs while a change cut short waits to be undone.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <fstream>
#include <vector>

#include "base/change.h"
#include "base/fsio.h"
#include "demo/demo.h"
#include "ui/form2.h"
#include "ui/kex_form.h"
#include "ui/messages.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

template <typename W = QWidget>
W* Find(QWidget* root, const char* name) {
  W* w = root->findChild<W*>(QString::fromUtf8(name));
  if (!w) qFatal("no widget named %s", name);
  return w;
}

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

struct Shown {
  MessageKind kind;
  QString text;
};

}  // namespace

class CheckGameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void SaysTheGameAgreesThenListsWhatDiffersAndChangesNothing();
  void RunsWhileAChangeCutShortWaitsAndNamesIt();

 private:
  KEXForm* OpenMain();
  void ClickRow(KEXForm* form, const QString& name);

  std::unique_ptr<QTemporaryDir> tmp_;
  fs::path eaw_, kex_;
  std::unique_ptr<Form2> form2_;
  std::vector<Shown> messages_;
};

void CheckGameTest::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tmp_->isValid());
  fs::path root = PathFromQt(tmp_->path());
  demo::MakeDemo(root);
  eaw_ = root / "EAW";
  kex_ = root / "KEX";
  messages_.clear();
  SetMessageSink([this](MessageKind kind, const QString&, const QString& text) {
    messages_.push_back({kind, text});
  });
  SetConfirmSink([](const QString&, const QString&) { return false; });  // "Later"
  form2_ = std::make_unique<Form2>();
  QVERIFY(!form2_->Form_Load(PathToQt(eaw_)));
  form2_->show();
}

void CheckGameTest::cleanup() {
  form2_.reset();
  SetConfirmSink({});
  SetMessageSink({});
  tmp_.reset();
}

KEXForm* CheckGameTest::OpenMain() {
  auto* tree = Find<QTreeView>(form2_.get(), "Dir1");
  auto* model = qobject_cast<QFileSystemModel*>(tree->model());
  tree->setCurrentIndex(model->index(PathToQt(kex_)));
  Click(Find(form2_.get(), "Command1"));
  KEXForm* form = form2_->kex_form();
  if (form && !QTest::qWaitForWindowExposed(form)) return nullptr;
  return form;
}

void CheckGameTest::ClickRow(KEXForm* form, const QString& name) {
  QAbstractItemModel* model = form->Unigrid->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    QModelIndex index = model->index(r, 1);
    if (index.data().toString() != name) continue;
    QTest::mouseClick(form->Unigrid->viewport(), Qt::LeftButton, {},
                      form->Unigrid->visualRect(index).center());
    return;
  }
  QFAIL(qPrintable(name));
}

void CheckGameTest::SaysTheGameAgreesThenListsWhatDiffersAndChangesNothing() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  ClickRow(form, "G-Cloud textures");
  QVERIFY(fs::exists(eaw_ / "clouds.tpc"));
  messages_.clear();
  auto* check = Find<QPushButton>(form, "CheckGame");
  QCOMPARE(check->text(), QStringLiteral("Check game directory"));
  Click(check);
  QCOMPARE(static_cast<int>(messages_.size()), 1);
  QCOMPARE(messages_[0].kind, MessageKind::kInfo);
  QCOMPARE(messages_[0].text, QStringLiteral("The game directory agrees with the record."));

  fs::remove(eaw_ / "clouds.tpc");
  std::ofstream(eaw_ / "stray.txt") << "left behind";
  Click(check);
  QCOMPARE(static_cast<int>(messages_.size()), 2);
  QCOMPARE(messages_[1].kind, MessageKind::kWarning);
  QVERIFY2(messages_[1].text.contains("clouds.tpc is missing"), qPrintable(messages_[1].text));
  QVERIFY2(messages_[1].text.contains("stray.txt"), qPrintable(messages_[1].text));
  QVERIFY(fs::exists(eaw_ / "stray.txt"));
  QVERIFY(!fs::exists(eaw_ / "clouds.tpc"));
}

void CheckGameTest::RunsWhileAChangeCutShortWaitsAndNamesIt() {
  std::ofstream(kex_ / kJournalFile, std::ios::binary)
      << "KEX change\tload A-Mustang pack\r\ncreated\tE\tp51b.3dz\r\n";
  KEXForm* form = OpenMain();
  QVERIFY(form);
  messages_.clear();
  Click(Find<QPushButton>(form, "CheckGame"));
  QCOMPARE(static_cast<int>(messages_.size()), 1);
  QCOMPARE(messages_[0].kind, MessageKind::kWarning);
  // The check itself ran: not the refusal every control that changes the game meets now.
  QVERIFY2(messages_[0].text.startsWith("The game directory differs from the record:") &&
               messages_[0].text.contains("A change was cut short: load A-Mustang pack"),
           qPrintable(messages_[0].text));
  QVERIFY(fs::exists(kex_ / kJournalFile));
}

}  // namespace kex::ui

QTEST_MAIN(kex::ui::CheckGameTest)
#include "check_game_test.moc"
