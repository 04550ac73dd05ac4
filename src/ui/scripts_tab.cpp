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
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "online/online_panel.h"
#include "online/scripts.h"
#include "session/selector.h"
#include "ui/text_codec.h"

namespace kex::ui {
namespace {

const QSize kPreview(120, 80);  // the package's picture, scaled into it

// Refills a list only when the core's list changed, so its scroll position stays; then shows
// the core's selection.
void ShowList(QListWidget* list, const std::vector<std::string>& items,
              std::vector<std::string>& shown, int selected) {
  QSignalBlocker block(list);
  if (items != shown) {
    shown = items;
    list->clear();
    for (const auto& item : items) {
      list->addItem(FsToQt(item));
      list->item(list->count() - 1)->setToolTip(FsToQt(item));  // a narrow list cuts names
    }
  }
  if (selected >= 0 && selected < list->count())
    list->setCurrentRow(selected);
  else
    list->clearSelection();
}

}  // namespace

ScriptsTab::ScriptsTab(Selector& selector, HandlerRunner run, QWidget* parent)
    : QWidget(parent), selector_(selector), run_(std::move(run)) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(BuildEditor(this), 1);
  top->addWidget(BuildGups(this));
  layout->addLayout(top);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(BuildScripts(this), 2);
  bottom->addWidget(BuildPackages(this), 3);
  bottom->addWidget(BuildConvoys(this));
  layout->addLayout(bottom, 1);
}

QPushButton* ScriptsTab::Button(const char* name, const char* caption, QWidget* parent,
                                std::function<void()> click) {
  auto* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
  connect(button, &QPushButton::clicked, this, [this, click] { run_(click); });
  return button;
}

QCheckBox* ScriptsTab::Check(const char* name, const char* caption, QWidget* parent,
                             std::function<void(bool)> click) {
  auto* box = Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
  connect(box, &QCheckBox::clicked, this,
          [this, click](bool checked) { run_([click, checked] { click(checked); }); });
  return box;
}

QWidget* ScriptsTab::BuildEditor(QWidget* page) {
  auto* frame = Named(new QGroupBox(QStringLiteral("New Autoscript"), page), "AutoscriptFrame");
  auto* layout = new QGridLayout(frame);
  Label5 = Named(new QLabel(ToQt(kLabel5), frame), "Label5");
  Label5->setWordWrap(true);
  layout->addWidget(Label5, 0, 0, 1, 2);
  Text2 = Named(new QPlainTextEdit(frame), "Text2");
  Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text2->setMinimumHeight(60);
  connect(Text2, &QPlainTextEdit::textChanged, this,
          [this] { selector_.SetText2(LinesFromQt(Text2->toPlainText())); });
  layout->addWidget(Text2, 1, 0, 3, 1);
  Text1 = Named(new QLineEdit(frame), "Text1");
  Text1->setPlaceholderText(QStringLiteral("Enter the filename"));
  Text1->setToolTip(QStringLiteral("A name ending in .GUP is saved with the GUP files"));
  connect(Text1, &QLineEdit::textEdited, this,
          [this](const QString& text) { selector_.scripts().SetText1(FromQt(text)); });
  layout->addWidget(Text1, 1, 1);
  Command7 = Button("Command7", "Save as an Autoscript", frame, [this] {
    selector_.SetText2(LinesFromQt(Text2->toPlainText()));
    selector_.scripts().Command7_Click(selector_.Text2());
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
  Option5 = OptionSet("Option5", {"All files", "Gup files"}, Frame3);
  for (int i = 0; i < 2; ++i) {
    which->addWidget(Option5[static_cast<std::size_t>(i)]);
    connect(Option5[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
            [this, i] { RunReadOnly(run_, [this, i] { selector_.scripts().Option5_Click(i); }); });
  }
  which->addStretch(1);
  layout->addLayout(which);
  File10 = Named(new QListWidget(Frame3), "File10");
  connect(File10, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = File10->row(item);
    RunReadOnly(run_, [this, index] { selector_.scripts().File10_Click(index); });
  });
  layout->addWidget(File10, 1);
  Label13 =
      Named(new QLabel(QStringLiteral("Contents of selected Autoscript:"), Frame3), "Label13");
  Label13->setWordWrap(true);
  layout->addWidget(Label13);
  List2 = Named(new QListWidget(Frame3), "List2");
  List2->setSelectionMode(QAbstractItemView::NoSelection);
  layout->addWidget(List2, 1);
  Command6 = Button("Command6", "OK load it!", Frame3, [this] { selector_.Command6_Click(); });
  Command4 = Button("Command4", "Delete this Autoscript", Frame3,
                    [this] { selector_.scripts().Command4_Click(); });
  layout->addWidget(Command6);
  layout->addWidget(Command4);
  return Frame3;
}

QGroupBox* ScriptsTab::BuildGups(QWidget* page) {
  Frame16 = Named(new QGroupBox(QStringLiteral("Host Gup Settings"), page), "Frame16");
  auto* layout = new QVBoxLayout(Frame16);
  auto* season = Named(new QGroupBox(QStringLiteral("Season"), Frame16), "Option9Frame");
  auto* options = new QGridLayout(season);
  Option9 = OptionSet("Option9", {"Ignore", "Summer", "Winter", "Desert"}, season);
  for (int i = 0; i < 4; ++i) {
    options->addWidget(Option9[static_cast<std::size_t>(i)], i / 2, i % 2);
    connect(Option9[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
            [this, i] { run_([this, i] { selector_.settings().Option9_Click(i); }); });
  }
  layout->addWidget(season);
  Check8 = Check("Check8", "Special KEX online code enabled", Frame16,
                 [this](bool checked) { selector_.scripts().Check8_Click(checked); });
  layout->addWidget(Check8);
  auto* code = new QHBoxLayout;
  auto* code_label = new QLabel(QStringLiteral("GUP code"), Frame16);
  Text5 = Named(new QLineEdit(Frame16), "Text5");
  Text5->setMaxLength(4);
  Text5->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), Text5));
  Text5->setToolTip(QStringLiteral("Four digits: the M file, then the P, S and T files"));
  connect(Text5, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text.size() == 4) selector_.scripts().SetText5(FromQt(text));
  });
  code->addWidget(code_label);
  code->addWidget(Text5, 1);
  layout->addLayout(code);
  Command19 = Button("Command19", "Load this Gup combination", Frame16, [this] {
    selector_.scripts().SetText5(FromQt(Text5->text()));
    selector_.Command19_Click();
  });
  layout->addWidget(Command19);
  Check11 = Check("Check11", "Load associated files (terrain etc)", Frame16,
                  [this](bool checked) { selector_.scripts().Check11_Click(checked); });
  Check9 = Check("Check9", "Unload loaded skins before re-loading", Frame16,
                 [this](bool checked) { selector_.scripts().Check9_Click(checked); });
  layout->addWidget(Check11);
  layout->addWidget(Check9);
  layout->addStretch(1);
  return Frame16;
}

