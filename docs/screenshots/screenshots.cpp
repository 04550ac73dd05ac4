// Takes the user guide's pictures: the locator on a first start, then the main window on each
// tab with a little of the demo loaded, and the links browser. Run by scripts/screenshots under a
// virtual display: ui_screenshots DEMO_DIR OUT_DIR (DEMO_DIR as `kexctl make-demo` leaves it).
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <string>

#include "base/fsio.h"
#include "ui/browser.h"
#include "ui/form2.h"
#include "ui/kex_form.h"
#include "ui/long_work.h"
#include "ui/messages.h"
#include "ui/text_codec.h"

namespace {

QString out_dir;

void Save(QWidget* window, const char* name) {
  QApplication::processEvents();
  QTest::qWait(300);
  QString path = out_dir + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png");
  if (!window->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kex;
  if (argc != 3) {
    std::fprintf(stderr, "usage: ui_screenshots DEMO_DIR OUT_DIR\n");
    return 2;
  }
  ui::PrepareWebEngine();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kexselector"));
  out_dir = QString::fromLocal8Bit(argv[2]);
  const fs::path demo = fs::absolute(argv[1]);
  const fs::path eaw = demo / "EAW", kex = demo / "KEX";
  ui::SetMessageSink([](MessageKind, const QString&, const QString& text) {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
  });

  // A first start: the locator asks for the library.
  auto locator = std::make_unique<ui::Form2>();
  locator->Form_Load(ui::PathToQt(eaw));
  locator->resize(760, 520);
  locator->show();
  if (!QTest::qWaitForWindowExposed(locator.get())) std::fprintf(stderr, "locator not shown\n");
  Save(locator.get(), "locator");
  locator.reset();

  // Later starts go straight to the main window on the library of the last run.
  WriteFileAtomic(eaw / "LastKEXDir", DirText(kex) + "\r\n");
  ui::Form2 start;
  if (!start.Form_Load(ui::PathToQt(eaw)) || !start.Command1_Click() || !start.kex_form()) {
    std::fprintf(stderr, "the main window did not open\n");
    return 1;
  }
  ui::KEXForm* form = start.kex_form();
  form->resize(1280, 800);
  if (!QTest::qWaitForWindowExposed(form)) std::fprintf(stderr, "main window not shown\n");
  form->Handle([&] {
    Selector& s = form->selector();
    s.SetOption10EI(true);
    // The demo's GUP combination 0101 in summer: a complete set, a flight-model set with a
    // plane switched in, gauges, clouds and a skin.
    s.settings().Option7_Click(1);
    s.scripts().Option5_Click(1);
    s.scripts().SetText5("0101");
    s.Command19_Click();
    s.settings().Check4_Click(true);
    s.Option13_Click(2);
    s.Command22_Click();
    s.online().Command10_Click();
    s.MNLogADD_Click();
    s.scripts().Label53_Click();
    if (!s.scripts().GUPC().empty()) s.scripts().GUPC_Click(0);
    s.scripts().Option5_Click(0);
    s.Unigrid().Label46_Click();
  });
  auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
  const char* const names[] = {"general", "complete-sets", "world", "scripts",
                               "misn",    "planes",        "skins"};
  // Every tab at the usual size, then at the smallest the window is made for.
  for (int i = 0; i < tabs->count() && i < 7; ++i) {
    tabs->setCurrentIndex(i);
    Save(form, names[i]);
  }
  form->resize(1024, 700);
  for (int i = 0; i < tabs->count() && i < 7; ++i) {
    tabs->setCurrentIndex(i);
    Save(form, (std::string(names[i]) + "-1024x700").c_str());
  }
  form->resize(1280, 800);
  // A long load as it shows while it runs: caption, count and Cancel over the window.
  {
    ui::WorkDialog working(form, [] {});
    working.ShowCaption(QStringLiteral("Copying clouds.tpc (42 of 120)"));
    working.ShowProgress(42, 120);
    working.show();
    Save(&working, "working");
  }
  form->Label3_Click();
  if (form->browser()) {
    form->browser()->resize(1100, 700);
    QTest::qWait(1500);  // the local start page
    Save(form->browser(), "browser");
  }
  return 0;
}
