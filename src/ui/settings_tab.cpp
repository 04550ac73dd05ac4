/*
 * Builds the Settings tab: a top row of eaw.ini options and, below it, a stacked widget holding
 * either the Key Controls page or the eaw.ini text editor. Each widget's signal calls the matching
 * SettingsPanel method, mostly through run_ and some through RunReadOnly or ReadOnly(run_). Redraw
 * then reads panel_ back into the widgets and picks the lower page from editor_visible(). The
 * key-control table G7 is rebuilt only when the panel's grid differs from shown_g7_, and row 0 of
 * that grid is the table's header. An event filter on Frame13, the selections box and each
 * Option13 button shows the hovered selection's feature in Label18.
 */
#include "ui/settings_tab.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

QLabel* ValueLabel(const char* name, QWidget* parent) {
  // A value cell: framed, at least 70 pixels wide, and selectable by mouse so its text can be
  // copied.
  QLabel* label = NewLabel(name, QString(), parent);
  label->setFrameShape(QFrame::StyledPanel);
  label->setMinimumWidth(70);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Lays `buttons` out in `frame`, `columns` to a row.
void LayOut(QWidget* frame, const std::vector<QRadioButton*>& buttons, int columns) {
  auto* grid = new QGridLayout(frame);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    int index = static_cast<int>(i);
    // Button i sits at row i / columns, column i % columns. With 2 columns, the seventh resolution
    // (index 6) lands alone on row 3.
    grid->addWidget(buttons[i], index / columns, index % columns);
  }
}

}  // namespace

SettingsTab::SettingsTab(SettingsPanel& panel, HandlerRunner run, QWidget* parent)
    : QWidget(parent), panel_(panel), run_(std::move(run)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildTopRow());
  // Page order is key controls first, then editor. Redraw picks the page by widget, not by index.
  lower_ = new QStackedWidget(this);
  lower_->addWidget(BuildKeyControls());
  lower_->addWidget(BuildEditor());
  layout->addWidget(lower_, 1);
}

QWidget* SettingsTab::BuildTopRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);

  Frame2 = new QGroupBox(QStringLiteral("Screen resolution:"), row);
  Frame2->setObjectName("Frame2");
  Option2 = NewOptions("Option2",
                       {"640 x 480", "800 x 600", "1024 x 768", "1280 x 1024", "1280 x 960",
                        "1600 x 1200", "1152 x 864"},
                       Frame2, run_, [this](int i) { panel_.Option2_Click(i); });
  LayOut(Frame2, Option2, 2);
  layout->addWidget(Frame2, 0, Qt::AlignTop);

  auto* network = new QVBoxLayout;
  Frame10 = new QGroupBox(QStringLiteral("Network game"), row);
  Frame10->setObjectName("Frame10");
  auto* net = new QVBoxLayout(Frame10);
  // The check boxes start as children of the tab and are reparented to Frame10 when its layout
  // adds them. Check12 is handled the same way.
  Check1 = NewCheck("Check1", QStringLiteral("Start on ground"), this, run_,
                    [this](bool c) { panel_.Check1_Click(c); });
  Check2 = NewCheck("Check2", QStringLiteral("No AIs"), this, run_,
                    [this](bool c) { panel_.Check2_Click(c); });
  Check3 = NewCheck("Check3", QStringLiteral("Allow Respawn"), this, run_,
                    [this](bool c) { panel_.Check3_Click(c); });
  for (QCheckBox* box : {Check1, Check2, Check3}) net->addWidget(box);
  network->addWidget(Frame10);
  auto* sync = new QGroupBox(QStringLiteral("Sync rate"), row);
  sync->setObjectName("SyncFrame");
  Option8 = NewOptions("Option8", {"Eaw.ini Sync Rate", "Faster Sync", "Very fast Sync"}, sync,
                       run_, [this](int i) { panel_.Option8_Click(i); });
  LayOut(sync, Option8, 1);
  network->addWidget(sync);
  layout->addLayout(network);

  auto* right = new QVBoxLayout;
  Frame4 = new QGroupBox(QStringLiteral("Extra Squads"), row);
  Frame4->setObjectName("Frame4");
  Option4 = NewOptions("Option4", {"0", "1", "2", "3", "4", "5"}, Frame4, run_,
                       [this](int i) { panel_.Option4_Click(i); });
  LayOut(Frame4, Option4, 3);
  right->addWidget(Frame4);
  Frame17 = new QGroupBox(QStringLiteral("Set night game (host only)"), row);
  Frame17->setObjectName("Frame17");
  auto* night = new QVBoxLayout(Frame17);
  Check12 = NewCheck("Check12", QStringLiteral("Night"), this, run_,
                     [this](bool c) { panel_.Check12_Click(c); });
  night->addWidget(Check12);
  right->addWidget(Frame17);

  right->addWidget(BuildIniButtons(row));
  layout->addLayout(right);
  layout->addStretch(1);
  return row;
}

