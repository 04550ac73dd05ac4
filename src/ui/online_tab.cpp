#include "ui/online_tab.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/errors.h"
#include "session/selector.h"
#include "ui/text_codec.h"

namespace kex::ui {
namespace {

QLabel* ValueBox(const char* name, QWidget* parent) {
  auto* label = Named(new QLabel(parent), name);
  label->setFrameShape(QFrame::StyledPanel);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

OnlineTab::OnlineTab(Selector& selector, HandlerRunner run, std::function<void(WindowAction)> act,
                     QWidget* parent)
    : QWidget(parent), selector_(selector), run_(std::move(run)), act_(std::move(act)) {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(BuildHost());
  left->addWidget(BuildGuest());

  auto* cheat = new QHBoxLayout;
  Check4 = Check("Check4", "Activate the cheatcheck", this,
                 [this](bool checked) { selector_.Check4_Click(checked); });
  Check4->setToolTip(ToQt(kCheatCheckTip));
  cheat->addWidget(Check4);
  cheat->addStretch(1);
  cheat->addWidget(new QLabel(QStringLiteral("Selection code"), this));
  KCSelectionCode = ValueBox("KCSelectionCode", this);
  KCSelectionCode->setToolTip(
      QStringLiteral("The key-control selection the Magic Number carries (General Settings)"));
  cheat->addWidget(KCSelectionCode);
  left->addLayout(cheat);

  auto* exit = new QHBoxLayout;
  Command3 = Named(new QPushButton(QStringLiteral("Exit"), this), "Command3");
  connect(Command3, &QPushButton::clicked, this, [this] {
    WindowAction action = WindowAction::kNone;
    // While a change is pending, leaving changes nothing: the next start finds it again.
    if (!selector_.Pending().what.empty())
      action = WindowAction::kEnd;
    else
      run_([this, &action] { action = selector_.Command3_Click(); });
    act_(action);
  });
  Check7 = Check("Check7", "Exit quickly", this,
                 [this](bool checked) { selector_.online().Check7_Click(checked); });
  exit->addWidget(Command3);
  exit->addWidget(Check7);
  exit->addStretch(1);
  left->addLayout(exit);
  left->addStretch(1);

  layout->addLayout(left, 3);
  layout->addWidget(BuildLog(), 2);
}

QPushButton* OnlineTab::Button(const char* name, const char* caption, QWidget* parent,
                               std::function<void()> click) {
  auto* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
  connect(button, &QPushButton::clicked, this, [this, click] { run_(click); });
  return button;
}

QCheckBox* OnlineTab::Check(const char* name, const char* caption, QWidget* parent,
                            std::function<void(bool)> click) {
  auto* box = Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
  connect(box, &QCheckBox::clicked, this,
          [this, click](bool checked) { run_([click, checked] { click(checked); }); });
  return box;
}

QGroupBox* OnlineTab::BuildHost() {
  Frame14 = Named(new QGroupBox(QStringLiteral("Make the Magic Number!"), this), "Frame14");
  auto* grid = new QGridLayout(Frame14);
  Command22 = Button("Command22", "Load and Copy to clipboard", Frame14,
                     [this] { selector_.Command22_Click(); });
  Text8 = Named(new QLineEdit(Frame14), "Text8");
  Text8->setToolTip(QStringLiteral("The GUP code, or the last Magic Number"));
  connect(Text8, &QLineEdit::textEdited, this,
          [this](const QString& text) { selector_.online().SetText8(FromQt(text)); });
  grid->addWidget(Command22, 0, 0);
  grid->addWidget(Text8, 0, 1);
  AICodeLabel = Named(new QLabel(QStringLiteral("AI Code:"), Frame14), "AICodeLabel");
  AICode = Named(new QLineEdit(Frame14), "AICode");
  AICode->setReadOnly(true);
  AICode->setToolTip(QStringLiteral("The AI aircraft chosen on the MISN tab"));
  grid->addWidget(AICodeLabel, 1, 0, Qt::AlignRight);
  grid->addWidget(AICode, 1, 1);
  grid->setColumnStretch(1, 1);
  return Frame14;
}

QGroupBox* OnlineTab::BuildGuest() {
  Frame12 = Named(new QGroupBox(QStringLiteral("Special Online Code Entry"), this), "Frame12");
  auto* layout = new QVBoxLayout(Frame12);
  Label36 = Named(new QLabel(ToQt(kLabel36), Frame12), "Label36");
  Label36->setWordWrap(true);
  layout->addWidget(Label36);

  auto* entry = new QHBoxLayout;
  Label38 = ValueBox("Label38", Frame12);
  Label38->setMinimumWidth(150);
  Label38->setToolTip(QStringLiteral("Point here to read a Magic Number from the clipboard"));
  Label38->setMouseTracking(true);
  Label38->installEventFilter(this);
  Command23 = Button("Command23", "Auto Set-up", Frame12, [this] { selector_.Command23_Click(); });
  entry->addWidget(Label38, 1);
  entry->addWidget(Command23);
  layout->addLayout(entry);

  auto* season = Named(new QGroupBox(QStringLiteral("Season"), Frame12), "Option7Frame");
  auto* options = new QHBoxLayout(season);
  const char* captions[] = {"Ignore", "Summer", "Winter", "Desert"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(captions[i]), season);
    b->setObjectName(QStringLiteral("Option7_%1").arg(i));
    connect(b, &QRadioButton::clicked, this,
            [this, i] { run_([this, i] { selector_.settings().Option7_Click(i); }); });
    options->addWidget(b);
    Option7.push_back(b);
  }
  options->addStretch(1);
  layout->addWidget(season);

  Check10 = Check("Check10", "Unload loaded skins before re-loading", Frame12,
                  [this](bool checked) { selector_.scripts().Check9_Click(checked); });
  layout->addWidget(Check10);
  return Frame12;
}

QWidget* OnlineTab::BuildLog() {
  auto* side = new QWidget(this);
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  Command10 =
      Button("Command10", "Show Magic Log", side, [this] { selector_.online().Command10_Click(); });
  ClipClear = Button("ClipClear", "Clear Clipboard", side,
                     [this] { selector_.online().ClipClear_Click(); });
  buttons->addWidget(Command10);
  buttons->addWidget(ClipClear);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  Frame18 = Named(new ClickableFrame(QStringLiteral("Magic number Log"), side), "Frame18");
  Frame18->setToolTip(QStringLiteral("A double click on the frame hides the log"));
  connect(Frame18, &ClickableFrame::doubleClicked, this,
          [this] { RunReadOnly(run_, [this] { selector_.online().MNLogHide_Click(); }); });
  auto* frame = new QVBoxLayout(Frame18);
  Text11 = Named(new QPlainTextEdit(Frame18), "Text11");
  Text11->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text11->setLineWrapMode(QPlainTextEdit::NoWrap);
  frame->addWidget(Text11, 1);
  auto* row = new QHBoxLayout;
  MNLogADD = Button("MNLogADD", "Add current", Frame18, [this] { selector_.MNLogADD_Click(); });
  MNLogSave = Button("MNLogSave", "Save", Frame18, [this] {
    selector_.online().SetText11(LinesFromQt(Text11->toPlainText()));
    selector_.online().MNLogSave_Click();
  });
  MNLogHide =
      Button("MNLogHide", "Hide", Frame18, [this] { selector_.online().MNLogHide_Click(); });
  for (QPushButton* b : {MNLogADD, MNLogSave, MNLogHide}) row->addWidget(b);
  row->addStretch(1);
  frame->addLayout(row);
  layout->addWidget(Frame18, 1);
  layout->addStretch(0);
  return side;
}

bool OnlineTab::eventFilter(QObject* watched, QEvent* event) {
  // The clipboard is read each time the pointer comes over or moves on Label38. A hover comes
  // often: it redraws only the watch, and never raises a box.
  if (watched == Label38 &&
      (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
    try {
      selector_.Label38_MouseMove();
    } catch (const KexError&) {
      selector_.online().SetLabel38(std::string());
    }
    RedrawClipboardWatch();
  }
  return QWidget::eventFilter(watched, event);
}

void OnlineTab::RedrawClipboardWatch() {
  Label38->setText(ToQt(selector_.online().Label38()));
  Command23->setEnabled(selector_.online().Command23Enabled());
}

void OnlineTab::Redraw() {
  const OnlinePanel& online = selector_.online();
  ShowText(Text8, online.Text8());
  ShowText(AICode, selector_.misn().Text4());
  RedrawClipboardWatch();
  SetOptions(Option7, selector_.settings().option7());
  SetChecked(Check10, selector_.scripts().Check9());
  SetChecked(Check4, selector_.settings().check4());
  KCSelectionCode->setText(ToQt(selector_.settings().label40()));
  SetChecked(Check7, online.Check7());

  Frame18->setVisible(online.Frame18Visible());
  QString log = LinesToQt(online.Text11());
  // The log is read again only when the core's copy changed: an edit in progress stays.
  if (log != shown_log_) {
    shown_log_ = log;
    QSignalBlocker block(Text11);
    Text11->setPlainText(log);
  }
}

}  // namespace kex::ui
