/*
 * Builds the Frame6 group box: the slot table G1 over a QStandardItemModel, the slot-switch picker
 * with List7, the linked-skins box and a fuel row. Each user action goes to the core's SlotGrid,
 * except fuel choices, which go to the choose_fuel_ callback. Redraw reads SlotGrid and the
 * FuelPanel and puts their state back on the widgets. shown_rows_ and shown_list1_ cache what G1
 * and List1 hold, so unchanged content is not rebuilt. G1 rows reach the core as row + 1, and the
 * core's row 0 means none.
 */
#include "ui/slot_frame.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

// Creates the buttons through NewOptions in caption order, so the index passed to click is the
// caption's position. Each button is then added to the given layout.
std::vector<QRadioButton*> Options(const char* name, const std::vector<const char*>& captions,
                                   QWidget* parent, QBoxLayout* layout, const HandlerRunner& run,
                                   std::function<void(int)> click) {
  std::vector<QRadioButton*> buttons = NewOptions(name, captions, parent, run, std::move(click));
  for (QRadioButton* b : buttons) {
    b->setAutoExclusive(false);  // SetOptions draws the choice from the core
    layout->addWidget(b);
  }
  return buttons;
}

// Background for the folder and aircraft cells of marked rows.
const QColor kGreen(192, 255, 192);

// Every field G1 draws: another set's plane folders can carry the same names with other
// aircraft, codes or slots, so names alone do not tell that a row is drawn as it should be.
bool SameShown(const SlotRow& a, const SlotRow& b) {
  return std::tie(a.folder, a.title, a.slot_code, a.aircraft, a.mark, a.file_code, a.slot,
                  a.visible) == std::tie(b.folder, b.title, b.slot_code, b.aircraft, b.mark,
                                         b.file_code, b.slot, b.visible);
}

}  // namespace

SlotFrame::SlotFrame(SlotGrid& grid, const FuelPanel& fuel, std::function<void(int)> choose_fuel,
                     HandlerRunner run, QWidget* parent)
    : QGroupBox(ToQt(kFrame6Caption), parent),
      grid_(grid),
      fuel_(fuel),
      choose_fuel_(std::move(choose_fuel)),
      run_(std::move(run)) {
  setObjectName("Frame6");
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  // The grid gets three parts of the width and the side column gets two.
  columns->addWidget(BuildGrid(), 3);
  auto* side = new QVBoxLayout;
  side->addWidget(BuildPicker());
  side->addWidget(BuildLinkedSkins());
  side->addStretch(1);
  columns->addLayout(side, 2);
  layout->addLayout(columns, 1);
  // A row of its own: beside the grid it would squeeze both at the window's smallest size.
  layout->addWidget(BuildFuel());
}

QWidget* SlotFrame::BuildGrid() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* labels = new QHBoxLayout;
  // Before the click handler runs, the view's current row goes to the core. With no current index,
  // row() is -1, so the core gets 0.
  Label50 = NewLink("Label50", ToQt(kSortByName), box, ReadOnly(run_), [this] {
    grid_.set_current_row(G1->currentIndex().row() + 1);
    grid_.Label50_Click();
  });
  Label47 = NewLink("Label47", QStringLiteral("Show all slots"), box, ReadOnly(run_),
                    [this] { grid_.Label47_Click(); });
  Label23 = NewLabel("Label23", QStringLiteral("Double-click to select"), box);
  for (ClickableLabel* l : {Label50, Label47}) l->unsetCursor();
  labels->addWidget(Label50);
  labels->addWidget(Label47);
  labels->addStretch(1);
  layout->addLayout(labels);
  // Seven columns. RedrawGrid always hides columns 1, 2 and 4, and hides column 0 or 3 when the
  // core gives that column no width.
  model_ = new QStandardItemModel(0, 7, this);
  model_->setHorizontalHeaderLabels(
      {"Plane folder", "Name", "Slot code", "Aircraft", "", "File code", "Slot"});
  G1 = Named(new KeyGridView(box), "G1");
  G1->setModel(model_);
  G1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  G1->setSelectionBehavior(QAbstractItemView::SelectRows);
  G1->setSelectionMode(QAbstractItemView::SingleSelection);
  G1->verticalHeader()->hide();
  // The name column takes the room; long folder names stay on one line.
  G1->setWordWrap(false);
  G1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  G1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  G1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  // Mouse tracking lets the viewport filter see MouseMove without a pressed button; that event
  // drives the hover handler in eventFilter.
  G1->setMouseTracking(true);
  G1->viewport()->installEventFilter(this);
  G1->setMinimumSize(260, 140);
  layout->addWidget(G1, 1);
  layout->addWidget(Label23);
  ConnectGrid();

  auto* details = new QHBoxLayout;
  Label43 = NewLabel("Label43", QStringLiteral("Planes.dat slot/skin"), box);
  G1RowLabel = NewLabel("G1RowLabel", QString(), box);
  // This label is never shown; Redraw writes into it the hovered row number the core holds.
  G1RowLabel->hide();
  Label29 = NewLabel("Label29", QString(), box);
  Label24 = NewLabel("Label24", QString(), box);
  details->addWidget(Label43);
  details->addWidget(Label29);
  details->addWidget(Label24);
  details->addStretch(1);
  layout->addLayout(details);
  Label11 = NewLabel("Label11", QStringLiteral("Description:"), box);
  Text10 = Named(new QPlainTextEdit(box), "Text10");
  Text10->setReadOnly(true);
  Text10->setMaximumHeight(80);
  layout->addWidget(Label11);
  layout->addWidget(Text10);
  return box;
}