QGroupBox* SettingsTab::BuildIniButtons(QWidget* parent) {
  auto* ini = new QGroupBox(QStringLiteral("The game's eaw.ini"), parent);
  ini->setObjectName("IniFrame");
  auto* buttons = new QVBoxLayout(ini);
  Command2 = NewButton("Command2", QStringLiteral("Restore my original eaw.ini"), ini, run_,
                       [this] { panel_.Command2_Click(); });
  Command2->setToolTip(QStringLiteral(
      "Clicking this button with replace the eaw.ini file with a copy of your original."));
  // IniEdit goes through ReadOnly(run_), unlike Command2, which goes through run_.
  IniEdit = NewButton("IniEdit", QStringLiteral("IniEdit"), ini, ReadOnly(run_),
                      [this] { panel_.IniEdit_Click(); });
  IniEdit->setToolTip(QStringLiteral("Edit the game's eaw.ini as text"));
  buttons->addWidget(Command2);
  buttons->addWidget(IniEdit);
  return ini;
}

QGroupBox* SettingsTab::BuildKeyControls() {
  Frame13 = new QGroupBox(QStringLiteral("Key Controls (KC)"), this);
  Frame13->setObjectName("Frame13");
  auto* grid = new QGridLayout(Frame13);

  Label19 = NewLabel(
      "Label19", QStringLiteral("The description of the feature which can be disabled:"), Frame13);
  grid->addWidget(Label19, 0, 0, 1, 2);
  grid->addWidget(BuildKeyTable(), 1, 0);
  grid->addLayout(BuildKeySelection(), 1, 1);

  grid->addWidget(BuildSelectionButtons(), 2, 0, 1, 2);
  // A move over the frame itself (not over a control in it) clears Label18.
  Frame13->setMouseTracking(true);
  // Mouse tracking delivers MouseMove with no button held. The filter clears Label18 only where
  // childAt finds no control.
  Frame13->installEventFilter(this);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(1, 1);
  return Frame13;
}

QTableWidget* SettingsTab::BuildKeyTable() {
  G7 = new QTableWidget(Frame13);
  G7->setObjectName("G7");
  G7->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows are picked whole, one at a time, so a click always names one feature.
  G7->setSelectionBehavior(QAbstractItemView::SelectRows);
  G7->setSelectionMode(QAbstractItemView::SingleSelection);
  G7->verticalHeader()->setVisible(false);
  // A long feature name wraps in its row rather than losing its end; the codes stay narrow.
  G7->setWordWrap(true);
  // Each row's height follows its wrapped text, but never drops below 22 pixels.
  G7->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  G7->verticalHeader()->setMinimumSectionSize(22);
  G7->horizontalHeader()->setMinimumSectionSize(24);
  // The rows follow their contents when a column narrows too, not only when the text changes.
  connect(G7->horizontalHeader(), &QHeaderView::sectionResized, G7,
          [this] { G7->verticalHeader()->resizeSections(QHeaderView::ResizeToContents); });
  connect(G7, &QTableWidget::cellClicked, this,
          [this](int row, int) { RunReadOnly(run_, [this, row] { panel_.G7_Click(row + 1); }); });
  return G7;
}