QGroupBox* ScriptsTab::BuildPackages(QWidget* page) {
  auto* frame = Named(new QGroupBox(QStringLiteral("Packages"), page), "PackageFrame");
  auto* layout = new QGridLayout(frame);
  Label53 = NewLink("Label53", QStringLiteral("Refresh the list"), frame);
  connect(Label53, &ClickableLabel::clicked, this,
          [this] { RunReadOnly(run_, [this] { selector_.scripts().Label53_Click(); }); });
  layout->addWidget(Label53, 0, 0);
  GUPC = Named(new QListWidget(frame), "GUPC");
  connect(GUPC, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = GUPC->row(item);
    RunReadOnly(run_, [this, index] { selector_.scripts().GUPC_Click(index); });
  });
  connect(GUPC, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    int index = GUPC->row(item);
    run_([this, index] {
      selector_.scripts().GUPC_Click(index);
      selector_.LoadQ_Click();
    });
  });
  layout->addWidget(GUPC, 1, 0);
  List9 = Named(new QListWidget(frame), "List9");
  List9->setSelectionMode(QAbstractItemView::NoSelection);
  connect(List9, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = List9->row(item);
    RunReadOnly(run_, [this, index] { selector_.scripts().List9_Click(index); });
  });
  layout->addWidget(List9, 2, 0);

  auto* preview = new QVBoxLayout;
  Image4 = Named(new QLabel(frame), "Image4");
  Image4->setFixedSize(kPreview);
  Image4->setAlignment(Qt::AlignCenter);
  Image4->setFrameShape(QFrame::StyledPanel);
  preview->addWidget(Image4);
  Label51 = Named(new QLabel(frame), "Label51");
  Label51->setTextFormat(Qt::PlainText);
  Label51->setWordWrap(true);
  Label51->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A long description scrolls rather than pushing the lists away.
  auto* scroll = new QScrollArea(frame);
  scroll->setWidget(Label51);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedWidth(kPreview.width());
  scroll->setMinimumHeight(36);
  preview->addWidget(scroll, 1);
  layout->addLayout(preview, 0, 1, 3, 1);

  LoadQ = Button("LoadQ", "Load this package", frame, [this] { selector_.LoadQ_Click(); });
  Check6 = Check("Check6", "Re-set before loading", frame,
                 [this](bool checked) { selector_.scripts().Check6_Click(checked); });
  layout->addWidget(LoadQ, 3, 0, 1, 2, Qt::AlignLeft);
  layout->addWidget(Check6, 4, 0, 1, 2);
  layout->setColumnStretch(0, 1);
  layout->setRowStretch(1, 1);
  layout->setRowStretch(2, 1);
  return frame;
}