void SlotFrame::ConnectGrid() {
  // Reads G1's current row at the moment the handler runs, inside run_, and stores it in the core
  // 1-based, or as 0 when there is no current row.
  auto current = [this] {
    int row = G1->currentIndex().row();
    grid_.set_current_row(row >= 0 ? row + 1 : 0);
  };
  connect(G1, &QAbstractItemView::doubleClicked, this, [this, current] {
    run_([this, current] {
      current();
      RunLong([this] { grid_.G1_DblClick(); });
    });
  });
  connect(G1, &KeyGridView::keyAscii, this, [this, current](int key) {
    run_([this, current, key] {
      current();
      RunLong([this, key] { grid_.G1_KeyPress(key); });
    });
  });
}

QWidget* SlotFrame::BuildPicker() {
  auto* box = new QGroupBox(QStringLiteral("Slot switch"), this);
  auto* layout = new QVBoxLayout(box);
  auto* row = new QHBoxLayout;
  Option11 = Options("Option11", {"Off", "On", "Skin"}, box, row, run_,
                     [this](int i) { grid_.Option11_Click(i); });
  layout->addLayout(row);
  Label32 = NewLabel("Label32", ToQt(kLabel32Caption), box);
  layout->addWidget(Label32);
  List7 = Named(new QListWidget(box), "List7");
  // MultiSelection lets each click toggle one entry. The viewport filter then reports the clicked
  // entry and the whole selection after the mouse release.
  List7->setSelectionMode(QAbstractItemView::MultiSelection);
  List7->setMaximumHeight(120);
  List7->viewport()->installEventFilter(this);
  layout->addWidget(List7);
  return box;
}

QWidget* SlotFrame::BuildLinkedSkins() {
  Frame7 = Named(new QGroupBox(QStringLiteral("Linked skins"), this), "Frame7");
  auto* layout = new QVBoxLayout(Frame7);
  auto* row = new QHBoxLayout;
  Option6 = Options("Option6", {"Inactive", "Active", "Add"}, Frame7, row, run_,
                    [this](int i) { grid_.Option6_Click(i); });
  // Option6 buttons follow caption order, so [1] is Active and [2] is Add.
  Option6[1]->setToolTip(QStringLiteral("A switch shows only the skins its skins.txt lists"));
  Option6[2]->setToolTip(QStringLiteral(
      "A switch lists its skins.txt here; a skin clicked on the Skins tab joins it"));
  layout->addLayout(row);
  LinkedFolder = NewLabel("LinkedFolder", QString(), Frame7);
  LinkedFolder->setWordWrap(true);
  layout->addWidget(LinkedFolder);
  List1 = Named(new QListWidget(Frame7), "List1");
  List1->setMaximumHeight(80);
  List1->setToolTip(QStringLiteral("Click a skin to take it off the list"));
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = List1->row(item);
    run_([this, index] { grid_.List1_Click(index); });
  });
  layout->addWidget(List1);
  Label31 = NewButton("Label31", QStringLiteral("Save for the selected P folder"), Frame7, run_,
                      [this] { grid_.Label31_Click(); });
  layout->addWidget(Label31, 0, Qt::AlignLeft);
  LinkedNote = NewLabel("LinkedNote", QString(), Frame7);
  LinkedNote->setWordWrap(true);
  layout->addWidget(LinkedNote);
  Check16 = NewCheck("Check16", QStringLiteral("Find skin last!"), Frame7, ReadOnly(run_),
                     [this](bool checked) { grid_.Check16_Click(checked); });
  Check16->setToolTip(
      QStringLiteral("Pointing at a skin on the Skins tab shows only the plane folders of its "
                     "aircraft"));
  layout->addWidget(Check16);
  return Frame7;
}

