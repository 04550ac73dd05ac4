/*
 * Builds and runs the start-up locator window: a drive list and folder tree on the left, two
 * coloured options with their labels and OK and Cancel on the right. Each user action goes to
 * locator_, and Redraw then copies its labels, option and OK state back onto the widgets. A
 * single-shot timer keeps scrolling the tree to reveal_ while the file-system model loads rows in
 * the background, until the user scrolls or picks a folder. OK opens a new KEXForm, or returns to
 * or replaces the one already open. Cancel and closing restore before_ over an open session.
 */
#include "ui/form2.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "session/selector.h"
#include "ui/kex_form.h"
#include "ui/messages.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

// Red pairs the KEX option with Label1 and blue pairs the EAW option with Label3, so each choice
// matches the label that shows its folder.
const QString kLightRed = QStringLiteral("background-color: rgb(255, 192, 192);");
const QString kLightBlue = QStringLiteral("background-color: rgb(192, 208, 255);");
const QString kLightGreen = QStringLiteral("background-color: rgb(192, 255, 192);");

// Word wrap and the 28-pixel minimum height keep a long path fully readable inside the coloured
// box.
QLabel* ColouredLabel(const char* name, const QString& style, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setStyleSheet(style + QStringLiteral(" padding: 4px;"));
  label->setWordWrap(true);
  label->setMinimumHeight(28);
  return label;
}

}  // namespace

Form2::Form2(QWidget* parent) : QWidget(parent) {
  setObjectName("Form2");
  setWindowTitle(ToQt(kLocatorCaption));
  auto* layout = new QGridLayout(this);

  Label2 = ColouredLabel("Label2", kLightGreen, this);
  Label2->setText(ToQt(kLocatorHint));
  layout->addWidget(Label2, 0, 0, 1, 2);

  Drive1 = new QComboBox(this);
  Drive1->setObjectName("Drive1");
  for (const QFileInfo& drive : QDir::drives())
    Drive1->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
  // activated fires only on a user choice, so Form_Load calls Drive1_Change(0) itself to root the
  // tree.
  connect(Drive1, QOverload<int>::of(&QComboBox::activated), this, &Form2::Drive1_Change);
  layout->addWidget(Drive1, 1, 0);

  layout->addWidget(BuildDir1(), 2, 0, 5, 1);

  Option1.push_back(new QRadioButton(QStringLiteral("KEX Folder"), this));
  Option1.push_back(new QRadioButton(QStringLiteral("EAW Folder"), this));
  // The push_back order sets the index passed to Option1_Click: 0 is KEX and 1 is EAW.
  for (int i = 0; i < 2; ++i) {
    QRadioButton* b = Option1[static_cast<std::size_t>(i)];
    b->setObjectName(QStringLiteral("Option1_%1").arg(i));
    b->setStyleSheet((i == 0 ? kLightRed : kLightBlue) + QStringLiteral(" padding: 3px;"));
    connect(b, &QRadioButton::clicked, this, [this, i] {
      locator_.Option1_Click(i);
      Redraw();
    });
  }
  Option1[0]->setToolTip(QStringLiteral("The folder chosen on the left becomes the KEX directory"));
  Option1[1]->setToolTip(QStringLiteral("The folder chosen on the left becomes the EAW directory"));
  Label1 = ColouredLabel("Label1", kLightRed, this);
  Label3 = ColouredLabel("Label3", kLightBlue, this);
  layout->addWidget(Option1[0], 1, 1);
  layout->addWidget(Label1, 2, 1);
  layout->addWidget(Option1[1], 3, 1);
  layout->addWidget(Label3, 4, 1);

  Command1 = new QPushButton(QStringLiteral("OK Launch the selector!"), this);
  Command1->setObjectName("Command1");
  Command1->setToolTip(QStringLiteral("Needs a KEX directory that holds the file linkscreen"));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  Command2 = new QPushButton(QStringLiteral("Cancel"), this);
  Command2->setObjectName("Command2");
  Command2->setToolTip(QStringLiteral("Keep the current KEX directory; nothing is changed"));
  connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1, 1);
  buttons->addWidget(Command2);
  layout->addLayout(buttons, 6, 1, Qt::AlignBottom);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  // Row 5 takes the spare height, which pushes the buttons in row 6 to the bottom.
  layout->setRowStretch(5, 1);
  resize(760, 480);
  // Command2 starts hidden, because kex_form_ is still null here.
  Redraw();
}

Form2::~Form2() = default;

