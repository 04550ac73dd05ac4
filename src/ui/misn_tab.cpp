#include "ui/misn_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "session/selector.h"
#include "ui/text_codec.h"

namespace kex::ui {
MisnTab::MisnTab(Selector& selector, HandlerRunner run, QWidget* parent)
    : QWidget(parent), selector_(selector), run_(std::move(run)) {
  auto* layout = new QHBoxLayout(this);
  Frame7 = Named(new QGroupBox(QStringLiteral("MISN File maker for online play"), this), "Frame7");
  auto* frame = new QVBoxLayout(Frame7);

  auto* roles = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(kMisnRoles[static_cast<std::size_t>(i)]), Frame7);
    b->setObjectName(QStringLiteral("Option3_%1").arg(i));
    connect(b, &QRadioButton::clicked, this,
            [this, i] { RunReadOnly(run_, [this, i] { selector_.misn().Option3_Click(i); }); });
    auto* name = new QLabel(Frame7);
    name->setObjectName(QStringLiteral("Label28_%1").arg(i));
    name->setFrameShape(QFrame::StyledPanel);
    name->setMinimumWidth(160);
    roles->addWidget(b, i, 0);
    roles->addWidget(name, i, 1);
    Option3.push_back(b);
    Label28.push_back(name);
  }
  Label34 = Named(new QLabel(QStringLiteral("AI Code:"), Frame7), "Label34");
  Text4 = Named(new QLineEdit(Frame7), "Text4");
  Text4->setReadOnly(true);
  roles->addWidget(Label34, 4, 0, Qt::AlignRight);
  roles->addWidget(Text4, 4, 1);
  roles->setColumnStretch(1, 1);
  frame->addLayout(roles);

  auto* incoming = new QGridLayout;
  Text7 = Named(new QLineEdit(Frame7), "Text7");
  Text7->setPlaceholderText(QStringLiteral("AI code of a Magic Number"));
  Text7->setToolTip(QStringLiteral("An AI code of eight digits, as a Magic Number carries it"));
  connect(Text7, &QLineEdit::textEdited, this, [this](const QString& text) {
    selector_.misn().SetText7(FromQt(text));
    RedrawButtons();
  });
  Command20 = Button("Command20", "Do the AIs", [this] { selector_.Command20_Click(); });
  Text6 = Named(new QLineEdit(Frame7), "Text6");
  Text6->setPlaceholderText(QStringLiteral("GUP code of a Magic Number"));
  Text6->setToolTip(QStringLiteral("A GUP code of four digits, as a Magic Number carries it"));
  connect(Text6, &QLineEdit::textEdited, this, [this](const QString& text) {
    selector_.misn().SetText6(FromQt(text));
    RedrawButtons();
  });
  Command21 = Button("Command21", "Do the Gups", [this] { selector_.Command21_Click(); });
  incoming->addWidget(Text7, 0, 0);
  incoming->addWidget(Command20, 0, 1);
  incoming->addWidget(Text6, 1, 0);
  incoming->addWidget(Command21, 1, 1);
  frame->addLayout(incoming);

  auto* files = new QHBoxLayout;
  Command17 =
      Button("Command17", "Make MISN files (Host)", [this] { selector_.misn().Command17_Click(); });
  Command18 = Button("Command18", "Make MISN files (Guest)",
                     [this] { selector_.misn().Command18_Click(); });
  files->addWidget(Command17);
  files->addWidget(Command18);
  files->addStretch(1);
  frame->addLayout(files);
  auto* saves = new QHBoxLayout;
  delmsn = Button("delmsn", "Del MSN", [this] { selector_.misn().delmsn_Click(); });
  delmsn->setToolTip(ToQt(kDelMsnTip));
  saves->addWidget(delmsn);
  saves->addStretch(1);
  frame->addLayout(saves);
  frame->addStretch(1);
  layout->addWidget(Frame7, 1);

  auto* names = Named(
      new QGroupBox(QStringLiteral("Aircraft names of the game (pnames.str)"), this), "List6Frame");
  auto* list = new QVBoxLayout(names);
  auto* hint = new QLabel(QStringLiteral("Click a name to give it to the chosen role."), names);
  hint->setWordWrap(true);
  list->addWidget(hint);
  List6 = Named(new QListWidget(names), "List6");
  connect(List6, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = List6->row(item);
    RunReadOnly(run_, [this, index] { selector_.List6_Click(index); });
  });
  list->addWidget(List6, 1);
  layout->addWidget(names, 1);
}

QPushButton* MisnTab::Button(const char* name, const char* caption, std::function<void()> click) {
  auto* button = Named(new QPushButton(QString::fromUtf8(caption), Frame7), name);
  connect(button, &QPushButton::clicked, this, [this, click] { run_(click); });
  return button;
}

void MisnTab::RedrawButtons() {
  Command20->setEnabled(selector_.misn().Command20Enabled());
  Command21->setEnabled(selector_.misn().Command21Enabled());
}

void MisnTab::Redraw() {
  const MisnMaker& misn = selector_.misn();
  SetOptions(Option3, misn.Option3());
  for (std::size_t i = 0; i < Label28.size(); ++i) Label28[i]->setText(ToQt(misn.Label28()[i]));
  ShowText(Text4, misn.Text4());
  ShowText(Text6, misn.Text6());
  ShowText(Text7, misn.Text7());
  RedrawButtons();
  const std::vector<std::string>& names = selector_.List6();
  if (names != shown_list6_) {
    shown_list6_ = names;
    QSignalBlocker block(List6);
    List6->clear();
    for (const auto& name : names) List6->addItem(ToQt(name));
  }
  {
    QSignalBlocker block(List6);
    List6->clearSelection();
  }
}

}  // namespace kex::ui
