// A change a killed process left unfinished, met in the window: asked about as the window opens,
// undone on the player's word, and until then no control changes the game.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <fstream>
#include <sstream>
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

class PendingChangeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void UndoItNowAtStartUpPutsTheGameBackAndTheWindowWorksAgain();
  void LaterKeepsItPendingAndControlsThatChangeTheGameSaySoUntilUndone();
  void AFailedUndoIsShownAndTheChangeStaysPending();

 private:
  KEXForm* OpenMain() { return ui::OpenMain(*form2_, kex_); }
  bool SwitchUndone() const {
    return fs::is_directory(eaw_ / "Music") && !fs::exists(eaw_ / "Classic") &&
           !fs::exists(kex_ / kJournalFile);
  }

  std::unique_ptr<QTemporaryDir> tmp_;
  fs::path eaw_, kex_;
  std::unique_ptr<Form2> form2_;
  std::vector<Shown> messages_;
  std::vector<QString> questions_;
  bool answer_ = false;
};

void PendingChangeTest::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tmp_->isValid());
  MakeDemoIn(*tmp_, eaw_, kex_);
  // A switch to the music set "Modern" killed between its two renames: the active set "Classic"
  // went back under its own name, and no folder is Music.
  fs::rename(eaw_ / "Music", eaw_ / "Classic");
  std::ofstream(kex_ / kJournalFile, std::ios::binary)
      << "KEX change\tthe switch to the music set \"Modern\"\r\n"
      << "renamed\tE\tMusic\tE\tClassic\r\n";
  messages_.clear();
  SetMessageSink([this](MessageKind kind, const QString&, const QString& text) {
    messages_.push_back({kind, text});
  });
  questions_.clear();
  answer_ = false;
  SetConfirmSink([this](const QString&, const QString& text) {
    questions_.push_back(text);
    return answer_;
  });
  form2_ = std::make_unique<Form2>();
  QVERIFY(!form2_->Form_Load(PathToQt(eaw_)));
  form2_->show();
}

void PendingChangeTest::cleanup() {
  SetFaultHook({});
  form2_.reset();
  SetConfirmSink({});
  SetMessageSink({});
  tmp_.reset();
}

void PendingChangeTest::UndoItNowAtStartUpPutsTheGameBackAndTheWindowWorksAgain() {
  answer_ = true;
  KEXForm* form = OpenMain();
  QVERIFY(form);
  QCOMPARE(static_cast<int>(questions_.size()), 1);
  QVERIFY(questions_[0].contains("the switch to the music set \"Modern\""));
  QVERIFY(SwitchUndone());
  // The start-up's warning is not shown besides the question; what was done is.
  QCOMPARE(static_cast<int>(messages_.size()), 1);
  QCOMPARE(messages_[0].kind, MessageKind::kInfo);
  QVERIFY(messages_[0].text.contains("Undone"));
  QVERIFY(!Find(form, "UndoPending")->isVisible());

  QVERIFY(ClickRow(form, "G-Cloud textures"));
  QVERIFY(Loaded(form, "G-Cloud textures"));
  QVERIFY(fs::exists(eaw_ / "clouds.tpc"));
  QCOMPARE(static_cast<int>(messages_.size()), 1);
}

void PendingChangeTest::LaterKeepsItPendingAndControlsThatChangeTheGameSaySoUntilUndone() {
  const std::string ini = ReadAll(eaw_ / "eaw.ini");
  KEXForm* form = OpenMain();
  QVERIFY(form);
  QCOMPARE(static_cast<int>(questions_.size()), 1);
  QVERIFY(messages_.empty());
  QVERIFY(fs::exists(kex_ / kJournalFile) && fs::is_directory(eaw_ / "Classic"));
  auto* undo = Find<QPushButton>(form, "UndoPending");
  QVERIFY(undo->isVisible());
  form->resize(form->minimumSize());  // the bar still has room for the button and its own
  QApplication::processEvents();
  for (QWidget* w : undo->parentWidget()->findChildren<QWidget*>())
    if (w->isVisible())
      QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));

  // A folder click, refused in the core as well, and a settings box, which the core would write.
  QVERIFY(ClickRow(form, "G-Cloud textures"));
  QVERIFY(!Loaded(form, "G-Cloud textures"));
  QVERIFY(!fs::exists(eaw_ / "clouds.tpc"));
  auto* start_on_ground = Find<QCheckBox>(form, "Check1");
  Click(start_on_ground);
  QVERIFY(!start_on_ground->isChecked());
  QCOMPARE(ReadAll(eaw_ / "eaw.ini"), ini);
  QCOMPARE(static_cast<int>(messages_.size()), 2);
  for (const Shown& shown : messages_) {
    QCOMPARE(shown.kind, MessageKind::kWarning);
    QVERIFY(shown.text.contains("the switch to the music set \"Modern\""));
    QVERIFY(shown.text.contains("Undo the change cut short"));
  }
  // What only shows goes on working.
  auto* filter = Find<QComboBox>(form, "List3");
  Q_EMIT filter->activated(filter->findText("Graphics"));
  QCOMPARE(FolderGridOf(form)->model()->rowCount(), 2);
  QCOMPARE(static_cast<int>(messages_.size()), 2);

  Click(undo);
  QVERIFY(SwitchUndone());
  QVERIFY(!undo->isVisible());
  QVERIFY(messages_.back().text.contains("Undone"));
  QVERIFY(ClickRow(form, "G-Cloud textures"));
  QVERIFY(Loaded(form, "G-Cloud textures"));
}

void PendingChangeTest::AFailedUndoIsShownAndTheChangeStaysPending() {
  KEXForm* form = OpenMain();
  QVERIFY(form);
  SetFaultHook([](FsOp op, const fs::path& path) {
    return op == FsOp::kRemove && path.filename() == kJournalFile
               ? std::make_error_code(std::errc::io_error)
               : std::error_code();
  });
  auto* undo = Find<QPushButton>(form, "UndoPending");
  Click(undo);
  QCOMPARE(static_cast<int>(messages_.size()), 1);
  QCOMPARE(messages_[0].kind, MessageKind::kError);
  QVERIFY(messages_[0].text.contains(QString::fromUtf8(kJournalFile)));
  QVERIFY(undo->isVisible());
  QVERIFY(ClickRow(form, "G-Cloud textures"));
  QVERIFY(!Loaded(form, "G-Cloud textures"));

  SetFaultHook({});
  Click(undo);
  QVERIFY(SwitchUndone());
  QVERIFY(!undo->isVisible());
}

}  // namespace kex::ui

QTEST_MAIN(kex::ui::PendingChangeTest)
#include "pending_change_test.moc"
