/*
 * Builds the Airgrid window, a view of one slot's record with a slot list, the byte grid G1, flag
 * check boxes, year options and Close. Every user action reaches editor_ through run_, or through
 * RunReadOnly when a slot is chosen in the list. Redraw copies the editor's current state back
 * into every widget. Nothing here changes the record directly.
 */
#include "ui/airgrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "gamedata/online_editor.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

constexpr int kGridRows = kRecordBytes;  // grid row i shows the editor's row i + 1
constexpr int kGridColumns = 5;
constexpr int kEmptyColumn = 3;  // the editor leaves it blank
// Grey background of the two fixed columns, Position and In file.
const QColor kFixedCell(224, 224, 224);

}  // namespace

Airgrid::Airgrid(OnlineEditor& editor, HandlerRunner run, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), run_(std::move(run)) {
  setObjectName("Airgrid");
  setWindowTitle(ToQt(OnlineEditor::kCaption));
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(ToQt(OnlineEditor::kExplanation), this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  layout->addWidget(Label1);

  auto* body = new QHBoxLayout;
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  for (const char* name : kAirgridNames) List1->addItem(ToQt(name));
  List1->setFixedWidth(130);
  // currentRowChanged gives -1 when no row is current; that case is ignored.
  connect(List1, &QListWidget::currentRowChanged, this, [this](int slot) {
    if (slot >= 0) RunReadOnly(run_, [this, slot] { editor_.ShowSlot(slot); });
  });
  body->addWidget(List1);
  BuildGrid();
  body->addWidget(G1);

  // The two flag bytes side by side keep the window low enough for a 700-pixel screen.
  auto* controls = new QGridLayout;
  // Bits 3 to 6 of byte 4, Jet through Rocket (V1), sit in the inner frame F1; for byte 5, bits 2
  // to 7 sit in F2.
  controls->addWidget(BuildFlags("Type flags (byte 4)", "Check1",
                                 {"Fighter", "Bomber", "Flyable", "Jet", "Twin engined",
                                  "Four engined", "Rocket (V1)", "German"},
                                 3, 6, F1, Check1, true),
                      0, 0);
  controls->addWidget(BuildFlags("Nation and gear (byte 5)", "Check2",
                                 {"British", "American", "Inline engine", "Not used", "Gear Back",
                                  "Gear Inwards", "Gear Outwards", "Nose wheel"},
                                 2, 7, F2, Check2, false),
                      0, 1);
  // The year options span both columns under the flag boxes.
  controls->addWidget(BuildYears(), 1, 0, 1, 2);
  // The stretch row keeps the controls at the top.
  controls->setRowStretch(2, 1);
  body->addLayout(controls, 1);
  layout->addLayout(body, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName("CloseAirgrid");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  // BuildFlags creates F1 and F2, so they can be named only after it has run.
  F1->setObjectName("F1");
  F2->setObjectName("F2");
  resize(800, 560);
}

void Airgrid::BuildGrid() {
  G1 = new QTableWidget(kGridRows, kGridColumns, this);
  G1->setObjectName("G1");
  G1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  G1->setSelectionMode(QAbstractItemView::NoSelection);
  // Headings that stay in sight while the 168 rows scroll.
  G1->setHorizontalHeaderLabels({QStringLiteral("Position"), QStringLiteral("In file"),
                                 QStringLiteral("To write"), QString(), QStringLiteral("Row")});
  G1->verticalHeader()->setVisible(false);
  G1->verticalHeader()->setDefaultSectionSize(20);
  G1->setColumnHidden(kEmptyColumn, true);
  // The hidden column's width of 0 is never used, since the loop skips it.
  const int widths[kGridColumns] = {56, 48, 48, 0, 40};
  int width = 0;
  for (int c = 0; c < kGridColumns; ++c) {
    if (c == kEmptyColumn) continue;
    // Each column is as wide as its preset or its heading needs, whichever is more.
    int w = std::max(widths[c], G1->horizontalHeader()->sectionSizeHint(c));
    G1->setColumnWidth(c, w);
    width += w;
  }
  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < kGridColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c < 2) item->setBackground(kFixedCell);
      G1->setItem(r, c, item);
    }
  // Adding the scroll bar and both frame edges lets the visible columns fit with no horizontal
  // scroll bar.
  G1->setFixedWidth(width + G1->verticalScrollBar()->sizeHint().width() + 2 * G1->frameWidth());
}