ClickableFrame* ScriptsTab::BuildConvoys(QWidget* page) {
  Frame20 = Named(new ClickableFrame(QStringLiteral("Set convoy sizes"), page), "Frame20");
  Frame20->setToolTip(QStringLiteral("A click on the frame hides it"));
  connect(Frame20, &ClickableFrame::clicked, Frame20, &QWidget::hide);
  connect(Frame20, &ClickableFrame::doubleClicked, Frame20, &QWidget::hide);
  auto* layout = new QGridLayout(Frame20);
  const char* boxes[] = {"Text12", "Text13", "Text15"};
  const char* labels[] = {"Label41", "Label54", "Label55"};
  for (int i = 0; i < 3; ++i) {
    const ConvoyByte& byte = kConvoyBytes[static_cast<std::size_t>(i)];
    auto* label = NewLink(labels[i], QString::fromUtf8(byte.label), Frame20);
    label->setToolTip(QStringLiteral("Click to write this size into eaw.exe"));
    connect(label, &ClickableLabel::clicked, this, [this, i] { WriteConvoy(i); });
    auto* box = Named(new QLineEdit(Frame20), boxes[i]);
    box->setMaxLength(3);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    connect(box, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { selector_.online().SetConvoyBox(i, FromQt(text)); });
    box->installEventFilter(this);
    layout->addWidget(label, i, 0);
    layout->addWidget(box, i, 1);
    ConvoyLabels.push_back(label);
    ConvoyBoxes.push_back(box);
  }
  auto* actions = new QHBoxLayout;
  Label56 = NewLink("Label56", QStringLiteral("Read"), Frame20);
  connect(Label56, &ClickableLabel::clicked, this,
          [this] { RunReadOnly(run_, [this] { selector_.online().Label56_Click(); }); });
  Label57 = NewLink("Label57", QStringLiteral("Default"), Frame20);
  connect(Label57, &ClickableLabel::clicked, this,
          [this] { run_([this] { selector_.online().Label57_Click(); }); });
  actions->addWidget(Label56);
  actions->addSpacing(12);
  actions->addWidget(Label57);
  actions->addStretch(1);
  layout->addLayout(actions, 3, 0, 1, 2);
  Label58 = Named(new QLabel(ToQt(kLabel58), Frame20), "Label58");
  Label58->setWordWrap(true);
  Label58->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(Label58, 4, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(5, 1);
  Frame20->setMaximumWidth(210);
  return Frame20;
}

void ScriptsTab::WriteConvoy(int index) {
  run_([this, index] {
    selector_.online().SetConvoyBox(index,
                                    FromQt(ConvoyBoxes[static_cast<std::size_t>(index)]->text()));
    selector_.online().WriteConvoy(index);
  });
}

bool ScriptsTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      for (std::size_t i = 0; i < ConvoyBoxes.size(); ++i) {
        if (watched != ConvoyBoxes[i]) continue;
        WriteConvoy(static_cast<int>(i));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ScriptsTab::Redraw() {
  const ScriptPanel& scripts = selector_.scripts();
  if (LinesFromQt(Text2->toPlainText()) != selector_.Text2()) {
    QSignalBlocker block(Text2);
    Text2->setPlainText(LinesToQt(selector_.Text2()));
  }
  ShowText(Text1, scripts.Text1());
  SetOptions(Option5, scripts.Option5());
  ShowList(File10, scripts.File10(), shown_file10_, scripts.File10Selected());
  ShowList(List2, scripts.List2(), shown_list2_, -1);
  Command6->setVisible(scripts.Command6Visible());

  SetOptions(Option9, selector_.settings().option9());
  SetChecked(Check8, scripts.Check8());
  ShowText(Text5, scripts.Text5());
  Command19->setVisible(!scripts.Command6Visible());
  Command19->setEnabled(scripts.Check8());
  SetChecked(Check11, scripts.Check11());
  SetChecked(Check9, scripts.Check9());

  ShowList(GUPC, scripts.GUPC(), shown_gupc_, scripts.GUPCSelected());
  ShowList(List9, scripts.List9(), shown_list9_, -1);
  Label51->setText(LinesToQt(scripts.Label51()).trimmed());
  SetChecked(Check6, scripts.Check6());
  std::string picture = scripts.Image4() ? scripts.Image4()->string() : std::string();
  if (picture != shown_picture_) {
    shown_picture_ = picture;
    QPixmap pixmap;
    if (!picture.empty() && pixmap.load(PathToQt(*scripts.Image4())))
      Image4->setPixmap(
          pixmap.scaled(Image4->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
      Image4->clear();
  }

  const auto& convoy = selector_.online().ConvoyBoxes();
  for (std::size_t i = 0; i < ConvoyBoxes.size(); ++i) ShowText(ConvoyBoxes[i], convoy[i]);
}

}  // namespace kex::ui
