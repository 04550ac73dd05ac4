// Building the main window's panels. The handlers they connect to are in kex_form.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/folder_grid_model.h"
#include "ui/kex_form.h"
#include "ui/misn_tab.h"
#include "ui/music_frame.h"
#include "ui/online_tab.h"
#include "ui/scripts_tab.h"
#include "ui/settings_tab.h"
#include "ui/skins_tab.h"
#include "ui/slot_frame.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {

// Builds the left column: the kind filter, the folder grid over the session's Unigrid, a hint line
// and the description box, in that order from top to bottom.
QGroupBox* KEXForm::BuildLoadFrame() {
  LoadFrame = Named(new QGroupBox(QStringLiteral("Add-on folders"), this), "LoadFrame");
  auto* layout = new QVBoxLayout(LoadFrame);
  // The pointer leaving the grid for the frame or List3 resets the description (eventFilter).
  LoadFrame->setMouseTracking(true);
  LoadFrame->installEventFilter(this);

  List3 = Named(new QComboBox(LoadFrame), "List3");
  List3->installEventFilter(this);
  List3->setPlaceholderText(QStringLiteral("Filter the folders by kind..."));
  List3->setToolTip(QStringLiteral("Show all folders, only the loaded ones, or one kind"));
  // The combo row index goes to List3_Click as it is. The handler passes true, so the filter still
  // runs while a change cut short is pending.
  connect(List3, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    Handle([this, index] { selector_->Unigrid().List3_Click(index); }, true);
  });
  layout->addWidget(List3);

  Unigrid = Named(new KeyGridView(LoadFrame), "Unigrid");
  // The model reads the session's Unigrid. It is parented to the window, so Qt deletes it along
  // with the window.
  model_ = new FolderGridModel(selector_->Unigrid(), this);
  Unigrid->setModel(model_);
  // Column 0 stays in the model but is never drawn. The visible columns are 1 and 2.
  Unigrid->setColumnHidden(0, true);
  // With no selection, a click reaches the session only through the clicked signal and
  // OnGridClicked. The current index still moves, and the currentChanged connection below follows
  // it.
  Unigrid->setSelectionMode(QAbstractItemView::NoSelection);
  Unigrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Mouse tracking lets the view emit entered while the pointer merely hovers, with no button
  // held. The description shown on hover depends on it.
  Unigrid->setMouseTracking(true);
  Unigrid->setWordWrap(false);
  Unigrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Unigrid->verticalHeader()->setVisible(false);
  Unigrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Unigrid->verticalHeader()->setDefaultSectionSize(20);
  // Column 1 takes all the spare width and column 2 stays 28 pixels wide. Together with the
  // horizontal scroll bar being off, the grid never scrolls sideways.
  Unigrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Unigrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
  Unigrid->horizontalHeader()->resizeSection(2, 28);
  Unigrid->horizontalHeader()->setHighlightSections(false);
  connect(Unigrid, &QTableView::clicked, this, &KEXForm::OnGridClicked);
  connect(Unigrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // GridRow maps a view row to a grid row, and a result of 0 is skipped. For example, if
            // GridRow(3) gives 5, the Unigrid's current row becomes 5; if it gives 0, the current
            // row is left as it was.
            if (int row = model_->GridRow(current.row())) selector_->Unigrid().set_current_row(row);
          });
  connect(Unigrid, &QTableView::entered, this,
          [this](const QModelIndex& index) { ShowDescription(model_->GridRow(index.row())); });
  connect(Unigrid, &KeyGridView::keyAscii, this,
          [this](int key) { Handle([this, key] { selector_->Unigrid().Unigrid_KeyPress(key); }); });
  layout->addWidget(Unigrid, 1);

  Label22 = Named(new QLabel(ToQt(kUnigridHint), LoadFrame), "Label22");
  Label22->setWordWrap(true);
  layout->addWidget(Label22);

  layout->addWidget(BuildDescription());
  return LoadFrame;
}