QWidget* Airgrid::BuildFlags(const char* title, const char* name,
                             const std::vector<const char*>& captions, int first_framed,
                             int last_framed, QGroupBox*& frame, std::vector<QCheckBox*>& boxes,
                             bool type_flags) {
  // The outer box holds the unframed boxes and the inner frame, in caption order.
  auto* outer = new QGroupBox(QString::fromUtf8(title), this);
  auto* layout = new QVBoxLayout(outer);
  frame = new QGroupBox(outer);
  auto* framed = new QVBoxLayout(frame);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    // A box's bit number is its caption index, so captions must be listed from bit 0 up.
    int bit = static_cast<int>(i);
    auto* box = new QCheckBox(QString::fromUtf8(captions[i]), outer);
    box->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(name)).arg(bit));
    // clicked fires on user clicks, not on programmatic state changes, so Redraw's updates send
    // nothing back to the editor.
    connect(box, &QCheckBox::clicked, this, [this, bit, type_flags](bool ticked) {
      run_([this, bit, type_flags, ticked] {
        if (type_flags)
          editor_.SetTypeFlag(bit, ticked);
        else
          editor_.SetNationFlag(bit, ticked);
      });
    });
    // The inner frame goes into the outer layout where the first framed bit would stand, so bit
    // order is kept on screen.
    if (bit == first_framed) layout->addWidget(frame);
    if (bit >= first_framed && bit <= last_framed) {
      // Reparenting moves the box into the frame, which owns it from then on.
      box->setParent(frame);
      framed->addWidget(box);
    } else {
      layout->addWidget(box);
    }
    boxes.push_back(box);
  }
  return outer;
}

QGroupBox* Airgrid::BuildYears() {
  auto* frame = new QGroupBox(QStringLiteral("Year (byte 8)"), this);
  auto* grid = new QGridLayout(frame);
  for (std::size_t k = 0; k < kYearOptionCaptions.size(); ++k) {
    int index = static_cast<int>(k);
    auto* b = new QRadioButton(ToQt(kYearOptionCaptions[k]), frame);
    b->setObjectName(QStringLiteral("yopt_%1").arg(index));
    connect(b, &QRadioButton::clicked, this,
            [this, index] { run_([this, index] { editor_.ChooseYear(index); }); });
    // Four options a row: option 5 goes to row 1, column 1.
    grid->addWidget(b, index / 4, index % 4);
    yopt.push_back(b);
  }
  return frame;
}

void Airgrid::keyPressEvent(QKeyEvent* event) {
  // Esc closes it as it closes a dialog box.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Airgrid::Redraw() {
  {
    // Blocking signals keeps setCurrentRow from emitting currentRowChanged and calling ShowSlot
    // again.
    QSignalBlocker block(List1);
    List1->setCurrentRow(editor_.slot());
  }
  // Editor rows start at 1 and grid rows at 0.
  for (int r = 1; r <= kGridRows; ++r)
    for (int c = 0; c < kGridColumns; ++c) {
      QString text = ToQt(editor_.CellText(r, c));
      QTableWidgetItem* item = G1->item(r - 1, c);
      // Only cells whose text has changed are set.
      if (item->text() != text) item->setText(text);
    }
  for (int j = 0; j < 8; ++j) {
    SetChecked(Check1[static_cast<std::size_t>(j)], editor_.check1()[static_cast<std::size_t>(j)]);
    SetChecked(Check2[static_cast<std::size_t>(j)], editor_.check2()[static_cast<std::size_t>(j)]);
  }
  F1->setTitle(ToQt(editor_.f1_caption()));
  F2->setTitle(ToQt(editor_.f2_caption()));
  int year = editor_.year_option();
  // A negative year option means that none is chosen.
  SetOptions(yopt, year >= 0 ? std::optional<int>(year) : std::nullopt);
  // With no slot shown, that is a negative slot, the flag and year controls are disabled.
  bool shown = editor_.slot() >= 0;
  for (QCheckBox* box : Check1) box->setEnabled(shown);
  for (QCheckBox* box : Check2) box->setEnabled(shown);
  for (QRadioButton* b : yopt) b->setEnabled(shown);
}

}  // namespace kex::ui