QWidget* SlotFrame::BuildFuel() {
  auto* box = new QWidget(this);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  Label25 = NewLabel("Label25", QStringLiteral("Fuel:"), box);
  layout->addWidget(Label25);
  Option1 = Options("Option1", {"100%", "75%", "50%", "25%"}, box, layout, run_,
                    [this](int i) { choose_fuel_(i); });
  Label26 = NewLabel("Label26", QString(), box);
  Label27 = NewLabel("Label27", QString(), box);
  Label26->setToolTip(QStringLiteral("Fuel of the slot switched last"));
  Label27->setToolTip(QStringLiteral("Position of that fuel value in planes.dat"));
  for (QLabel* l : {Label26, Label27}) {
    l->setMinimumWidth(60);
    l->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(l);
  }
  layout->addStretch(1);
  return box;
}

bool SlotFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == G1->viewport() && event->type() == QEvent::MouseMove) {
    // rowAt gives -1 below the last row, and that case is ignored. A move is dropped when the core
    // already holds that row: pointing at view row 4 sends 5 once, and further moves over that row
    // send nothing.
    int row = G1->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    if (row >= 0 && row + 1 != grid_.G1RowLabel())
      RunReadOnly(run_, [this, row] { grid_.G1_MouseMove(row + 1); });
  } else if (watched == List7->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // After Qt has toggled the entry: the clicked index and the whole selection.
    auto* mouse = static_cast<QMouseEvent*>(event);
    // indexAt gives -1 for a release over empty space, which sends nothing. The queued lambda runs
    // from the event loop after this release has been handled. The event itself still reaches the
    // list through the base class, so Qt's own toggle happens.
    int clicked = List7->indexAt(mouse->position().toPoint()).row();
    if (clicked >= 0) {
      QMetaObject::invokeMethod(
          this,
          [this, clicked] {
            std::vector<int> selected;
            for (int i = 0; i < List7->count(); ++i)
              if (List7->item(i)->isSelected()) selected.push_back(i);
            run_([this, clicked, selected] { grid_.List7_MouseUp(clicked, selected); });
          },
          Qt::QueuedConnection);
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void SlotFrame::RedrawGrid() {
  const auto& rows = grid_.rows();
  // std::equal with both ranges also fails when the lengths differ, so adding or dropping a row
  // rebuilds the model. setRowCount grows or trims the model, and then every cell is replaced.
  if (!std::equal(rows.begin(), rows.end(), shown_rows_.begin(), shown_rows_.end(), SameShown)) {
    shown_rows_ = rows;
    model_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const SlotRow& r = rows[i];
      QStringList cells = {FsToQt(r.folder),       FsToQt(r.title),   ToQt(r.slot_code),
                           ToQt(r.aircraft),       r.mark ? "S" : "", ToQt(r.file_code),
                           QString::number(r.slot)};
      for (int c = 0; c < 7; ++c) {
        auto* item = new QStandardItem(cells[c]);
        if (r.mark && (c == 0 || c == 3)) item->setBackground(kGreen);
        model_->setItem(static_cast<int>(i), c, item);
      }
      // Hidden rows keep their place in the model, so row i still matches the core's row i + 1.
      G1->setRowHidden(static_cast<int>(i), !r.visible);
    }
  }
  // Column visibility is applied on each redraw, even when the rows did not change.
  G1->setColumnHidden(0, grid_.Column0Width() == 0);
  G1->setColumnHidden(3, grid_.Column3Width() == 0);
  for (int c : {1, 2, 4}) G1->setColumnHidden(c, true);
  // The core's current row is 1-based, so 0 becomes -1 and the view's current row is left alone.
  // The view moves only when it differs: onto column 3 when sorted by name, otherwise onto column
  // 0.
  int current = grid_.current_row() - 1;
  if (current >= 0 && G1->currentIndex().row() != current)
    G1->setCurrentIndex(model_->index(current, grid_.SortedByName() ? 3 : 0));
}

void SlotFrame::Redraw() {
  setVisible(grid_.Frame6Visible());
  RedrawGrid();
  Label50->setText(ToQt(grid_.Label50()));
  Label43->setVisible(grid_.Label43Visible());
  // Label29 follows Label43's visibility flag.
  Label29->setVisible(grid_.Label43Visible());
  G1RowLabel->setText(QString::number(grid_.G1RowLabel()));
  Label29->setText(ToQt(grid_.Label29()));
  Label24->setText(ToQt(grid_.Label24()));
  Label11->setVisible(grid_.Label11Visible());
  // Text10 is rewritten only when its text differs from the core's.
  if (Text10->toPlainText() != ToQt(grid_.Text10())) Text10->setPlainText(ToQt(grid_.Text10()));
  // List7 is refilled when its entry count differs from the core's list, with its signals blocked
  // while it is cleared and refilled.
  if (List7->count() != static_cast<int>(grid_.List7().size())) {
    QSignalBlocker block(List7);
    List7->clear();
    for (const auto& code : grid_.List7()) List7->addItem(ToQt(code));
  }
  List7->setVisible(grid_.List7Visible());
  Label32->setVisible(grid_.Label32Visible());
  // An empty text from the core falls back to the default caption kLabel32Caption.
  Label32->setText(grid_.Label32().empty() ? ToQt(kLabel32Caption) : ToQt(grid_.Label32()));
  SetOptions(Option11, grid_.Option11());
  RedrawLinkedSkins();
  const FuelPanel& fuel = fuel_;
  // A negative fuel.option means no fuel choice and is passed on as an empty optional.
  SetOptions(Option1, fuel.option >= 0 ? std::optional<int>(fuel.option) : std::nullopt);
  Label26->setText(ToQt(fuel.label26));
  Label27->setText(ToQt(fuel.label27));
}

void SlotFrame::RedrawLinkedSkins() {
  SetOptions(Option6, grid_.Option6());
  // List1 is rebuilt only when the core's linked-skins list has changed, with its signals blocked.
  if (grid_.List1() != shown_list1_) {
    shown_list1_ = grid_.List1();
    QSignalBlocker block(List1);
    List1->clear();
    for (const auto& name : shown_list1_) List1->addItem(ToQt(name));
  }
  const QString folder = FsToQt(grid_.LinkedSkinsFolder());
  // A non-empty folder marks the list as belonging to a plane folder. The label then shows that
  // folder's skins.txt path, and Label31 appears, enabled only when the core allows saving.
  const bool switched = !folder.isEmpty();
  LinkedFolder->setText(
      switched ? QStringLiteral("For %1\\%2").arg(folder, QString::fromUtf8(kSkinsListFile))
               : QStringLiteral("Double-click a plane folder to edit its skins.txt here."));
  Label31->setVisible(switched);
  Label31->setEnabled(grid_.CanSaveLinkedSkins());
  QString note;
  // The note takes the first case that holds: a saved path, then a non-empty list, then Add mode,
  // then any folder. A saved list therefore shows "Saved to" even while it still has entries. With
  // nothing to say, the label is hidden.
  if (!grid_.LinkedSkinsSavedTo().empty())
    note = QStringLiteral("Saved to %1").arg(FsToQt(grid_.LinkedSkinsSavedTo()));
  else if (!shown_list1_.empty())
    note = QStringLiteral("Click a skin in the list to take it off.");
  else if (switched && grid_.AddingLinkedSkins())
    note = QStringLiteral("Click skins on the Skins tab to add them.");
  else if (switched)
    note = QStringLiteral(
        "With \"Add\", a switch lists the folder's skins.txt here and skins "
        "clicked on the Skins tab join it.");
  LinkedNote->setText(note);
  LinkedNote->setVisible(!note.isEmpty());
  SetChecked(Check16, grid_.Check16());
}

}  // namespace kex::ui
