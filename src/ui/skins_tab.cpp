/*
 * Builds the skins tab from two equal-width halves: the skin table SK1 with its links and skin-set
 * list on the left, and the picture, description and rename controls on the right. Each user
 * action goes to the core's SkinGrid, mostly through run_. Redraw then reads every shown value
 * back from SkinGrid. The table, the skin-set list and the picture are compared with the cached
 * shown_rows_, shown_list8_ and shown_picture_, so unchanged content is not rebuilt. SK1 rows
 * reach the core as row + 1, so the core's row 0 means no skin.
 */
#include "ui/skins_tab.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/errors.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

constexpr int kShownWidth = 220;  // the shown name column (1600 twips)

// True only when both lists have the same length and each pair of rows matches in name, loaded
// flag, aircraft, visibility and colour; RedrawGrid rebuilds SK1 whenever this is false.
bool SameRows(const std::vector<SkinRow>& a, const std::vector<SkinRow>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].loaded != b[i].loaded || a[i].aircraft != b[i].aircraft ||
        a[i].visible != b[i].visible || a[i].colour != b[i].colour)
      return false;
  return true;
}

}  // namespace

SkinsTab::SkinsTab(SkinGrid& grid, HandlerRunner run, std::function<void()> show_all,
                   QWidget* parent)
    : QWidget(parent), grid_(grid), run_(std::move(run)), show_all_(std::move(show_all)) {
  // Both halves get stretch 1, so each takes an equal share of the spare width.
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildGridSide(), 1);
  layout->addWidget(BuildDetails(), 1);
}

QWidget* SkinsTab::BuildGridSide() {
  auto* side = new QWidget(this);
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* links = new QHBoxLayout;
  Label33 =
      NewLink("Label33", ToQt(kSortByAircraft), this, run_, [this] { grid_.Label33_Click(); });
  Label52 =
      NewLink("Label52", QStringLiteral("Show all skins"), this, run_, [this] { show_all_(); });
  Label39 = NewLink("Label39", QStringLiteral("Clear all skins"), this, run_,
                    [this] { grid_.Skinkill(); });
  for (QLabel* l : {Label33, Label52, Label39}) links->addWidget(l);
  links->addStretch(1);
  layout->addLayout(links);

  layout->addWidget(BuildSkinTable(side), 1);

  Label7 = NewLabel("Label7", QStringLiteral("Double-click to select/deselect"), side);
  layout->addWidget(Label7);
  Check5 = NewCheck("Check5", QStringLiteral("Include flt files"), side, run_,
                    [this](bool checked) { grid_.SetCheck5(checked); });
  Check5->setToolTip(
      QStringLiteral("Unloading a skin also deletes its planes.dat, loadout.dat, weapons.dat, "
                     "*.flt and *.str"));
  layout->addWidget(Check5);

  auto* sets = new QHBoxLayout;
  Label49 = NewLabel("Label49", QStringLiteral("Current Skin folder"), side);
  Label48 = NewLabel("Label48", QString(), side);
  Label48->setFrameShape(QFrame::StyledPanel);
  sets->addWidget(Label49);
  sets->addWidget(Label48, 1);
  layout->addLayout(sets);
  List8 = Named(new QListWidget(side), "List8");
  List8->setMaximumHeight(90);
  List8->setToolTip(QStringLiteral("Click a skin set to make it the Skinfolder"));
  // List8 passes the 0-based row of the clicked item as it stands, unlike SK1, whose rows reach
  // the core shifted by one.
  connect(List8, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = List8->row(item);
    run_([this, index] { grid_.List8_Click(index); });
  });
  layout->addWidget(List8);
  return side;
}