// The image and the text share one 96-pixel row. The label sits in a scroll area of that fixed
// height, so a long description scrolls instead of growing the panel.
QGroupBox* KEXForm::BuildDescription() {
  auto* about = new QGroupBox(QStringLiteral("About this folder"), LoadFrame);
  auto* row = new QHBoxLayout(about);
  MyImage = Named(new QLabel(about), "MyImage");
  MyImage->setFixedSize(144, 96);
  MyImage->setAlignment(Qt::AlignCenter);
  MyImage->setFrameShape(QFrame::StyledPanel);
  row->addWidget(MyImage, 0, Qt::AlignTop);
  MyLabel = Named(new QLabel(about), "MyLabel");
  MyLabel->setWordWrap(true);
  MyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Plain text keeps markup characters in a folder's description from being read as rich text.
  MyLabel->setTextFormat(Qt::PlainText);
  auto* scroll = new QScrollArea(about);
  scroll->setWidget(MyLabel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFixedHeight(96);
  row->addWidget(scroll, 1);
  Text9 = Named(new QPlainTextEdit(about), "Text9");
  Text9->setReadOnly(true);
  Text9->hide();  // working copy of the description, as the game's tools read it
  return about;
}

// Builds the right side: a row with the interface mode and the links label above the tab widget.
// The tabs are added in the order they appear.
QWidget* KEXForm::BuildTabs() {
  auto* right = new QWidget(this);
  auto* layout = new QVBoxLayout(right);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* mode = new QHBoxLayout;
  Option10 = OptionSet("Option10", {"Basic Interface", "Experts' Interface"}, right);
  // The loop count of 2 matches the two captions given to OptionSet. Each lambda captures its own
  // i, so index 1 ("Experts' Interface") calls SetOption10EI(true) and index 0 calls it with
  // false.
  for (int i = 0; i < 2; ++i) {
    mode->addWidget(Option10[static_cast<std::size_t>(i)]);
    connect(Option10[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
            [this, i] { Handle([this, i] { selector_->SetOption10EI(i == 1); }); });
  }
  Option10[0]->setToolTip(QStringLiteral("Only the everyday panels"));
  Option10[1]->setToolTip(QStringLiteral("Also World Settings, Autoscripts and Convoys, MISN"));
  mode->addStretch(1);
  Label3 = NewLink("Label3", QStringLiteral("Links, Support and Downloads"), right);
  Label3->setToolTip(QStringLiteral("The help file and the links of links.txt"));
  connect(Label3, &ClickableLabel::clicked, this, &KEXForm::Label3_Click);
  mode->addWidget(Label3);
  layout->addLayout(mode);

  SSTab1 = Named(new QTabWidget(right), "SSTab1");
  // A narrow window scrolls the tab bar rather than cutting its captions.
  SSTab1->setElideMode(Qt::ElideNone);
  SSTab1->setUsesScrollButtons(true);
  // The settings tab gets only the settings part of the session. Its runner forwards to Handle
  // with while_pending left false.
  settings_tab_ = new SettingsTab(
      selector_->settings(), [this](const std::function<void()>& h) { Handle(h); }, SSTab1);
  SSTab1->addTab(settings_tab_, QStringLiteral("General Settings"));
  SSTab1->addTab(BuildCompleteSetsTab(), QStringLiteral("Complete Sets"));
  // One runner is shared by the next three tabs and behaves like the inline lambdas used for the
  // others.
  HandlerRunner run = [this](const std::function<void()>& h) { Handle(h); };
  // The World Settings tab also gets Act, so the window actions it asks for go through the same
  // path as the launch bar's.
  online_tab_ = new OnlineTab(
      *selector_, run, [this](WindowAction action) { Act(action); }, SSTab1);
  SSTab1->addTab(online_tab_, QStringLiteral("World Settings"));
  scripts_tab_ = new ScriptsTab(*selector_, run, SSTab1);
  SSTab1->addTab(scripts_tab_, QStringLiteral("Autoscripts and Convoys"));
  misn_tab_ = new MisnTab(*selector_, run, SSTab1);
  SSTab1->addTab(misn_tab_, QStringLiteral("MISN"));
  SSTab1->addTab(BuildPlanesTab(), QStringLiteral("Planes and Skins"));
  // The third callback calls Label47_Click directly, not through Handle. It gets no busy guard, no
  // pending check and no Redraw.
  skins_tab_ = new SkinsTab(
      selector_->skins(), [this](const std::function<void()>& h) { Handle(h); },
      [this] { selector_->slot_grid().Label47_Click(); }, SSTab1);
  SSTab1->addTab(skins_tab_, QStringLiteral("Skins"));
  layout->addWidget(SSTab1, 1);
  return right;
}

// The flight model sets on the left and the music frame on the right both have stretch 1, so they
// split the tab's width evenly.
QWidget* KEXForm::BuildCompleteSetsTab() {
  auto* tab = new QWidget(SSTab1);
  auto* layout = new QHBoxLayout(tab);
  auto* sets = new QGroupBox(QStringLiteral("Flight model sets"), tab);
  auto* left = new QVBoxLayout(sets);
  Label46 = Named(new ClickableLabel(QStringLiteral("Show F folders"), sets), "Label46");
  Label46->setCursor(Qt::PointingHandCursor);
  Label46->setStyleSheet(QStringLiteral("color: #1a4fa0; text-decoration: underline;"));
  Label46->setToolTip(QStringLiteral("List the F folders; a click on one loads or unloads it"));
  connect(Label46, &ClickableLabel::clicked, this,
          [this] { Handle([this] { selector_->Unigrid().Label46_Click(); }, true); });
  left->addWidget(Label46);
  List10 = Named(new QListWidget(sets), "List10");
  connect(List10, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // Only the row number is captured into the handler, by value, not the item pointer.
    int index = List10->row(item);
    Handle([this, index] { selector_->Unigrid().List10_Click(index); });
  });
  left->addWidget(List10, 1);
  left->addStretch(0);
  layout->addWidget(sets, 1);

  music_frame_ = new MusicFrame(
      selector_->music(), [this](const std::function<void()>& h) { Handle(h); }, tab);
  layout->addWidget(music_frame_, 1);
  return tab;
}

// The Planes tab holds the planes.dat editor button above the slot frame, and the trailing stretch
// keeps both at the top.
QWidget* KEXForm::BuildPlanesTab() {
  auto* tab = new QWidget(SSTab1);
  auto* layout = new QVBoxLayout(tab);
  auto* top = new QHBoxLayout;
  Command13 = Named(new QPushButton(QStringLiteral("Edit Planes.dat"), tab), "Command13");
  Command13->setToolTip(QStringLiteral("Open the online planes.dat editor (years and flags)"));
  connect(Command13, &QPushButton::clicked, this, [this] {
    // Command13_Click is called directly, outside Handle, and ShowAirgrid runs only when it
    // returns true.
    if (selector_->Command13_Click()) ShowAirgrid();
  });
  top->addWidget(Command13);
  top->addStretch(1);
  layout->addLayout(top);

  Frame6 = new SlotFrame(
      *selector_, [this](const std::function<void()>& h) { Handle(h); }, tab);
  layout->addWidget(Frame6);
  layout->addStretch(1);
  return tab;
}

// The grid has three columns. Row 0 holds the three launch buttons, row 1 holds Minimise with Exit
// KEX spanning two columns, and row 2 holds Check game directory across all three.
QWidget* KEXForm::BuildLaunchBar() {
  auto* bar = LaunchBar = Named(new QWidget(this), "LaunchBar");
  auto* layout = new QGridLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  Command5 = Named(new QPushButton(QStringLiteral("FLY"), bar), "Command5");
  Command5->setToolTip(QStringLiteral("Start the game (eaw.exe)"));
  QFont bold = Command5->font();
  bold.setBold(true);
  Command5->setFont(bold);
  connect(Command5, &QPushButton::clicked, this, [this] { Launch(LaunchTarget::kFly); });
  Command11 = Named(new QPushButton(QStringLiteral("NEB msn"), bar), "Command11");
  Command11->setToolTip(QStringLiteral("Start VUDURIRU.exe"));
  connect(Command11, &QPushButton::clicked, this, [this] { Launch(LaunchTarget::kNebMsn); });
  NEB = Named(new QPushButton(QStringLiteral("NEB"), bar), "NEB");
  NEB->setToolTip(QStringLiteral("Start NEB.exe"));
  connect(NEB, &QPushButton::clicked, this, [this] { Launch(LaunchTarget::kNeb); });
  Command8 = Named(new QPushButton(QStringLiteral("Minimise"), bar), "Command8");
  // Minimise calls Act directly, without Handle, so it works even while busy or while a change is
  // pending.
  connect(Command8, &QPushButton::clicked, this, [this] { Act(WindowAction::kMinimise); });
  Check14 = Named(new QCheckBox(QStringLiteral("Exit KEX"), bar), "Check14");
  Check14->setToolTip(QStringLiteral("End the selector when a program is started"));
  // The clicked signal fires only on the player's own action, not on setChecked. A Redraw that
  // sets the box therefore does not call Check14_Click again.
  connect(Check14, &QCheckBox::clicked, this, [this](bool checked) {
    Handle([this, checked] { selector_->online().Check14_Click(checked); });
  });
  layout->addWidget(Command5, 0, 0);
  layout->addWidget(Command11, 0, 1);
  layout->addWidget(NEB, 0, 2);
  CheckGame = Named(new QPushButton(QStringLiteral("Check game directory"), bar), "CheckGame");
  CheckGame->setToolTip(
      QStringLiteral("Compare the game directory with what the selector has loaded; changes "
                     "nothing"));
  // CheckGame bypasses the lambdas and Handle wrapping used elsewhere and connects straight to the
  // window's method.
  connect(CheckGame, &QPushButton::clicked, this, &KEXForm::CheckGame_Click);
  layout->addWidget(Command8, 1, 0);
  layout->addWidget(Check14, 1, 1, 1, 2);
  layout->addWidget(CheckGame, 2, 0, 1, 3);
  return bar;
}

// The bottom row reads, left to right: status text, the about link, the progress bar (hidden), the
// pending-undo button (hidden), Reset All and New KEX Directory.
QWidget* KEXForm::BuildBottomBar() {
  auto* bar = new QWidget(this);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  Label35 = Named(new QLabel(bar), "Label35");
  layout->addWidget(Label35);
  layout->addSpacing(16);
  AboutLabel = Named(new ClickableLabel(ToQt(kAboutCaption), bar), "AboutLabel");
  AboutLabel->setStyleSheet(QStringLiteral("color: #555;"));
  AboutLabel->setCursor(Qt::PointingHandCursor);
  // The about caption opens the same browser window as Label3.
  connect(AboutLabel, &ClickableLabel::clicked, this, &KEXForm::Label3_Click);
  layout->addWidget(AboutLabel, 1);
  // The progress bar starts hidden with a minimum width of 240. Its stretch of 1 shares the row's
  // spare width with the about link once it shows.
  ProgressBar = Named(new CaptionedProgressBar(bar), "ProgressBar");
  ProgressBar->setMinimumWidth(240);
  ProgressBar->hide();
  layout->addWidget(ProgressBar, 1);
  layout->addStretch();  // holds the buttons to their size when neither of the two is shown
  UndoPending =
      Named(new QPushButton(QStringLiteral("Undo the change cut short"), bar), "UndoPending");
  UndoPending->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
  UndoPending->hide();  // Redraw shows it while a change is pending
  connect(UndoPending, &QPushButton::clicked, this, &KEXForm::UndoPending_Click);
  layout->addWidget(UndoPending);
  Command1 = Named(new QPushButton(QStringLiteral("Reset All"), bar), "Command1");
  Command1->setToolTip(ToQt(kResetAllTip));
  // Reset All goes through OnCommand1, not straight to ResetAll.
  connect(Command1, &QPushButton::clicked, this, &KEXForm::OnCommand1);
  layout->addWidget(Command1);
  Command9 = Named(new QPushButton(QStringLiteral("New KEX Directory"), bar), "Command9");
  Command9->setToolTip(
      QStringLiteral("Choose another KEX directory; Reset All runs once you confirm another one"));
  // This is a signal-to-signal connection: the window does nothing itself on this click and leaves
  // it to whatever listens to newKexDirectory.
  connect(Command9, &QPushButton::clicked, this, &KEXForm::newKexDirectory);
  layout->addWidget(Command9);
  return bar;
}

}  // namespace kex::ui
