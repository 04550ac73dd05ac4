/*
 * Builds the Autoscripts tab from five group boxes (the Autoscript editor, the host GUP settings,
 * the script list, the packages with their preview, and the convoy sizes) and wires each widget's
 * signal to the ScriptPanel, SettingsPanel or ConvoySizes member that owns the state, mostly
 * through run_ or ReadOnly(run_). Redraw and RedrawPackages then read that state back into the
 * widgets. Text2 and the lists are rewritten under QSignalBlocker, so a redraw does not come back
 * as an edit. The shown_* fields keep what each list and the picture last showed, so they are
 * rebuilt only when the core's value changes. What an action did leaves through the Done signal
 * for the status line.
 */
#include "ui/scripts_tab.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include "base/errors.h"
#include "ui/messages.h"
#include "ui/text_codec.h"

namespace kex::ui {
namespace {

// Fixed size of Image4, and the width of the description's scroll area, so the picture and its
// text share one 120-pixel column.
const QSize kPreview(120, 80);  // the package's picture, scaled into it

// Refills a list only when the core's list changed, so its scroll position stays; then shows
// the core's selection.
void ShowList(QListWidget* list, const std::vector<std::string>& items,
              std::vector<std::string>& shown, int selected) {
  // Signals stay blocked for the whole call, so clearing, refilling and reselecting reach no
  // handler connected to the list.
  QSignalBlocker block(list);
  // Compared by value on every redraw. If the same names come back with only a new selection, just
  // the current row moves and the scroll position is kept.
  if (items != shown) {
    shown = items;
    list->clear();
    for (const auto& item : items) {
      list->addItem(FsToQt(item));
      list->item(list->count() - 1)->setToolTip(FsToQt(item));  // a narrow list cuts names
    }
  }
  // A selected of -1, which List2 and List9 always pass, or an index past the refilled list clears
  // the selection instead of picking a row.
  if (selected >= 0 && selected < list->count())
    list->setCurrentRow(selected);
  else
    list->clearSelection();
}

}  // namespace

// The top row holds the editor beside the GUP settings. The bottom row holds scripts, packages and
// convoys with stretch 2:3:0, and it also takes the spare height through stretch 1.
ScriptsTab::ScriptsTab(ScriptPanel& scripts, SettingsPanel& settings, OnlinePanel& online,
                       HandlerRunner run, Actions actions, QWidget* parent)
    : QWidget(parent),
      scripts_(scripts),
      settings_(settings),
      convoys_(online.convoys()),
      run_(std::move(run)),
      actions_(std::move(actions)) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  // With stretch 1 the editor takes the leftover width, while the GUP box keeps its preferred
  // width.
  top->addWidget(BuildEditor(this), 1);
  top->addWidget(BuildGups(this));
  layout->addLayout(top);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BuildScripts(this), 2);
  bottom->addWidget(BuildPackages(this), 3);
  bottom->addWidget(BuildConvoys(this));
  layout->addLayout(bottom, 1);
}

QWidget* ScriptsTab::BuildEditor(QWidget* page) {
  auto* frame = Named(new QGroupBox(QStringLiteral("New Autoscript"), page), "AutoscriptFrame");
  auto* layout = new QGridLayout(frame);
  Label5 = NewLabel("Label5", ToQt(kLabel5), frame);
  Label5->setWordWrap(true);
  layout->addWidget(Label5, 0, 0, 1, 2);
  Text2 = Named(new QPlainTextEdit(frame), "Text2");
  Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text2->setMinimumHeight(60);
  // Every change goes straight to set_text2 without run_, so the core's copy follows the box.
  // Redraw compares against that copy before it overwrites the box.
  connect(Text2, &QPlainTextEdit::textChanged, this,
          [this] { actions_.set_text2(LinesFromQt(Text2->toPlainText())); });
  layout->addWidget(Text2, 1, 0, 3, 1);
  Text1 = Named(new QLineEdit(frame), "Text1");
  Text1->setPlaceholderText(QStringLiteral("Enter the filename"));
  Text1->setToolTip(QStringLiteral("A name ending in .GUP is saved with the GUP files"));
  connect(Text1, &QLineEdit::textEdited, this,
          [this](const QString& text) { scripts_.SetText1(FromQt(text)); });
  layout->addWidget(Text1, 1, 1);
  Command7 = NewButton("Command7", QStringLiteral("Save as an Autoscript"), frame, run_, [this] {
    // Pushes the box's text once more before saving, so the text2() handed to Command7_Click is
    // what the box shows.
    actions_.set_text2(LinesFromQt(Text2->toPlainText()));
    const QString name = ToQt(scripts_.Text1());
    // Asks only when Text1Exists reports the name is taken. Cancel returns before anything is
    // written and before Done is emitted.
    if (scripts_.Text1Exists() &&
        !AskOkCancel(
            this, ToQt(kMainCaption),
            QStringLiteral("An Autoscript named %1 is there already. Replace it?").arg(name)))
      return;
    scripts_.Command7_Click(actions_.text2());
    Q_EMIT Done(QStringLiteral("Autoscript %1 saved").arg(name));
  });
  layout->addWidget(Command7, 2, 1);
  layout->setColumnStretch(0, 1);
  layout->setRowStretch(3, 1);
  return frame;
}