QTableWidget* SkinsTab::BuildSkinTable(QWidget* parent) {
  // Four columns: folder name, the loaded mark S, code and aircraft. RedrawGrid always hides
  // columns 1 and 2 and shows only one of 0 and 3.
  SK1 = Named(new QTableWidget(0, 4, parent), "SK1");
  SK1->setHorizontalHeaderLabels({QStringLiteral("Skin folder"), QString(), QStringLiteral("Code"),
                                  QStringLiteral("Aircraft")});
  SK1->verticalHeader()->setVisible(false);
  SK1->verticalHeader()->setDefaultSectionSize(20);
  SK1->horizontalHeader()->setStretchLastSection(false);
  SK1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SK1->setSelectionMode(QAbstractItemView::NoSelection);
  // Mouse tracking makes Qt emit cellEntered on hover without a button held, and the hover handler
  // below depends on that.
  SK1->setMouseTracking(true);
  SK1->setWordWrap(false);
  SK1->installEventFilter(this);
  // The view's 0-based row becomes the core's 1-based row, so double-clicking the third row sends
  // 3.
  connect(SK1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    run_([this, row] { RunLong([this, row] { grid_.SK1_DblClick(row + 1); }); });
  });
  connect(SK1, &QTableWidget::cellClicked, this,
          [this](int row, int) { RunReadOnly(run_, [this, row] { grid_.SK1_Click(row + 1); }); });
  // row is -1 when the table loses its current cell, and an unchanged row is skipped, so the core
  // only hears of real moves. The current row is stored in the core directly, before the handler
  // runs and outside run_.
  connect(SK1, &QTableWidget::currentCellChanged, this, [this](int row, int, int old_row, int) {
    if (row < 0 || row == old_row) return;
    grid_.set_current_row(row + 1);
    RunReadOnly(run_, [this, row] { grid_.SK1_EnterCell(row + 1); });
  });
  // A skin it cannot read shows none. The whole window redraws, as for G1's hover: with "Find
  // skin last!" the hover filters the slot grid on the Planes and Skins tab.
  connect(SK1, &QTableWidget::cellEntered, this, [this](int row, int) {
    RunReadOnly(run_, [this, row] {
      try {
        grid_.SK1_MouseMove(row + 1);
      } catch (const KexError&) {
        grid_.SK1_MouseMove(0);
      }
    });
  });
  return SK1;
}

QWidget* SkinsTab::BuildDetails() {
  auto* side = new QWidget(this);
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  Frame5 = Named(new QGroupBox(ToQt(kPictureInactive), side), "Frame5");
  auto* frame = new QVBoxLayout(Frame5);
  Image2 = Named(new ClickableLabel(Frame5), "Image2");
  Image2->setFixedSize(200, 120);
  Image2->setAlignment(Qt::AlignCenter);
  Image2->setFrameShape(QFrame::StyledPanel);
  Image2->setCursor(Qt::PointingHandCursor);
  connect(Image2, &ClickableLabel::clicked, this,
          [this] { run_([this] { grid_.Image2_Click(); }); });
  frame->addWidget(Image2, 0, Qt::AlignHCenter);
  skinname = Named(new ClickableLabel(Frame5), "skinname");
  skinname->setCursor(Qt::PointingHandCursor);
  skinname->setToolTip(QStringLiteral("Click to load or unload this skin"));
  connect(skinname, &ClickableLabel::clicked, this,
          [this] { run_([this] { grid_.skinname_Click(); }); });
  frame->addWidget(skinname);
  skinlab1 = NewLabel("skinlab1", QString(), Frame5);
  skinlab1->hide();  // the hovered skin's code, for the slot grid's filter
  Label4 = NewLabel("Label4", QString(), Frame5);
  Label4->setTextFormat(Qt::PlainText);
  Label4->setWordWrap(true);
  Label4->hide();  // the description as read; Text10 shows and edits it
  layout->addWidget(Frame5);

  Text10 = Named(new QPlainTextEdit(side), "Text10");
  // Each change in Text10 hands the whole text, split into lines, straight to the core without
  // going through run_.
  connect(Text10, &QPlainTextEdit::textChanged, this,
          [this] { grid_.SetText10(LinesFromQt(Text10->toPlainText())); });
  layout->addWidget(Text10, 1);
  Label30 = NewLink("Label30", QStringLiteral("Save \"Contents.txt\""), side, run_,
                    [this] { grid_.Label30_Click(); });
  layout->addWidget(Label30);

  auto* rename = new QHBoxLayout;
  Text3 = Named(new QLineEdit(side), "Text3");
  Text3->setPlaceholderText(QStringLiteral("New name of the skin folder"));
  connect(Text3, &QLineEdit::textEdited, this,
          [this](const QString& text) { grid_.SetText3(FromQt(text)); });
  Command12 = NewButton("Command12", QStringLiteral("Re-Name"), side, run_,
                        [this] { grid_.Command12_Click(); });
  rename->addWidget(Text3, 1);
  rename->addWidget(Command12);
  layout->addLayout(rename);
  Label45 = NewLink("Label45", QStringLiteral("Clear the linked skins"), side, run_,
                    [this] { grid_.Label45_Click(); });
  Label45->setToolTip(QStringLiteral("Empties the linked-skins list on the Planes and Skins tab"));
  layout->addWidget(Label45);
  return side;
}

