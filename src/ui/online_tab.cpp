/*
 * Builds the Online tab. The left column holds the host's Magic Number frame, the guest's code
 * entry, the cheatcheck row and the exit row, and the right side holds the Magic Number log.
 * Controls talk to OnlinePanel, SettingsPanel and ScriptPanel, and read MisnMaker only for its AI
 * code and role names. Most run through run_, the log frame's double click through RunReadOnly,
 * and Exit straight to the window's action. Redraw pulls every value back, while Label38 is also
 * refreshed by this tab's event filter when the pointer is over it.
 */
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
#include "ui/text_codec.h"

namespace kex::ui {
namespace {

QLabel* ValueBox(const char* name, QWidget* parent) {
  // Makes an empty, framed label whose text the user can select; Redraw fills it.
  QLabel* label = NewLabel(name, QString(), parent);
  label->setFrameShape(QFrame::StyledPanel);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

OnlineTab::OnlineTab(OnlinePanel& online, SettingsPanel& settings, ScriptPanel& scripts,
                     const MisnMaker& misn, HandlerRunner run, Actions actions, QWidget* parent)
    : QWidget(parent),
      online_(online),
      settings_(settings),
      scripts_(scripts),
      misn_(misn),
      run_(std::move(run)),
      actions_(std::move(actions)) {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(BuildHost());
  left->addWidget(BuildGuest());
  BuildCheatAndExit(left);
  left->addStretch(1);
  // The controls column takes three parts of the width to the log's two.
  layout->addLayout(left, 3);
  layout->addWidget(BuildLog(), 2);
}

void OnlineTab::BuildCheatAndExit(QBoxLayout* column) {
  auto* cheat = new QHBoxLayout;
  Check4 = NewCheck("Check4", QStringLiteral("Activate the cheatcheck"), this, run_,
                    [this](bool checked) { settings_.Check4_Click(checked); });
  Check4->setToolTip(ToQt(kCheatCheckTip));
  cheat->addWidget(Check4);
  cheat->addStretch(1);
  cheat->addWidget(new QLabel(QStringLiteral("Selection code"), this));
  // Shows settings_.label40() as Redraw sets it, and has no handler of its own.
  KCSelectionCode = ValueBox("KCSelectionCode", this);
  KCSelectionCode->setToolTip(
      QStringLiteral("The key-control selection the Magic Number carries (General Settings)"));
  cheat->addWidget(KCSelectionCode);
  column->addLayout(cheat);

  auto* exit = new QHBoxLayout;
  Command3 =
      NewButton("Command3", QStringLiteral("Exit"), this, RunAsIs, [this] { actions_.exit(); });
  Check7 = NewCheck("Check7", QStringLiteral("Exit quickly"), this, run_,
                    [this](bool checked) { online_.Check7_Click(checked); });
  exit->addWidget(Command3);
  exit->addWidget(Check7);
  exit->addStretch(1);
  column->addLayout(exit);
}

QGroupBox* OnlineTab::BuildHost() {
  Frame14 = Named(new QGroupBox(QStringLiteral("Make the Magic Number!"), this), "Frame14");
  auto* grid = new QGridLayout(Frame14);
  Command22 = NewButton("Command22", QStringLiteral("Load and Copy to clipboard"), Frame14, run_,
                        [this] { actions_.make_number(); });
  Text8 = Named(new QLineEdit(Frame14), "Text8");
  Text8->setToolTip(QStringLiteral("The GUP code, or the last Magic Number"));
  // Typing in Text8 only updates the core's copy, and nothing is redrawn until the next Redraw.
  connect(Text8, &QLineEdit::textEdited, this,
          [this](const QString& text) { online_.SetText8(FromQt(text)); });
  grid->addWidget(Command22, 0, 0);
  grid->addWidget(Text8, 0, 1);
  AICodeLabel = NewLabel("AICodeLabel", QStringLiteral("AI Code:"), Frame14);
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
  Label36 = NewLabel("Label36", ToQt(kLabel36), Frame12);
  Label36->setWordWrap(true);
  layout->addWidget(Label36);

  auto* entry = new QHBoxLayout;
  Label38 = Named(new QLineEdit(Frame12), "Label38");
  Label38->setMinimumWidth(150);
  Label38->setToolTip(
      QStringLiteral("Type or paste a Magic Number, or point here to read one from the clipboard"));
  // Mouse tracking makes Label38 receive MouseMove without a button held, and the filter installed
  // next reads that as the pointer moving over it.
  Label38->setMouseTracking(true);
  Label38->installEventFilter(this);
  // Typed text goes to Label38_Change first, then the watch is redrawn so the explanation and Auto
  // Set-up follow the new text.
  connect(Label38, &QLineEdit::textEdited, this, [this](const QString& text) {
    online_.Label38_Change(FromQt(text));
    RedrawClipboardWatch();
  });
  Command23 = NewButton("Command23", QStringLiteral("Auto Set-up"), Frame12, run_,
                        [this] { actions_.auto_set_up(); });
  entry->addWidget(Label38, 1);
  entry->addWidget(Command23);
  layout->addLayout(entry);
  Label38Why = NewLabel("Label38Why", QString(), Frame12);
  Label38Why->setWordWrap(true);
  QFont small = Label38Why->font();
  // Label38Why is drawn at nine tenths of the usual point size and starts hidden.
  // RedrawClipboardWatch shows it only when the core gives a reason.
  small.setPointSizeF(small.pointSizeF() * 0.9);
  Label38Why->setFont(small);
  Label38Why->hide();
  layout->addWidget(Label38Why);

  auto* season = Named(new QGroupBox(QStringLiteral("Season"), Frame12), "Option7Frame");
  auto* options = new QHBoxLayout(season);
  // The four options map to indices 0 to 3 in the order listed, with Ignore as 0.
  Option7 = NewOptions("Option7", {"Ignore", "Summer", "Winter", "Desert"}, season, run_,
                       [this](int i) { settings_.Option7_Click(i); });
  for (QRadioButton* b : Option7) options->addWidget(b);
  options->addStretch(1);
  layout->addWidget(season);

  // This box is the ScriptPanel's Check9: a click calls Check9_Click, and Redraw reads Check9.
  Check10 = NewCheck("Check10", QStringLiteral("Unload loaded skins before re-loading"), Frame12,
                     run_, [this](bool checked) { scripts_.Check9_Click(checked); });
  layout->addWidget(Check10);
  return Frame12;
}

QWidget* OnlineTab::BuildLog() {
  auto* side = new QWidget(this);
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  Command10 = NewButton("Command10", QStringLiteral("Show Magic Log"), side, run_,
                        [this] { online_.Command10_Click(); });
  ClipClear = NewButton("ClipClear", QStringLiteral("Clear Clipboard"), side, run_,
                        [this] { online_.ClipClear_Click(); });
  buttons->addWidget(Command10);
  buttons->addWidget(ClipClear);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  Frame18 = Named(new ClickableFrame(QStringLiteral("Magic number Log"), side), "Frame18");
  Frame18->setToolTip(QStringLiteral("A double click on the frame hides the log"));
  // A double click hides the log like the Hide button does, but through RunReadOnly instead of
  // run_.
  connect(Frame18, &ClickableFrame::doubleClicked, this,
          [this] { RunReadOnly(run_, [this] { online_.MNLogHide_Click(); }); });
  auto* frame = new QVBoxLayout(Frame18);
  Text11 = Named(new QPlainTextEdit(Frame18), "Text11");
  Text11->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text11->setLineWrapMode(QPlainTextEdit::NoWrap);
  frame->addWidget(Text11, 1);
  auto* row = new QHBoxLayout;
  MNLogADD = NewButton("MNLogADD", QStringLiteral("Add current"), Frame18, run_,
                       [this] { online_.MNLogADD_Click(misn_.Label28()); });
  MNLogSave = NewButton("MNLogSave", QStringLiteral("Save"), Frame18, run_, [this] {
    // The editor's text is handed to the core first, so Save writes what is on screen, including
    // unsaved edits.
    online_.SetText11(LinesFromQt(Text11->toPlainText()));
    online_.MNLogSave_Click();
  });
  MNLogHide = NewButton("MNLogHide", QStringLiteral("Hide"), Frame18, run_,
                        [this] { online_.MNLogHide_Click(); });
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
      online_.Label38_MouseMove();
    } catch (const KexError&) {
      // A KexError from reading the clipboard empties the core's Label38 instead of raising a box.
      // Other exceptions are not caught here.
      online_.SetLabel38(std::string());
    }
    RedrawClipboardWatch();
  }
  // The event is passed to the base filter rather than consumed here, so Label38 still gets it.
  return QWidget::eventFilter(watched, event);
}

void OnlineTab::RedrawClipboardWatch() {
  ShowText(Label38, online_.Label38());
  Label38Why->setText(ToQt(online_.Label38Why()));
  Label38Why->setVisible(!online_.Label38Why().empty());
  Command23->setEnabled(online_.Command23Enabled());
}

void OnlineTab::Redraw() {
  ShowText(Text8, online_.Text8());
  // AICode mirrors the MISN tab's Text4, so a role change there shows here on the next redraw.
  ShowText(AICode, misn_.Text4());
  RedrawClipboardWatch();
  SetOptions(Option7, settings_.option7());
  SetChecked(Check10, scripts_.Check9());
  SetChecked(Check4, settings_.check4());
  KCSelectionCode->setText(ToQt(settings_.label40()));
  SetChecked(Check7, online_.Check7());

  // Frame18's visibility follows the core, so Hide and the double click take effect on this
  // redraw.
  Frame18->setVisible(online_.Frame18Visible());
  QString log = LinesToQt(online_.Text11());
  // The log is read again only when the core's copy changed: an edit in progress stays.
  if (log != shown_log_) {
    shown_log_ = log;
    // The blocker keeps setPlainText from emitting change signals for the reloaded log.
    QSignalBlocker block(Text11);
    Text11->setPlainText(log);
  }
}

}  // namespace kex::ui