// The selection shown beside the table, with its OK button and the hover text under it.
QGridLayout* SettingsTab::BuildKeySelection() {
  auto* shown = new QGridLayout;
  Label20 = NewLabel("Label20", QStringLiteral("Current Selection"), Frame13);
  Label21 = ValueLabel("Label21", Frame13);
  Label17 = NewLabel("Label17", QStringLiteral("Selection Number"), Frame13);
  Label14 = ValueLabel("Label14", Frame13);
  Label16 = NewLabel("Label16", QStringLiteral("Fixed HUD colour value"), Frame13);
  HUDLab = ValueLabel("HUDLab", Frame13);
  Label12 = NewLabel("Label12", QStringLiteral("DisplayInfoSetting="), Frame13);
  DispLab = ValueLabel("DispLab", Frame13);
  auto* code = new QLabel(QStringLiteral("Selection code"), Frame13);
  Label40 = ValueLabel("Label40", Frame13);
  // Five label and value pairs fill rows 0 to 4; the OK button takes row 5 and Label18 row 6.
  QLabel* pairs[][2] = {{Label20, Label21},
                        {Label17, Label14},
                        {Label16, HUDLab},
                        {Label12, DispLab},
                        {code, Label40}};
  for (int i = 0; i < 5; ++i) {
    shown->addWidget(pairs[i][0], i, 0);
    shown->addWidget(pairs[i][1], i, 1);
  }
  Command15 = NewButton("Command15", QStringLiteral("OK! Set this one"), Frame13, run_,
                        [this] { panel_.Command15_Click(); });
  shown->addWidget(Command15, 5, 0, 1, 2);
  // Under the button, where the column has room to spare.
  Label18 = NewLabel("Label18", QString(), Frame13);
  Label18->setWordWrap(true);
  Label18->setTextFormat(Qt::PlainText);
  Label18->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  shown->addWidget(Label18, 6, 0, 1, 2);
  // Row 6 takes the spare height, so wrapped hover text has room.
  shown->setRowStretch(6, 1);
  return shown;
}

QGroupBox* SettingsTab::BuildSelectionButtons() {
  // selections_ is kept so the event filter can recognise MouseMove on this box.
  auto* choose = selections_ = new QGroupBox(QStringLiteral("Selections"), Frame13);
  choose->setObjectName("Option13Frame");
  choose->setMouseTracking(true);
  choose->installEventFilter(this);
  auto* buttons = new QGridLayout(choose);
  buttons->setHorizontalSpacing(4);
  buttons->setVerticalSpacing(2);
  std::vector<std::string> captions;
  // One caption per possible row, kKcMaxRows in all. texts holds pointers into captions, so
  // captions must not change while texts is in use.
  for (int i = 0; i < kKcMaxRows; ++i) captions.push_back(SettingsPanel::Option13Caption(i));
  std::vector<const char*> texts;
  for (const auto& caption : captions) texts.push_back(caption.c_str());
  Option13 =
      NewOptions("Option13", texts, choose, run_, [this](int i) { panel_.Option13_Click(i); });
  for (int i = 0; i < kKcMaxRows; ++i) {
    QRadioButton* b = Option13[static_cast<std::size_t>(i)];
    // Every button starts hidden; RedrawKeyControls shows the first option13_count().
    b->hide();
    // The filter sees Enter on each button and puts that selection's feature in Label18.
    b->installEventFilter(this);
    // Ten to a row: button 23 goes to row 2, column 3.
    buttons->addWidget(b, i / 10, i % 10);
  }
  return choose;
}

ClickableFrame* SettingsTab::BuildEditor() {
  Frame21 = new ClickableFrame(QStringLiteral("Click to hide"), this);
  Frame21->setObjectName("Frame21");
  Frame21->setToolTip(QStringLiteral("Click the frame to hide the editor"));
  // A click on the frame and Esc both go to Frame21_Click through RunReadOnly.
  connect(Frame21, &ClickableFrame::clicked, this,
          [this] { RunReadOnly(run_, [this] { panel_.Frame21_Click(); }); });
  // Esc in the editor closes it, as the click on its frame does.
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), Frame21);
  // Esc acts only while focus is inside Frame21 or its children, for example in Text14.
  close->setContext(Qt::WidgetWithChildrenShortcut);
  connect(close, &QShortcut::activated, this,
          [this] { RunReadOnly(run_, [this] { panel_.Frame21_Click(); }); });
  auto* layout = new QVBoxLayout(Frame21);
  Text14 = new QPlainTextEdit(Frame21);
  Text14->setObjectName("Text14");
  Text14->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text14->setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(Text14, &QPlainTextEdit::textChanged, this,
          [this] { panel_.set_text14(LinesFromQt(Text14->toPlainText())); });
  layout->addWidget(Text14, 1);
  auto* row = new QHBoxLayout;
  InSaver = NewButton("InSaver", QStringLiteral("Save ini in EAW Directory"), Frame21, run_,
                      [this] { panel_.InSaver_Click(); });
  Check13 = NewCheck("Check13", QStringLiteral("Also in KEX Directory"), Frame21, run_,
                     [this](bool checked) { panel_.set_check13(checked); });
  Check13->setToolTip(QStringLiteral("Makes the edited text your master copy of eaw.ini"));
  row->addWidget(InSaver);
  row->addWidget(Check13);
  row->addStretch(1);
  layout->addLayout(row);
  return Frame21;
}

