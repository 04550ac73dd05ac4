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
#include "window_test_support.h"

namespace kex::ui {

// QTest calls init before each test slot and cleanup after it, so every test starts from a fresh
// demo and fresh sinks.
class CheckGameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void SaysTheGameAgreesThenListsWhatDiffersAndChangesNothing();
  void RunsWhileAChangeCutShortWaitsAndNamesIt();

 private:
  KEXForm* OpenMain() { return ui::OpenMain(*form2_, kex_); }

  std::unique_ptr<QTemporaryDir> tmp_;
  fs::path eaw_, kex_;
  std::unique_ptr<Form2> form2_;
  // Every message the sink receives, in the order it came, so a test can count the messages and
  // read them.
  std::vector<Shown> messages_;
};

void CheckGameTest::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tmp_->isValid());
  MakeDemoIn(*tmp_, eaw_, kex_);
  messages_.clear();
  SetMessageSink([this](MessageKind kind, const QString&, const QString& text) {
    messages_.push_back({kind, text});
  });
  // Every question the window asks is answered No.
  SetConfirmSink([](const QString&, const QString&) { return false; });  // "Later"
  form2_ = std::make_unique<Form2>();
  QVERIFY(!form2_->Form_Load(PathToQt(eaw_)));
  form2_->show();
}

void CheckGameTest::cleanup() {
  // The window is destroyed first, while the sinks are still set and its folders still exist. Only
  // then are the sinks cleared and the temporary folder removed.
  form2_.reset();
  SetConfirmSink({});
  SetMessageSink({});
  tmp_.reset();
}

void CheckGameTest::SaysTheGameAgreesThenListsWhatDiffersAndChangesNothing() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  // Loading G-Cloud textures puts clouds.tpc into the game folder, so the first check should find
  // that the game agrees with the record.
  QVERIFY(ClickRow(form, "G-Cloud textures"));
  QVERIFY(fs::exists(eaw_ / "clouds.tpc"));
  messages_.clear();
  auto* check = Find<QPushButton>(form, "CheckGame");
  QCOMPARE(Unmarked(check->text()), QStringLiteral("Check game directory"));
  Click(check);
  QCOMPARE(static_cast<int>(messages_.size()), 1);
  QCOMPARE(messages_[0].kind, MessageKind::kInfo);
  QCOMPARE(messages_[0].text, QStringLiteral("The game directory agrees with the record."));

  // One recorded file is removed and one unrecorded file is added. The single warning that follows
  // names both, and the check leaves each of them as it is.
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
  // A journal as a change cut short would leave it: a header line with the change's name, then a
  // tab-separated line for the file it had created, with CRLF line ends.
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
  // The journal is still there, so the check neither undid the change nor cleared it.
  QVERIFY(fs::exists(kex_ / kJournalFile));
}

}  // namespace kex::ui

// QTEST_MAIN makes the QApplication and runs each test slot, with init and cleanup around each
// one.
QTEST_MAIN(kex::ui::CheckGameTest)
#include "check_game_test.moc"
