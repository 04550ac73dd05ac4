// Long work from the window runs off its thread: the window goes on painting meanwhile, and
// Cancel in the progress dialog stops the load and undoes it.
#include "ui/long_work.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <map>
#include <vector>

#include "demo/demo.h"
#include "ui/form2.h"
#include "ui/kex_form.h"
#include "ui/messages.h"
#include "ui/text_codec.h"
#include "window_test_support.h"

namespace kex::ui {

// Counts the paints of every widget while it lives.
class PaintCounter : public QObject {
 public:
  PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class LongWorkTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void ALoadOfAHundredMegabytesLeavesTheWindowPaintingAndLoadsWhole();
  void CancelStopsTheLoadAndLeavesTheGameAsItWas();

 private:
  // Every file of the game directory with its size: what a cancelled change must leave alone.
  std::map<std::string, std::uintmax_t> GameFiles() const {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(eaw_))
      if (entry.is_regular_file())
        files[entry.path().lexically_relative(eaw_).generic_string()] = entry.file_size();
    return files;
  }

  std::unique_ptr<QTemporaryDir> tmp_;
  fs::path eaw_, kex_;
  std::unique_ptr<Form2> form2_;
  std::vector<Shown> messages_;
};

void LongWorkTest::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tmp_->isValid());
  MakeDemoIn(*tmp_, eaw_, kex_);
  const fs::path big = kex_ / "G-Big textures";
  fs::create_directories(big);
  const std::string megabyte(1 << 20, 'x');
  for (int i = 0; i < 100; ++i)
    std::ofstream(big / ("big" + std::to_string(i) + ".tpc"), std::ios::binary) << megabyte;
  messages_.clear();
  SetMessageSink([this](MessageKind kind, const QString&, const QString& text) {
    messages_.push_back({kind, text});
  });
  form2_ = std::make_unique<Form2>();
  QVERIFY(!form2_->Form_Load(PathToQt(eaw_)));
  form2_->show();
}

void LongWorkTest::cleanup() {
  form2_.reset();
  SetMessageSink({});
  tmp_.reset();
}

void LongWorkTest::ALoadOfAHundredMegabytesLeavesTheWindowPaintingAndLoadsWhole() {
  KEXForm* form = OpenMain(*form2_, kex_);
  QVERIFY(form);
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    ++ticks;
    form->update();  // asks for a paint, as an exposed window would
  });
  ticker.start(1);
  PaintCounter counter;
  QVERIFY(ClickRow(form, "G-Big textures"));
  ticker.stop();
  QVERIFY2(ticks >= 2, qPrintable(QString::number(ticks)));
  QVERIFY2(counter.paints >= 2, qPrintable(QString::number(counter.paints)));
  QVERIFY(Loaded(form, "G-Big textures"));
  QCOMPARE(fs::file_size(eaw_ / "big99.tpc"), std::uintmax_t{1} << 20);
  QVERIFY(messages_.empty());
  QVERIFY(!form->findChild<WorkDialog*>());  // gone with its work
}

void LongWorkTest::CancelStopsTheLoadAndLeavesTheGameAsItWas() {
  KEXForm* form = OpenMain(*form2_, kex_);
  QVERIFY(form);
  const auto before = GameFiles();
  // The player presses Cancel as soon as the dialog exists, before it is even shown.
  bool pressed = false;
  QTimer presser;
  QObject::connect(&presser, &QTimer::timeout, [&] {
    auto* dialog = form->findChild<WorkDialog*>();
    if (!dialog || pressed) return;
    pressed = true;
    dialog->findChild<QAbstractButton*>(QStringLiteral("WorkCancel"))->click();
  });
  presser.start(0);
  QVERIFY(ClickRow(form, "G-Big textures"));
  presser.stop();
  QVERIFY(pressed);
  QVERIFY(!Loaded(form, "G-Big textures"));
  QVERIFY(GameFiles() == before);
  QCOMPARE(static_cast<int>(messages_.size()), 1);
  QCOMPARE(messages_[0].kind, MessageKind::kError);
  QVERIFY2(messages_[0].text.contains("Cancelled.") && messages_[0].text.contains("undone"),
           qPrintable(messages_[0].text));
  // The window works as before: the next click loads.
  QVERIFY(ClickRow(form, "G-Big textures"));
  QVERIFY(Loaded(form, "G-Big textures"));
}

}  // namespace kex::ui

QTEST_MAIN(kex::ui::LongWorkTest)
#include "long_work_test.moc"
