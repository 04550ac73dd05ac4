/*
 * Builds the MISN tab as the Frame7 group (roles, incoming codes, file buttons) beside the List6
 * name list, and wires every control to MisnMaker. Text7 and Text6 push their text to the maker as
 * it is typed, and redraw only the two code buttons. The action buttons run through run_ and emit
 * Done with a status text when they return. Role options and name clicks go through the read-only
 * runner. Redraw pulls the whole state back, and rebuilds List6 only when the names differ from
 * the copy last shown.
 */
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

#include "ui/text_codec.h"

namespace kex::ui {

MisnTab::MisnTab(MisnMaker& misn, Names names, std::function<void()> do_gups, HandlerRunner run,
                 QWidget* parent)
    : QWidget(parent),
      misn_(misn),
      names_(std::move(names)),
      do_gups_(std::move(do_gups)),
      run_(std::move(run)) {
  auto* layout = new QHBoxLayout(this);
  // Frame7 must exist before the Build steps, because they parent their widgets to it.
  Frame7 = Named(new QGroupBox(QStringLiteral("MISN File maker for online play"), this), "Frame7");
  auto* frame = new QVBoxLayout(Frame7);
  BuildRoles(frame);
  BuildCodes(frame);
  BuildFiles(frame);
  frame->addStretch(1);
  layout->addWidget(Frame7, 1);
  layout->addWidget(BuildNames(), 1);
}

void MisnTab::BuildRoles(QBoxLayout* frame) {
  auto* roles = new QGridLayout;
  Option3 = NewOptions("Option3", {kMisnRoles[0], kMisnRoles[1], kMisnRoles[2], kMisnRoles[3]},
                       Frame7, ReadOnly(run_), [this](int i) { misn_.Option3_Click(i); });
  // Row i pairs Option3[i] with the label that Redraw fills from misn_.Label28()[i]. The four role
  // rows come before the AI code row at index 4.
  for (int i = 0; i < 4; ++i) {
    auto* name = new QLabel(Frame7);
    name->setObjectName(QStringLiteral("Label28_%1").arg(i));
    name->setFrameShape(QFrame::StyledPanel);
    name->setMinimumWidth(160);
    roles->addWidget(Option3[static_cast<std::size_t>(i)], i, 0);
    roles->addWidget(name, i, 1);
    Label28.push_back(name);
  }
  Label34 = NewLabel("Label34", QStringLiteral("AI Code:"), Frame7);
  Text4 = Named(new QLineEdit(Frame7), "Text4");
  Text4->setReadOnly(true);
  roles->addWidget(Label34, 4, 0, Qt::AlignRight);
  roles->addWidget(Text4, 4, 1);
  roles->setColumnStretch(1, 1);
  frame->addLayout(roles);
}

void MisnTab::BuildCodes(QBoxLayout* frame) {
  auto* incoming = new QGridLayout;
  Text7 = Named(new QLineEdit(Frame7), "Text7");
  Text7->setPlaceholderText(QStringLiteral("AI code of a Magic Number"));
  Text7->setToolTip(QStringLiteral("An AI code of eight digits, as a Magic Number carries it"));
  // textEdited comes from the user's edits and not from a programmatic setText, so only typing
  // reaches SetText7. The buttons are redrawn at once because their enabled state follows the
  // text.
  connect(Text7, &QLineEdit::textEdited, this, [this](const QString& text) {
    misn_.SetText7(FromQt(text));
    RedrawButtons();
  });
  // A code typed here is refused as kexctl refuses it, before anything is written.
  Command20 = NewButton("Command20", QStringLiteral("Do the AIs"), Frame7, run_, [this] {
    // Done is emitted only after the check and Command20_Click both return. The names are read
    // from names_ at click time, not when the tab was built.
    CheckMisnCodeDigits(misn_.Text7());
    misn_.Command20_Click(names_());
    Q_EMIT Done(QStringLiteral("AIs set from AI code %1").arg(ToQt(misn_.Text7())));
  });
  Text6 = Named(new QLineEdit(Frame7), "Text6");
  Text6->setPlaceholderText(QStringLiteral("GUP code of a Magic Number"));
  Text6->setToolTip(QStringLiteral("A GUP code of four digits, as a Magic Number carries it"));
  connect(Text6, &QLineEdit::textEdited, this, [this](const QString& text) {
    misn_.SetText6(FromQt(text));
    RedrawButtons();
  });
  Command21 =
      NewButton("Command21", QStringLiteral("Do the Gups"), Frame7, run_, [this] { do_gups_(); });
  incoming->addWidget(Text7, 0, 0);
  incoming->addWidget(Command20, 0, 1);
  incoming->addWidget(Text6, 1, 0);
  incoming->addWidget(Command21, 1, 1);
  frame->addLayout(incoming);
}

void MisnTab::BuildFiles(QBoxLayout* frame) {
  auto* files = new QHBoxLayout;
  Command17 =
      NewButton("Command17", QStringLiteral("Make MISN files (Host)"), Frame7, run_, [this] {
        misn_.Command17_Click();
        Q_EMIT Done(QStringLiteral("MISN files made for the host"));
      });
  Command18 =
      NewButton("Command18", QStringLiteral("Make MISN files (Guest)"), Frame7, run_, [this] {
        misn_.Command18_Click();
        Q_EMIT Done(QStringLiteral("MISN files made for the guest"));
      });
  files->addWidget(Command17);
  files->addWidget(Command18);
  files->addStretch(1);
  frame->addLayout(files);
  auto* saves = new QHBoxLayout;
  delmsn = NewButton("delmsn", QStringLiteral("Del MSN"), Frame7, run_,
                     [this] { misn_.delmsn_Click(); });
  delmsn->setToolTip(ToQt(kDelMsnTip));
  saves->addWidget(delmsn);
  saves->addStretch(1);
  frame->addLayout(saves);
}

QGroupBox* MisnTab::BuildNames() {
  auto* names = Named(
      new QGroupBox(QStringLiteral("Aircraft names of the game (pnames.str)"), this), "List6Frame");
  auto* list = new QVBoxLayout(names);
  auto* hint = new QLabel(QStringLiteral("Click a name to give it to the chosen role."), names);
  hint->setWordWrap(true);
  list->addWidget(hint);
  List6 = Named(new QListWidget(names), "List6");
  // The row is taken at click time. names_() is called again inside the handler, so List6_Click
  // gets the current list together with that index.
  connect(List6, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = List6->row(item);
    RunReadOnly(run_, [this, index] { misn_.List6_Click(index, names_()); });
  });
  list->addWidget(List6, 1);
  return names;
}

void MisnTab::RedrawButtons() {
  Command20->setEnabled(misn_.Command20Enabled());
  Command21->setEnabled(misn_.Command21Enabled());
}

void MisnTab::Redraw() {
  SetOptions(Option3, misn_.Option3());
  // Reads misn_.Label28()[i] for each label built, so the maker's list needs at least as many
  // entries as there are role rows.
  for (std::size_t i = 0; i < Label28.size(); ++i) Label28[i]->setText(ToQt(misn_.Label28()[i]));
  ShowText(Text4, misn_.Text4());
  ShowText(Text6, misn_.Text6());
  ShowText(Text7, misn_.Text7());
  RedrawButtons();
  const std::vector<std::string>& names = names_();
  // Example: with the names unchanged since the last redraw, the list keeps its items and only the
  // selection below is cleared.
  if (names != shown_list6_) {
    shown_list6_ = names;
    // The blocker keeps clear and addItem from emitting signals while the list is refilled.
    QSignalBlocker block(List6);
    List6->clear();
    for (const auto& name : names) List6->addItem(ToQt(name));
  }
  QSignalBlocker block(List6);
  List6->clearSelection();
}

}  // namespace kex::ui