bool SettingsTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    // Option13_MouseMove: the feature the selection disables, from G7's first column.
    auto it = std::find(Option13.begin(), Option13.end(), watched);
    if (it != Option13.end()) {
      // Button i maps to grid row i + 1, skipping the header. Label18 shows column 0 of that row,
      // and is cleared if the row is past the grid or empty. Hovering button 0 shows g7[1][0].
      auto row = static_cast<std::size_t>(it - Option13.begin()) + 1;
      const KcGrid& g7 = panel_.g7();
      Label18->setText(row < g7.size() && !g7[row].empty() ? ToQt(g7[row][0]) : QString());
    }
  } else if (event->type() == QEvent::MouseMove && (watched == Frame13 || watched == selections_)) {
    auto* frame = static_cast<QWidget*>(watched);
    // Moves over a child button go to that button, not to the frame, so the text is cleared only
    // over the frame or box itself.
    if (!frame->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) Label18->clear();
  }
  // Always returns the base result, so the filtered events still reach their targets.
  return QWidget::eventFilter(watched, event);
}

void SettingsTab::Redraw() {
  const IniSettings& s = panel_.settings();
  SetOptions(Option2, s.resolution);
  SetChecked(Check1, s.start_on_ground);
  SetChecked(Check2, s.no_ai);
  SetChecked(Check3, s.allow_respawn);
  SetChecked(Check12, s.night);
  SetOptions(Option8, s.sync_rate);
  SetOptions(Option4, s.extra_squads);
  RedrawKeyControls();

  // The editor page shows while editor_visible() holds; otherwise the key controls show.
  lower_->setCurrentWidget(panel_.editor_visible() ? static_cast<QWidget*>(Frame21) : Frame13);
  QString text = LinesToQt(panel_.text14());
  // Blocked, so the reset does not fire textChanged back into set_text14.
  if (Text14->toPlainText() != text) {
    QSignalBlocker block(Text14);
    Text14->setPlainText(text);
  }
  SetChecked(Check13, panel_.check13());
}

void SettingsTab::RedrawKeyControls() {
  const KcGrid& g7 = panel_.g7();
  // With an unchanged grid, the table keeps its items, its scroll position and its column sizes.
  if (g7 != shown_g7_) {
    shown_g7_ = g7;
    int columns = 1;
    // The column count is the widest row's length, never below 1. Shorter rows leave their
    // trailing cells empty.
    for (const auto& row : g7) columns = std::max(columns, static_cast<int>(row.size()));
    QSignalBlocker block(G7);
    G7->clear();
    G7->setColumnCount(columns);
    // Grid row 0 is the header, so the table has size - 1 rows: a five-row grid gives four, an
    // empty grid none.
    G7->setRowCount(g7.empty() ? 0 : static_cast<int>(g7.size()) - 1);
    QStringList header;
    for (int c = 0; c < columns; ++c)
      header << (!g7.empty() && c < static_cast<int>(g7[0].size()) ? ToQt(g7[0][c]) : QString());
    G7->setHorizontalHeaderLabels(header);
    for (std::size_t r = 1; r < g7.size(); ++r)
      for (std::size_t c = 0; c < g7[r].size(); ++c)
        G7->setItem(static_cast<int>(r) - 1, static_cast<int>(c),
                    new QTableWidgetItem(ToQt(g7[r][c])));
    // The feature column stretches, while the code columns keep only the width of their contents.
    G7->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < columns; ++c)
      G7->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  }
  {
    QSignalBlocker block(G7);
    // g7_row() is a grid row counted as G7_Click sends it: 3 selects table row 2, and 0 or less
    // clears the selection.
    if (panel_.g7_row() >= 1)
      G7->selectRow(panel_.g7_row() - 1);
    else
      G7->clearSelection();
  }
  Label21->setText(ToQt(panel_.label21()));
  Label14->setText(ToQt(panel_.label14()));
  HUDLab->setText(ToQt(panel_.hud_lab()));
  DispLab->setText(ToQt(panel_.disp_lab()));
  Label40->setText(ToQt(panel_.label40()));
  for (int i = 0; i < kKcMaxRows; ++i) {
    // Only the first option13_count() buttons show and take clicks; the rest are hidden and
    // disabled.
    bool shown = i < panel_.option13_count();
    Option13[static_cast<std::size_t>(i)]->setVisible(shown);
    Option13[static_cast<std::size_t>(i)]->setEnabled(shown);
  }
  SetOptions(Option13, panel_.option13());
}

}  // namespace kex::ui
