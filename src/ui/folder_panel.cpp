#include "ui/folder_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "base/errors.h"
#include "ui/conflicts_dialog.h"
#include "ui/folder_grid_model.h"
#include "ui/messages.h"
#include "ui/plan_text.h"
#include "ui/text_codec.h"
#include "ui/window_state.h"

namespace kex::ui {
namespace {

constexpr int kNoDescription = -1;  // described_row_ after the description panel was reset

}  // namespace

FolderPanel::FolderPanel(FolderGrid& grid, HandlerRunner run,
                         std::function<std::optional<fs::path>()> background,
                         std::function<fs::path()> settings_file, QWidget* parent)
    : QGroupBox(QStringLiteral("Add-on folders"), parent),
      grid_(grid),
      run_(std::move(run)),
      background_(std::move(background)),
      settings_file_(std::move(settings_file)) {
  setObjectName(QStringLiteral("LoadFrame"));
  auto* layout = new QVBoxLayout(this);
  // The pointer leaving the grid for the frame or List3 resets the description (eventFilter).
  setMouseTracking(true);
  installEventFilter(this);

  List3 = Named(new QComboBox(this), "List3");
  List3->installEventFilter(this);
  List3->setPlaceholderText(QStringLiteral("Filter the folders by kind..."));
  List3->setToolTip(QStringLiteral("Show all folders, only the loaded ones, or one kind"));
  connect(List3, QOverload<int>::of(&QComboBox::activated), this,
          [this](int index) { RunReadOnly(run_, [this, index] { grid_.List3_Click(index); }); });
  layout->addWidget(List3);
  BuildGrid();
  layout->addWidget(Unigrid, 1);
  Label22 = NewLabel("Label22", ToQt(kUnigridHint), this);
  Label22->setWordWrap(true);
  Label22->installEventFilter(this);
  layout->addWidget(Label22);
  layout->addLayout(BuildLegend());
  Label6 = NewLabel("Label6", QString(), this);
  Label6->setWordWrap(true);
  // A line kept for it: the description below does not jump as the pointer moves.
  Label6->setMinimumHeight(Label6->fontMetrics().height());
  Label6->installEventFilter(this);
  layout->addWidget(Label6);
  layout->addWidget(BuildDescription());
}

void FolderPanel::BuildGrid() {
  Unigrid = Named(new KeyGridView(this), "Unigrid");
  model_ = new FolderGridModel(grid_, this);
  Unigrid->setModel(model_);
  Unigrid->setColumnHidden(0, true);
  Unigrid->setSelectionMode(QAbstractItemView::NoSelection);
  Unigrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Unigrid->setMouseTracking(true);
  Unigrid->setWordWrap(false);
  Unigrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Unigrid->verticalHeader()->setVisible(false);
  Unigrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Unigrid->verticalHeader()->setDefaultSectionSize(20);
  Unigrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Unigrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
  Unigrid->horizontalHeader()->resizeSection(2, 28);
  Unigrid->horizontalHeader()->setHighlightSections(false);
  connect(Unigrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
    int row = model_->GridRow(index.row());
    if (row < 1) return;
    RunClick(row, [this, row] {
      grid_.set_current_row(row);
      RunLong([this, row] { grid_.Unigrid_Click(row); });
    });
  });
  connect(Unigrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            int row = model_->GridRow(current.row());
            if (row < 1) return;
            grid_.set_current_row(row);
            // The arrow keys move the current row: the player reads about it as with the pointer.
            if (!redrawing_) ShowDescription(row);
          });
  Unigrid->installEventFilter(this);
  connect(Unigrid, &QTableView::entered, this,
          [this](const QModelIndex& index) { ShowDescription(model_->GridRow(index.row())); });
  connect(Unigrid, &KeyGridView::keyAscii, this, [this](int key) {
    // Enter and Space act on the current row, as a click on it.
    RunClick(key == 13 ? grid_.current_row() : 0,
             [this, key] { RunLong([this, key] { grid_.Unigrid_KeyPress(key); }); });
  });
}

void FolderPanel::RunClick(int row, const std::function<void()>& click) {
  run_([this, row, &click] {
    // Asked inside the handler: while a change cut short is pending nothing is asked in vain.
    if (!MayClick(row)) return;
    click();
    // A kind rule may have unloaded another folder: the grid's colours alone would not say so.
    const std::string said = grid_.LastClickText();
    if (!said.empty()) Q_EMIT Done(ToQt(said));
  });
}

void FolderPanel::Freeze(bool frozen) {
  frozen_ = frozen;
  if (frozen)
    model_->Freeze();
  else
    model_->Thaw();
}

