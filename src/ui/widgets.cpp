/*
 * Holds the process-wide state behind the handler runners: a read-only depth counter, and the one
 * long-work host with the window that owns it. RunReadOnly raises the counter around a run so
 * RunningReadOnly can tell that a handler started there; RunLong hands work to the host when one
 * is set. The factory functions name each widget with Named and connect its Qt signal to a lambda
 * that passes the action through the given HandlerRunner. The widget subclasses turn mouse and key
 * events into signals of their own, and the Set and Show helpers change state under a
 * QSignalBlocker so a redraw is not reported back as input.
 */
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ui/text_codec.h"

namespace kex::ui {
namespace {

// This is a count, not a flag: RunReadOnly can nest, and the outer run stays read-only until its
// own decrement.
int read_only = 0;
std::function<void(const std::function<void()>&)> long_work_host;
// Only compared in ClearLongWorkHost, never dereferenced.
const void* long_work_owner = nullptr;

}  // namespace

void RunReadOnly(const HandlerRunner& run, const std::function<void()>& handler) {
  ++read_only;
  // The counter comes down also when the handler throws, and then the exception goes on unchanged.
  try {
    run(handler);
  } catch (...) {
    --read_only;
    throw;
  }
  --read_only;
}

bool RunningReadOnly() { return read_only > 0; }

void RunAsIs(const std::function<void()>& action) { action(); }

void RunLong(const std::function<void()>& work) {
  if (long_work_host)
    long_work_host(work);
  else
    work();
}

// A second call replaces the first host, so the window set last owns long work.
void SetLongWorkHost(const void* owner, std::function<void(const std::function<void()>&)> host) {
  long_work_owner = owner;
  long_work_host = std::move(host);
}

void ClearLongWorkHost(const void* owner) {
  // An old window that closes after a new one took over leaves the newer host in place.
  if (owner != long_work_owner) return;
  long_work_owner = nullptr;
  long_work_host = nullptr;
}

HandlerRunner ReadOnly(HandlerRunner run) {
  return
      [run = std::move(run)](const std::function<void()>& handler) { RunReadOnly(run, handler); };
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  // Buttons other than the left one keep QLabel's own handling.
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  // Taken here: the frame around the label must not see the click as its own.
  event->accept();
  Q_EMIT clicked();
}

ClickableLabel* NewLink(const char* name, const QString& caption, QWidget* parent) {
  auto* label = Named(new ClickableLabel(caption, parent), name);
  label->setCursor(Qt::PointingHandCursor);
  label->setStyleSheet(QStringLiteral("color: #1a4fa0; text-decoration: underline;"));
  return label;
}

ClickableLabel* NewLink(const char* name, const QString& caption, QWidget* parent,
                        const HandlerRunner& run, std::function<void()> click) {
  ClickableLabel* label = NewLink(name, caption, parent);
  QObject::connect(label, &ClickableLabel::clicked, label,
                   [run, click = std::move(click)] { run(click); });
  return label;
}

QLabel* NewLabel(const char* name, const QString& text, QWidget* parent) {
  return Named(new QLabel(text, parent), name);
}

QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent,
                       const HandlerRunner& run, std::function<void()> click) {
  auto* button = Named(new QPushButton(caption, parent), name);
  QObject::connect(button, &QPushButton::clicked, button,
                   [run, click = std::move(click)] { run(click); });
  return button;
}

QCheckBox* NewCheck(const char* name, const QString& caption, QWidget* parent,
                    const HandlerRunner& run, std::function<void(bool)> click) {
  auto* box = Named(new QCheckBox(caption, parent), name);
  QObject::connect(box, &QCheckBox::clicked, box, [run, click = std::move(click)](bool checked) {
    // The new state is captured by value so that run gets a plain handler with no argument.
    run([click, checked] { click(checked); });
  });
  return box;
}

std::vector<QRadioButton*> NewOptions(const char* name, const std::vector<const char*>& captions,
                                      QWidget* parent, const HandlerRunner& run,
                                      std::function<void(int)> click) {
  std::vector<QRadioButton*> buttons = OptionSet(name, captions, parent);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Each button's lambda keeps its own index; for example, the third button of the set calls
    // click(2).
    int index = static_cast<int>(i);
    QObject::connect(buttons[i], &QRadioButton::clicked, buttons[i],
                     [run, click, index] { run([click, index] { click(index); }); });
  }
  return buttons;
}

// A press a child passed on (a plain label) lands on that child, not on the frame.
void ClickableFrame::mousePressEvent(QMouseEvent* event) {
  // The test is made before the base class handles the press, and the base class still gets every
  // press. Only a left press where no child lies emits clicked.
  bool own = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
  QGroupBox::mousePressEvent(event);
  if (own) Q_EMIT clicked();
}

void ClickableFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  bool own = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
  QGroupBox::mouseDoubleClickEvent(event);
  if (own) Q_EMIT doubleClicked();
}

void KeyGridView::keyPressEvent(QKeyEvent* event) {
  // Space acts as Enter, as on a button: both load or unload the current row.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)) {
    // Space with Shift or another modifier goes to QTableView as usual.
    Q_EMIT keyAscii(13);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void CaptionedProgressBar::SetCaption(const QString& caption) {
  // An equal caption skips the repaint.
  if (caption_ == caption) return;
  caption_ = caption;
  update();
}

QString CaptionedProgressBar::text() const {
  // 12 pixels stay free inside the contents rect, and qMax keeps the width from going negative on
  // a very narrow bar.
  return fontMetrics().elidedText(caption_, Qt::ElideMiddle, qMax(0, contentsRect().width() - 12));
}

std::vector<QRadioButton*> OptionSet(const char* name, const std::vector<const char*>& captions,
                                     QWidget* parent) {
  std::vector<QRadioButton*> buttons;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(captions[i]), parent);
    // For example, name "Option1" with three captions gives Option1_0, Option1_1 and Option1_2.
    b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(name)).arg(i));
    buttons.push_back(b);
  }
  return buttons;
}

void ShowText(QLineEdit* box, const std::string& text) {
  QString shown = ToQt(text);
  // Comparing the converted text first leaves the cursor and selection of an unchanged box alone.
  if (box->text() == shown) return;
  QSignalBlocker block(box);
  box->setText(shown);
}

void SetOptions(const std::vector<QRadioButton*>& buttons, std::optional<int> index) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    QRadioButton* b = buttons[i];
    // An empty index, or one outside the set, leaves every button unchecked.
    bool want = index && *index == static_cast<int>(i);
    if (b->isChecked() == want) continue;
    QSignalBlocker block(b);
    // An exclusive button cannot be unchecked directly: lift the exclusivity for a moment.
    bool exclusive = b->autoExclusive();
    QButtonGroup* group = b->group();
    bool group_exclusive = group && group->exclusive();
    b->setAutoExclusive(false);
    if (group) group->setExclusive(false);
    b->setChecked(want);
    // Both exclusivity settings go back to what they were, so the user's later clicks still switch
    // the group.
    b->setAutoExclusive(exclusive);
    if (group) group->setExclusive(group_exclusive);
  }
}

void SetChecked(QAbstractButton* box, bool checked) {
  if (box->isChecked() == checked) return;
  QSignalBlocker block(box);
  box->setChecked(checked);
}

}  // namespace kex::ui