QTreeView* Form2::BuildDir1() {
  dirs_ = new QFileSystemModel(this);
  // With an empty root path the model watches from the computer's root, so every drive can be
  // indexed.
  dirs_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  dirs_->setRootPath(QString());
  // The model reads and sorts folders in the background: scroll again whenever rows arrive,
  // until the user takes over.
  reveal_timer_ = new QTimer(this);
  // start() on a running single-shot timer restarts it, so a burst of model signals leads to one
  // scroll 30 ms after the last one.
  reveal_timer_->setSingleShot(true);
  reveal_timer_->setInterval(30);
  connect(reveal_timer_, &QTimer::timeout, this, &Form2::RevealFolder);
  auto again = [this] {
    if (!reveal_.isEmpty()) reveal_timer_->start();
  };
  connect(dirs_, &QFileSystemModel::directoryLoaded, this, again);
  connect(dirs_, &QFileSystemModel::rowsInserted, this, again);
  connect(dirs_, &QFileSystemModel::layoutChanged, this, again);
  Dir1 = new QTreeView(this);
  Dir1->setObjectName("Dir1");
  Dir1->setModel(dirs_);
  // Only the name column stays visible.
  for (int c = 1; c < dirs_->columnCount(); ++c) Dir1->hideColumn(c);
  Dir1->header()->hide();
  Dir1->setSortingEnabled(true);
  Dir1->sortByColumn(0, Qt::AscendingOrder);
  Dir1->setMinimumSize(360, 320);
  // Any scroll the user makes ends the automatic reveal, and later timer ticks then return at
  // once.
  connect(Dir1->verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this] { reveal_.clear(); });
  connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            // The current index becomes invalid when the selection is cleared, and there is no
            // folder to pass on.
            if (!index.isValid()) return;
            reveal_.clear();
            fs::path dir = PathFromQt(dirs_->filePath(index));
            RunHandler(this, [this, &dir] { locator_.Dir1_Change(dir); });
            // Redraw runs even when Dir1_Change failed, so the labels still show the locator's
            // state.
            Redraw();
          });
  return Dir1;
}

bool Form2::Form_Load(const QString& current_dir) {
  bool accept = false;
  RunHandler(this, [&] { accept = locator_.Form_Load(PathFromQt(current_dir)); });
  // With no drives, the tree keeps the model's root.
  if (Drive1->count() > 0) Drive1_Change(0);
  ShowFolder(current_dir);
  Redraw();
  return accept;
}

void Form2::Drive1_Change(int index) { Dir1->setRootIndex(dirs_->index(Drive1->itemText(index))); }

void Form2::ShowFolder(const QString& path) {
  // Opens the tree at the game directory without choosing it: choosing is the user's.
  reveal_ = path;
  RevealFolder();
}

void Form2::RevealFolder() {
  if (reveal_.isEmpty()) return;
  QModelIndex index = dirs_->index(reveal_);
  // While the model has not loaded the folder, the index is invalid and nothing happens; the timer
  // tries again when rows arrive.
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) Dir1->expand(up);
  if (index.isValid()) Dir1->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void Form2::Redraw() {
  Label1->setText(FsToQt(locator_.Label1()));
  Label3->setText(FsToQt(locator_.Label3()));
  SetOptions(Option1, locator_.option());
  Command1->setEnabled(locator_.Command1Enabled());
  Command2->setVisible(kex_form_ != nullptr);
}

bool Form2::Command1_Click() { return kex_form_ ? ChangeLibrary() : OpenMain(); }

bool Form2::OpenMain() {
  // When the handler fails, form is destroyed at return and the locator shows again with no
  // session.
  auto form = std::make_unique<KEXForm>();
  bool opened = RunHandler(this, [&] {
    locator_.Command1_Click(form->selector());
    form->Redraw();
  });
  if (!opened) {
    Redraw();
    show();
    return false;
  }
  kex_form_ = std::move(form);
  connect(kex_form_.get(), &KEXForm::newKexDirectory, this, &Form2::OnNewKexDirectory);
  Redraw();
  // The saved layout is applied before show, so the first showEvent can set the splitter widths.
  kex_form_->RestoreLayout();
  kex_form_->show();
  hide();
  kex_form_->AskPendingChange();  // over the window, which shows what is there meanwhile
  return true;
}

bool Form2::ChangeLibrary() {
  Selector& session = kex_form_->selector();
  fs::path kex_dir(locator_.Label1()), eaw_dir(locator_.Label3());
  // Choosing the session's own directories needs no reset: the main window simply comes back.
  if (SameDirectory(kex_dir, session.globals().KEXDir) &&
      SameDirectory(eaw_dir, session.globals().EAWDir)) {
    BackToMain();
    return true;
  }
  std::string reset;
  // When building the question fails, the session stays and the locator stays open.
  if (!RunHandler(this, [&] { reset = session.ResetAllQuestion(); })) return false;
  QString question =
      ToQt(reset) + QStringLiteral("\n\nThe selector then starts on the KEX directory \"%1\".")
                        .arg(FsToQt(locator_.Label1()));
  if (!AskOkCancel(this, ToQt(kMainCaption), question)) return false;
  // true makes the reset leave the game (Command9_Click). On failure, the old session is shown
  // again.
  if (!kex_form_->ResetAll(true)) {
    BackToMain();
    return false;
  }
  // The old session let the game go: it ends here, whether or not the new one starts.
  kex_form_->hide();
  // kex_form_ is null after release, so OpenMain builds a fresh window. If that fails, the locator
  // stays with Cancel hidden.
  kex_form_.release()->deleteLater();  // once the events still queued for it are through
  return OpenMain();
}

void Form2::Command2_Click() {
  if (kex_form_) BackToMain();
}

void Form2::BackToMain() {
  // This restores the choice saved by OnNewKexDirectory, discarding whatever was picked since.
  locator_ = before_;
  Redraw();
  kex_form_->RestoreLayout();
  kex_form_->show();
  hide();
}

void Form2::closeEvent(QCloseEvent* event) {
  // Closing the locator over an open session is its Cancel, not the end of the program.
  if (kex_form_) {
    // Ignoring the close keeps Form2 alive, and BackToMain hides it instead.
    event->ignore();
    BackToMain();
    return;
  }
  QWidget::closeEvent(event);
}

void Form2::OnNewKexDirectory() {
  // Saves the current choice so that Cancel can restore it.
  before_ = locator_;
  Redraw();
  show();
  kex_form_->hide();
}

}  // namespace kex::ui