QGroupBox* ScriptsTab::BuildScripts(QWidget* page) {
  Frame3 =
      Named(new QGroupBox(QStringLiteral("Click on the script you want to run"), page), "Frame3");
  auto* layout = new QVBoxLayout(Frame3);
  auto* which = new QHBoxLayout;
  // Option5 goes through ReadOnly(run_), whereas the season options below go through run_.
  Option5 = NewOptions("Option5", {"All files", "Gup files"}, Frame3, ReadOnly(run_),
                       [this](int i) { scripts_.Option5_Click(i); });
  for (QRadioButton* b : Option5) which->addWidget(b);
  which->addStretch(1);
  layout->addLayout(which);
  File10 = Named(new QListWidget(Frame3), "File10");
  // The row is read from the item at once; only the index is captured for the core call.
  connect(File10, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = File10->row(item);
    RunReadOnly(run_, [this, index] { scripts_.File10_Click(index); });
  });
  layout->addWidget(File10, 1);
  Label13 = NewLabel("Label13", QStringLiteral("Contents of selected Autoscript:"), Frame3);
  Label13->setWordWrap(true);
  layout->addWidget(Label13);
  List2 = Named(new QListWidget(Frame3), "List2");
  // List2 only displays the chosen script's lines: nothing can be selected, and ShowList is given
  // -1 for it.
  List2->setSelectionMode(QAbstractItemView::NoSelection);
  layout->addWidget(List2, 1);
  Command6 =
      NewButton("Command6", QStringLiteral("OK load it!"), Frame3, run_, [this] { RunScript(); });
  Command4 = NewButton("Command4", QStringLiteral("Delete this Autoscript"), Frame3, run_,
                       [this] { scripts_.Command4_Click(); });
  layout->addWidget(Command6);
  layout->addWidget(Command4);
  return Frame3;
}

QGroupBox* ScriptsTab::BuildGups(QWidget* page) {
  Frame16 = Named(new QGroupBox(QStringLiteral("Host Gup Settings"), page), "Frame16");
  auto* layout = new QVBoxLayout(Frame16);
  auto* season = Named(new QGroupBox(QStringLiteral("Season"), Frame16), "Option9Frame");
  auto* options = new QGridLayout(season);
  Option9 = NewOptions("Option9", {"Ignore", "Summer", "Winter", "Desert"}, season, run_,
                       [this](int i) { settings_.Option9_Click(i); });
  // i / 2 and i % 2 make a 2x2 grid: Ignore and Summer on row 0, Winter and Desert on row 1.
  for (int i = 0; i < 4; ++i)
    options->addWidget(Option9[static_cast<std::size_t>(i)], i / 2, i % 2);
  layout->addWidget(season);
  Check8 = NewCheck("Check8", QStringLiteral("Special KEX online code enabled"), Frame16, run_,
                    [this](bool checked) { scripts_.Check8_Click(checked); });
  layout->addWidget(Check8);
  auto* code = new QHBoxLayout;
  auto* code_label = new QLabel(QStringLiteral("GUP code"), Frame16);
  Text5 = Named(new QLineEdit(Frame16), "Text5");
  // The validator accepts zero to four digits, so a partly typed code is allowed in the box.
  Text5->setMaxLength(4);
  Text5->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), Text5));
  Text5->setToolTip(QStringLiteral("Four digits: the M file, then the P, S and T files"));
  connect(Text5, &QLineEdit::textEdited, this, [this](const QString& text) {
    // While typing, only a complete code reaches the core: "123" is not sent, "1234" is.
    if (text.size() == 4) scripts_.SetText5(FromQt(text));
  });
  code->addWidget(code_label);
  code->addWidget(Text5, 1);
  layout->addLayout(code);
  Command19 =
      NewButton("Command19", QStringLiteral("Load this Gup combination"), Frame16, run_, [this] {
        // The button sends whatever the box holds, even fewer than four digits, and then runs
        // load_gups.
        scripts_.SetText5(FromQt(Text5->text()));
        actions_.load_gups();
      });
  layout->addWidget(Command19);
  Check11 = NewCheck("Check11", QStringLiteral("Load associated files (terrain etc)"), Frame16,
                     run_, [this](bool checked) { scripts_.Check11_Click(checked); });
  Check9 = NewCheck("Check9", QStringLiteral("Unload loaded skins before re-loading"), Frame16,
                    run_, [this](bool checked) { scripts_.Check9_Click(checked); });
  layout->addWidget(Check11);
  layout->addWidget(Check9);
  layout->addStretch(1);
  return Frame16;
}