QGroupBox* FolderPanel::BuildDescription() {
  auto* about = new QGroupBox(QStringLiteral("About this folder"), this);
  about_ = about;
  about->installEventFilter(this);
  auto* column = new QVBoxLayout(about);
  auto* row = new QHBoxLayout;
  column->addLayout(row);
  MyImage = NewLabel("MyImage", QString(), about);
  MyImage->setFixedSize(144, 96);
  MyImage->setAlignment(Qt::AlignCenter);
  MyImage->setFrameShape(QFrame::StyledPanel);
  row->addWidget(MyImage, 0, Qt::AlignTop);
  MyLabel = NewLabel("MyLabel", QString(), about);
  MyLabel->setWordWrap(true);
  MyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MyLabel->setTextFormat(Qt::PlainText);
  auto* scroll = new QScrollArea(about);
  scroll->setWidget(MyLabel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFixedHeight(96);
  row->addWidget(scroll, 1);
  // Under the description: what a click on the row would do. Its lines are kept whether a row
  // is described or not, so the grid above does not jump as the pointer moves.
  PlanLabel = NewLabel("PlanLabel", QString(), about);
  PlanLabel->setWordWrap(true);
  PlanLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlanLabel->setTextFormat(Qt::PlainText);
  auto* plan = new QScrollArea(about);
  plan->setWidget(PlanLabel);
  plan->setWidgetResizable(true);
  plan->setFrameShape(QFrame::NoFrame);
  plan->setFixedHeight(4 * PlanLabel->fontMetrics().lineSpacing() + 4);
  column->addWidget(plan);
  Text9 = Named(new QPlainTextEdit(about), "Text9");
  Text9->setReadOnly(true);
  Text9->hide();  // working copy of the description, as the game's tools read it
  return about;
}

QLayout* FolderPanel::BuildLegend() {
  auto* row = new QHBoxLayout;
  const QColor back = FolderGridModel::MarkBackground(), text = FolderGridModel::MarkText();
  MarkLegend =
      NewLabel("MarkLegend",
               QStringLiteral("<span style=\"background-color:%1; color:%2; font-weight:bold\">"
                              "&nbsp;!&nbsp;</span> its load writes over a loaded folder")
                   .arg(back.name(), text.name()),
               this);
  MarkLegend->setWordWrap(true);
  MarkLegend->setToolTip(
      QStringLiteral("A white row marked \"!\" would write over files or eaw.exe bytes that a "
                     "loaded folder brought; a click on it asks first"));
  MarkLegend->installEventFilter(this);
  row->addWidget(MarkLegend, 1);
  // "View": its V is free around the tabs. A caption of "Conflicts" alone would take FLY's F, or
  // one of the five letters the MISN page's buttons need all of.
  ConflictsButton = NewButton("ConflictsButton", QStringLiteral("View conflicts"), this,
                              ReadOnly(run_), [this] { ShowConflicts(); });
  ConflictsButton->setToolTip(
      QStringLiteral("The loaded folders that carry the same files or patch the same bytes"));
  ConflictsButton->installEventFilter(this);
  row->addWidget(ConflictsButton, 0, Qt::AlignVCenter);
  return row;
}

void FolderPanel::ShowConflicts() {
  auto* dialog = new ConflictsDialog(LoadedConflicts(grid_.PlanState()), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();  // modal to the window, and the handler is over at once
}

void FolderPanel::Redraw() {
  {
    // The current row the core already holds is no move of the player's to describe.
    QScopedValueRollback<bool> redrawing(redrawing_, true);
    model_->Refresh();
    int current = model_->ModelRow(grid_.current_row());
    if (current >= 0 && Unigrid->currentIndex().row() != current)
      Unigrid->setCurrentIndex(model_->index(current, 1));
  }
  // A click or a change elsewhere turns the plan of the row described into another.
  if (described_row_ > 0 && plan_generation_ != model_->PlanGeneration()) ShowPlan(described_row_);
  if (grid_.List3() != shown_list3_) {
    shown_list3_ = grid_.List3();
    QSignalBlocker block(List3);
    List3->clear();
    for (const auto& item : shown_list3_) List3->addItem(ToQt(item));
  }
  QSignalBlocker block(List3);
  List3->setCurrentIndex(grid_.List3Index());
}

void FolderPanel::ShowPicture(const fs::path& path) {
  QPixmap picture(PathToQt(path));
  if (!picture.isNull())
    MyImage->setPixmap(picture.scaled(MyImage->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation));
}

void FolderPanel::ShowDescription(int grid_row) {
  if (grid_row == described_row_) return;
  described_row_ = grid_row;
  ShowPlan(grid_row);
  Label6->setText(ToQt(grid_.KindText(grid_row)));
  MyLabel->clear();
  MyImage->clear();
  Text9->clear();
  FolderGrid::Description d;
  try {
    d = grid_.Describe(grid_row);
  } catch (const KexError& e) {
    // A hover must not raise a box per row: the reason takes the description's place.
    MyLabel->setText(ToQt(e.what()));
    return;
  }
  std::string text;
  for (const auto& line : d.lines) text += line + "\r\n";
  MyLabel->setText(LinesToQt(text).trimmed());
  Text9->setPlainText(LinesToQt(text));
  if (d.picture) ShowPicture(*d.picture);
}

void FolderPanel::ShowPlan(int grid_row) {
  plan_generation_ = model_->PlanGeneration();
  const auto& rows = grid_.rows();
  // While long work changes the grid on another thread, nothing is worked out from it.
  if (frozen_ || grid_row < 1 || grid_row > static_cast<int>(rows.size())) {
    PlanLabel->clear();
    return;
  }
  const FolderRow& row = rows[static_cast<std::size_t>(grid_row) - 1];
  try {
    std::vector<PlanLine> plan = grid_.PlanClick(grid_row);
    // A patch that shares no byte has no line of its own: the folder says whether it has one.
    std::size_t patches = row.loaded ? 0 : ReadFolderContents(row.path()).patches.size();
    PlanLabel->setText(PlanText(plan, row.loaded, patches));
  } catch (const std::exception& e) {
    PlanLabel->setText(ToQt(e.what()));
  }
}

void FolderPanel::ForgetPlans() {
  grid_.ForgetPlanState();
  model_->ForgetMarks();
}

bool FolderPanel::MayClick(int row) {
  const auto& rows = grid_.rows();
  if (row < 1 || row > static_cast<int>(rows.size()) || rows[row - 1].loaded) return true;
  const fs::path file = settings_file_ ? settings_file_() : fs::path();
  if (!file.empty() && !ReadAskBeforeWritingOver(file)) return true;
  QString over;
  try {
    if (!grid_.ClickTouchesLoaded(row)) return true;
    over = WritesOverText(grid_.PlanClick(row));
  } catch (const std::exception&) {
    return true;  // the click itself then says what stands in its way
  }
  bool never_again = false;
  const QString question =
      QStringLiteral(
          "Loading %1 writes over what loaded folders brought:\n%2\n\nTheir copies "
          "come back when it is unloaded. Load it?")
          .arg(FsToQt(rows[row - 1].name), over);
  if (!AskYesNoWithCheck(this, ToQt(kMainCaption), question, QStringLiteral("Do not ask again"),
                         never_again))
    return false;
  // Not worth a message: a library the player cannot write to asks again next time.
  if (never_again && !file.empty()) WriteAskBeforeWritingOver(file, false);
  return true;
}

void FolderPanel::ResetDescription() {
  if (described_row_ == kNoDescription) return;  // moves repeat it: the picture is read once
  described_row_ = kNoDescription;  // and a row shows again when the pointer comes back to it
  Label6->clear();
  PlanLabel->clear();
  MyLabel->clear();
  MyImage->clear();
  if (auto background = background_()) ShowPicture(*background);
}

void FolderPanel::ResetUnlessOverGrid() {
  // The hint, the legend and the description lie between the grid and a long description's
  // scroll bar: the pointer on its way there keeps the description; anywhere else it clears.
  if (Unigrid->underMouse() || Label22->underMouse() || MarkLegend->underMouse() ||
      ConflictsButton->underMouse() || Label6->underMouse() || about_->underMouse())
    return;
  ResetDescription();
}

bool FolderPanel::eventFilter(QObject* watched, QEvent* event) {
  QEvent::Type type = event->type();
  if (type == QEvent::Leave &&
      (watched == Unigrid || watched == Label22 || watched == MarkLegend ||
       watched == ConflictsButton || watched == Label6 || watched == about_)) {
    // The widget entered next is marked under the pointer only after this leave.
    QTimer::singleShot(0, this, [this] { ResetUnlessOverGrid(); });
  }
  if (type == QEvent::MouseMove || type == QEvent::Enter) {
    if (watched == List3 && type == QEvent::Enter) {
      ResetDescription();
      // LoadFrame's own area only: a move over the grid or the description, passed on to the
      // frame, is not the pointer leaving them.
    } else if (watched == this && type == QEvent::MouseMove &&
               !childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
      ResetDescription();
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace kex::ui
