/*
 * Builds the launch bar as a three-row grid. The launch buttons, Minimise and the directory check
 * call the window's Actions through RunAsIs. The Exit KEX box goes through the given runner to the
 * online panel. Redraw copies the panel's Check14 state back into that box.
 */
#include "ui/launch_bar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace kex::ui {
LaunchBar::LaunchBar(OnlinePanel& online, HandlerRunner run, Actions actions, QWidget* parent)
    : QWidget(parent), online_(online), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("LaunchBar"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Makes one click handler per target: the outer lambda copies the target into each closure it
  // returns, so FLY, NEB msn and NEB each launch their own target.
  auto launch = [this](LaunchTarget target) { return [this, target] { actions_.launch(target); }; };
  Command5 =
      NewButton("Command5", QStringLiteral("FLY"), this, RunAsIs, launch(LaunchTarget::kFly));
  Command5->setToolTip(QStringLiteral("Start the game (eaw.exe)"));
  // The bold font starts from the button's own font, so only the weight of FLY changes.
  QFont bold = Command5->font();
  bold.setBold(true);
  Command5->setFont(bold);
  Command11 = NewButton("Command11", QStringLiteral("NEB msn"), this, RunAsIs,
                        launch(LaunchTarget::kNebMsn));
  Command11->setToolTip(QStringLiteral("Start VUDURIRU.exe"));
  NEB = NewButton("NEB", QStringLiteral("NEB"), this, RunAsIs, launch(LaunchTarget::kNeb));
  NEB->setToolTip(QStringLiteral("Start NEB.exe"));
  Command8 = NewButton("Command8", QStringLiteral("Minimise"), this, RunAsIs,
                       [this] { actions_.minimise(); });
  Check14 = NewCheck("Check14", QStringLiteral("Exit KEX"), this, run,
                     [this](bool checked) { online_.Check14_Click(checked); });
  Check14->setToolTip(QStringLiteral("End the selector when a program is started"));
  CheckGame = NewButton("CheckGame", QStringLiteral("Check game directory"), this, RunAsIs,
                        [this] { actions_.check_game(); });
  CheckGame->setToolTip(
      QStringLiteral("Compare the game directory with what the selector has loaded; changes "
                     "nothing"));
  layout->addWidget(Command5, 0, 0);
  layout->addWidget(Command11, 0, 1);
  layout->addWidget(NEB, 0, 2);
  layout->addWidget(Command8, 1, 0);
  // Exit KEX spans the two columns beside Minimise, and the directory check spans all three
  // columns in its own row.
  layout->addWidget(Check14, 1, 1, 1, 2);
  layout->addWidget(CheckGame, 2, 0, 1, 3);
}

void LaunchBar::Redraw() { SetChecked(Check14, online_.Check14()); }

}  // namespace kex::ui
