// A tab built on its own with the one part it shows, as a newcomer to a tab would try it: no
// main window and no session around it.
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "base/session_part.h"
#include "demo/demo.h"
#include "settings/settings_panel.h"
#include "ui/qt_viewer.h"
#include "ui/settings_tab.h"
#include "ui/text_codec.h"
#include "window_test_support.h"

namespace kex::ui {

class TabAloneTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void TheSettingsTabShowsAndWritesTheGamesSettings();
};

void TabAloneTest::TheSettingsTabShowsAndWritesTheGamesSettings() {
  QTemporaryDir tmp;
  QVERIFY(tmp.isValid());
  fs::path eaw, kex;
  MakeDemoIn(tmp, eaw, kex);
  // The start-up keeps the player's eaw.ini in the library as the master the settings build on.
  fs::copy_file(eaw / "eaw.ini", kex / "eaw.ini");
  QWidget window;
  QtViewer viewer(&window);
  SessionState state(viewer);
  state.globals.EAWDir = eaw;
  state.globals.KEXDir = kex;
  FillSlotCodes(state.globals.SlotCodes);
  state.ready = true;
  SettingsPanel panel(state);
  panel.Fill();

  SettingsTab* tab = nullptr;
  tab = new SettingsTab(
      panel,
      [&tab](const std::function<void()>& handler) {
        handler();
        tab->Redraw();
      },
      &window);
  tab->Redraw();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  auto* ground = Find<QCheckBox>(tab, "Check1");
  const bool was = ReadAll(state.EAWDir() / "eaw.ini").find("StartOnGround=1") != std::string::npos;
  QCOMPARE(ground->isChecked(), was);
  Click(ground);
  QCOMPARE(ground->isChecked(), !was);
  const std::string ini = ReadAll(state.EAWDir() / "eaw.ini");
  QVERIFY(ini.find(was ? "StartOnGround=0" : "StartOnGround=1") != std::string::npos);
}

}  // namespace kex::ui

QTEST_MAIN(kex::ui::TabAloneTest)
#include "tab_alone_test.moc"