QGroupBox* ScriptsTab::BuildPackages(QWidget* page) {
  auto* frame = Named(new QGroupBox(QStringLiteral("Packages"), page), "PackageFrame");
  auto* layout = new QGridLayout(frame);
  Label53 = NewLink("Label53", QStringLiteral("Refresh the list"), frame, ReadOnly(run_),
                    [this] { scripts_.Label53_Click(); });
  layout->addWidget(Label53, 0, 0);
  GUPC = Named(new QListWidget(frame), "GUPC");
  connect(GUPC, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = GUPC->row(item);
    RunReadOnly(run_, [this, index] { scripts_.GUPC_Click(index); });
  });
  connect(GUPC, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    int index = GUPC->row(item);
    // Selection and load share one run_ call, so load_package sees the row just double-clicked.
    run_([this, index] {
      scripts_.GUPC_Click(index);
      actions_.load_package();
    });
  });
  layout->addWidget(GUPC, 1, 0);
  List9 = Named(new QListWidget(frame), "List9");
  List9->setSelectionMode(QAbstractItemView::NoSelection);
  // A package's lines are read, not picked from: long ones wrap.
  List9->setWordWrap(true);
  // With Adjust, the items are laid out again on every resize, so wrapped lines re-wrap to the new
  // width.
  List9->setResizeMode(QListView::Adjust);
  List9->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Even with NoSelection, a click still reports its row to List9_Click.
  connect(List9, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = List9->row(item);
    RunReadOnly(run_, [this, index] { scripts_.List9_Click(index); });
  });
  layout->addWidget(List9, 2, 0);
  // The preview spans rows 0 to 2 in column 1, beside the refresh link and both lists.
  layout->addLayout(BuildPreview(frame), 0, 1, 3, 1);

  LoadQ = NewButton("LoadQ", QStringLiteral("Load this package"), frame, run_,
                    [this] { actions_.load_package(); });
  Check6 = NewCheck("Check6", QStringLiteral("Re-set before loading"), frame, run_,
                    [this](bool checked) { scripts_.Check6_Click(checked); });
  layout->addWidget(LoadQ, 3, 0, 1, 2, Qt::AlignLeft);
  layout->addWidget(Check6, 4, 0, 1, 2);
  layout->setColumnStretch(0, 1);
  layout->setRowStretch(1, 1);
  layout->setRowStretch(2, 1);
  return frame;
}

QLayout* ScriptsTab::BuildPreview(QWidget* frame) {
  auto* preview = new QVBoxLayout;
  // Stays empty until RedrawPackages loads a picture into it.
  Image4 = NewLabel("Image4", QString(), frame);
  Image4->setFixedSize(kPreview);
  Image4->setAlignment(Qt::AlignCenter);
  Image4->setFrameShape(QFrame::StyledPanel);
  preview->addWidget(Image4);
  Label51 = NewLabel("Label51", QString(), frame);
  // Plain text, so a description is never interpreted as rich text.
  Label51->setTextFormat(Qt::PlainText);
  Label51->setWordWrap(true);
  Label51->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A long description scrolls rather than pushing the lists away.
  auto* scroll = new QScrollArea(frame);
  scroll->setWidget(Label51);
  // A resizable widget lets the label take the area's 120-pixel width, so it wraps there, grows in
  // height and scrolls.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedWidth(kPreview.width());
  scroll->setMinimumHeight(36);
  preview->addWidget(scroll, 1);
  return preview;
}