bool SkinsTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SK1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Return and Enter both send 13, the ASCII carriage return, to the core. Returning true keeps
    // the table from also handling the key itself.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      run_([this] { RunLong([this] { grid_.SK1_KeyPress(13); }); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SkinsTab::Redraw() {
  RedrawGrid();
  RedrawDetails();
  Label33->setText(ToQt(grid_.Label33()));
  SetChecked(Check5, grid_.Check5());
  Label48->setText(ToQt(grid_.Label48()));
  // List8 is rebuilt only when the core's list of sets has changed, so a redraw leaves its scroll
  // position and items alone.
  if (grid_.List8() != shown_list8_) {
    shown_list8_ = grid_.List8();
    List8->clear();
    for (const auto& set : shown_list8_) List8->addItem(ToQt(set));
  }
  // The comparison leaves the line untouched while it already matches the core, so the cursor of
  // someone typing is not moved. The blocker keeps the rewrite from signalling the edit handler.
  QSignalBlocker block(Text3);
  if (FromQt(Text3->text()) != grid_.Text3()) Text3->setText(ToQt(grid_.Text3()));
}

// Column visibility is reapplied on each redraw, before the row check, so a sort change shows even
// when the rows are unchanged. Sorted by aircraft, column 0 is hidden and column 3 shows at
// kShownWidth; otherwise column 0 shows at that width and column 3 is hidden.
void SkinsTab::RedrawGrid() {
  const auto& rows = grid_.rows();
  SK1->setVisible(grid_.SK1Visible());
  bool by_aircraft = grid_.SortedByAircraft();
  SK1->setColumnHidden(0, by_aircraft);
  SK1->setColumnHidden(1, true);
  SK1->setColumnHidden(2, true);
  SK1->setColumnHidden(3, !by_aircraft);
  SK1->setColumnWidth(by_aircraft ? 3 : 0, kShownWidth);
  SK1->horizontalHeader()->setStretchLastSection(true);
  if (SameRows(rows, shown_rows_)) return;
  shown_rows_ = rows;
  // The blocker keeps setRowCount and setItem from firing currentCellChanged and the other
  // connected handlers into the core while the rows are rebuilt.
  QSignalBlocker block(SK1);
  SK1->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const SkinRow& row = rows[static_cast<std::size_t>(r)];
    const QString cells[] = {FsToQt(row.name), row.loaded ? QStringLiteral("S") : QString(),
                             ToQt(row.code), ToQt(row.aircraft)};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      // Only the folder column carries the row's colour.
      if (c == 0) item->setBackground(QColor(row.colour.r, row.colour.g, row.colour.b));
      SK1->setItem(r, c, item);
    }
    // Hidden rows stay in the table, so view row r still maps to the core's row r + 1.
    SK1->setRowHidden(r, !row.visible);
  }
}

void SkinsTab::RedrawDetails() {
  Frame5->setTitle(ToQt(grid_.Frame5Caption()));
  Label30->setVisible(grid_.Label30Visible());
  skinname->setText(FsToQt(grid_.skinname()));
  skinlab1->setText(ToQt(grid_.skinlab1()));
  Label4->setText(LinesToQt(grid_.Label4()));
  // The description box is rewritten only when its lines differ from the core's, and with its
  // signals blocked, so the rewrite does not feed back through SetText10.
  if (LinesFromQt(Text10->toPlainText()) != grid_.Text10()) {
    QSignalBlocker block(Text10);
    Text10->setPlainText(LinesToQt(grid_.Text10()));
  }
  // A missing picture is held as an empty string, and the pixmap is reloaded only when that string
  // changes. A file that fails to load clears Image2 just as a missing picture does. A loaded one
  // is scaled to Image2's fixed 200 by 120 size and keeps its aspect ratio.
  std::string picture = grid_.Image2() ? grid_.Image2()->string() : std::string();
  if (picture == shown_picture_) return;
  shown_picture_ = picture;
  QPixmap pixmap;
  if (!picture.empty() && pixmap.load(PathToQt(*grid_.Image2())))
    Image2->setPixmap(pixmap.scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  else
    Image2->clear();
}

}  // namespace kex::ui