ClickableFrame* ScriptsTab::BuildConvoys(QWidget* page) {
  Frame20 = Named(new ClickableFrame(QStringLiteral("Set convoy sizes"), page), "Frame20");
  Frame20->setToolTip(QStringLiteral("A click on the frame hides it until the tab is shown again"));
  // Either a click or a double click hides the frame, and showEvent shows it again.
  connect(Frame20, &ClickableFrame::clicked, Frame20, &QWidget::hide);
  connect(Frame20, &ClickableFrame::doubleClicked, Frame20, &QWidget::hide);
  auto* layout = new QGridLayout(Frame20);
  const char* boxes[] = {"Text12", "Text13", "Text15"};
  const char* labels[] = {"Label41", "Label54", "Label55"};
  for (int i = 0; i < 3; ++i) {
    // Row i of kConvoyBytes pairs by index with boxes[i] and labels[i]. The same i reaches
    // SetConvoyBox and WriteConvoy.
    const ConvoyByte& byte = kConvoyBytes[static_cast<std::size_t>(i)];
    // The link's work runs inside WriteConvoy, which hands it to run_ itself.
    auto* label = NewLink(labels[i], QString::fromUtf8(byte.label), Frame20, RunAsIs,
                          [this, i] { WriteConvoy(i); });
    label->setToolTip(QStringLiteral("Click to write this size into eaw.exe"));
    auto* box = Named(new QLineEdit(Frame20), boxes[i]);
    box->setMaxLength(3);
    // Wide enough for four zeros plus 16 pixels, which gives a three-digit value some slack.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    connect(box, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { convoys_.SetConvoyBox(i, FromQt(text)); });
    // The tab sees this box's key presses first, so Return writes this size (see eventFilter).
    box->installEventFilter(this);
    layout->addWidget(label, i, 0);
    layout->addWidget(box, i, 1);
    ConvoyLabels.push_back(label);
    ConvoyBoxes.push_back(box);
  }
  auto* actions = new QHBoxLayout;
  Label56 = NewLink("Label56", QStringLiteral("Read"), Frame20, ReadOnly(run_),
                    [this] { convoys_.Label56_Click(); });
  Label57 = NewLink("Label57", QStringLiteral("Default"), Frame20, run_,
                    [this] { convoys_.Label57_Click(); });
  actions->addWidget(Label56);
  actions->addSpacing(12);
  actions->addWidget(Label57);
  actions->addStretch(1);
  layout->addLayout(actions, 3, 0, 1, 2);
  Label58 = NewLabel("Label58", ToQt(kLabel58), Frame20);
  Label58->setWordWrap(true);
  Label58->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(Label58, 4, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(5, 1);
  // The width is capped so the convoy frame leaves the bottom row's width to scripts and packages.
  Frame20->setMaximumWidth(170);
  return Frame20;
}

void ScriptsTab::WriteConvoy(int index) {
  run_([this, index] {
    // The box's text is stored again before writing, in the same run_ call, so the size written is
    // the one the box shows.
    convoys_.SetConvoyBox(index, FromQt(ConvoyBoxes[static_cast<std::size_t>(index)]->text()));
    convoys_.WriteConvoy(index);
  });
}

bool ScriptsTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Both the main Return key and the keypad Enter count.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      for (std::size_t i = 0; i < ConvoyBoxes.size(); ++i) {
        // The box is found by pointer, and its position is the convoy index because the boxes were
        // appended in index order.
        if (watched != ConvoyBoxes[i]) continue;
        WriteConvoy(static_cast<int>(i));
        // Returning true consumes the key, so the line edit never sees it. Other keys and other
        // watched objects fall through to the base class.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ScriptsTab::showEvent(QShowEvent* event) {
  // A click on the convoy frame puts it out of the way for this visit of the tab only: nothing
  // else brings it back.
  Frame20->show();
  QWidget::showEvent(event);
}

void ScriptsTab::RunScript() {
  // The name and whether List2 had lines are read before run_script, so the status line names the
  // script selected when the button was pressed.
  const int selected = scripts_.File10Selected();
  const QString name = selected >= 0 ? ToQt(scripts_.File10()[selected]) : QString();
  const bool any = !scripts_.List2().empty();
  try {
    actions_.run_script();
  } catch (const Cancelled&) {
    // A cancelled run is rethrown without any status line.
    throw;  // the message says where the run stopped
  } catch (const KexError&) {
    // The message box names the lines skipped; the status line keeps them once it is closed.
    if (!scripts_.Absent().empty()) SayRun(name);
    throw;
  }
  // After a normal run, the message appears only if the script had lines. With an empty List2
  // nothing is said.
  if (any) SayRun(name);
}

void ScriptsTab::SayRun(const QString& name) {
  // For example, with absent {"a", "b"} the text becomes "Ran Autoscript X; not in the library: a,
  // b".
  QString text = QStringLiteral("Ran Autoscript %1").arg(name);
  QStringList absent;
  for (const auto& entry : scripts_.Absent()) absent << ToQt(entry);
  if (!absent.isEmpty())
    text += QStringLiteral("; not in the library: %1").arg(absent.join(QStringLiteral(", ")));
  Q_EMIT Done(text);
}

void ScriptsTab::Redraw() {
  const ScriptPanel& scripts = scripts_;
  // Compared in the core's form, so the box is reset only on a real difference. setPlainText would
  // also drop the cursor position and the undo history.
  if (LinesFromQt(Text2->toPlainText()) != actions_.text2()) {
    // Blocked, so the reset does not fire textChanged back into set_text2.
    QSignalBlocker block(Text2);
    Text2->setPlainText(LinesToQt(actions_.text2()));
  }
  ShowText(Text1, scripts.Text1());
  SetOptions(Option5, scripts.Option5());
  ShowList(File10, scripts.File10(), shown_file10_, scripts.File10Selected());
  ShowList(List2, scripts.List2(), shown_list2_, -1);
  Command6->setVisible(scripts.Command6Visible());

  SetOptions(Option9, settings_.option9());
  SetChecked(Check8, scripts.Check8());
  ShowText(Text5, scripts.Text5());
  // Command19 is shown exactly when Command6 is hidden, so only one of the two is visible at a
  // time.
  Command19->setVisible(!scripts.Command6Visible());
  // The GUP load works only while the special online code (Check8) is on.
  Command19->setEnabled(scripts.Check8());
  SetChecked(Check11, scripts.Check11());
  SetChecked(Check9, scripts.Check9());
  RedrawPackages();

  const auto& convoy = convoys_.ConvoyBoxes();
  // Walks the three widget boxes and indexes the core's boxes the same way.
  for (std::size_t i = 0; i < ConvoyBoxes.size(); ++i) ShowText(ConvoyBoxes[i], convoy[i]);
}

void ScriptsTab::RedrawPackages() {
  const ScriptPanel& scripts = scripts_;
  ShowList(GUPC, scripts.GUPC(), shown_gupc_, scripts.GUPCSelected());
  // A package is chosen by its name: the list is as wide as the longest, within reason.
  int widest = 0;
  // Takes the pixel width of the longest name, caps it at 200, then adds both frame edges and 8. A
  // widest name of 250 gives 200 + 2 * frame + 8.
  for (const auto& name : scripts.GUPC())
    widest = qMax(widest, GUPC->fontMetrics().horizontalAdvance(ToQt(name)));
  GUPC->setMinimumWidth(qMin(widest, 200) + 2 * GUPC->frameWidth() + 8);
  ShowList(List9, scripts.List9(), shown_list9_, -1);
  Label51->setText(LinesToQt(scripts.Label51()).trimmed());
  SetChecked(Check6, scripts.Check6());
  // The path as a string, or empty when Image4() holds none. It is compared with the last one
  // shown, so the file is re-read and rescaled only when the path changes.
  std::string picture = scripts.Image4() ? scripts.Image4()->string() : std::string();
  if (picture == shown_picture_) return;
  shown_picture_ = picture;
  QPixmap pixmap;
  // A path that fails to load clears the label just as no path does. shown_picture_ still records
  // it, so loading is not retried until the path changes.
  if (!picture.empty() && pixmap.load(PathToQt(*scripts.Image4())))
    Image4->setPixmap(pixmap.scaled(Image4->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  else
    Image4->clear();
}

}  // namespace kex::ui
