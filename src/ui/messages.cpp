/*
 * Routes each message and question either to a test sink or to a modal QMessageBox, and wraps core
 * handlers so that a thrown error ends in an error box. Each show or ask function checks its sink
 * first. Otherwise it builds the box, holds a NormalPointer while the box runs, and reads the
 * answer after exec. RunHandler takes a BusyGuard unless RunningReadOnly holds, and releases it
 * before any failure box is shown.
 */
#include "ui/messages.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <optional>

#include "base/errors.h"
#include "session/selector.h"
#include "ui/busy.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

MessageSink& Sink() {
  // A function-local static is built on first use, so a sink set before the first message is kept
  // and used.
  static MessageSink sink;
  return sink;
}

ConfirmSink& Confirmer() {
  static ConfirmSink sink;
  return sink;
}

}  // namespace

void SetMessageSink(MessageSink sink) { Sink() = std::move(sink); }

void ShowMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
  if (Sink()) {
    Sink()(kind, title, text);
    return;
  }
  QMessageBox::Icon icon = kind == MessageKind::kError     ? QMessageBox::Critical
                           : kind == MessageKind::kWarning ? QMessageBox::Warning
                                                           : QMessageBox::Information;
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  NormalPointer pointer;
  box.exec();
}

void SetConfirmSink(ConfirmSink sink) { Confirmer() = std::move(sink); }

bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) {
  if (Confirmer()) return Confirmer()(title, text);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                  parent);
  // Cancel is the default button, so pressing Enter alone does not confirm.
  box.setDefaultButton(QMessageBox::Cancel);
  NormalPointer pointer;
  return box.exec() == QMessageBox::Ok;
}

bool AskTwoWays(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                const QString& no) {
  if (Confirmer()) return Confirmer()(title, text);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("TwoWayQuestion"));
  QPushButton* yes_button = box.addButton(yes, QMessageBox::AcceptRole);
  yes_button->setObjectName(QStringLiteral("AnswerYes"));
  QPushButton* no_button = box.addButton(no, QMessageBox::RejectRole);
  no_button->setObjectName(QStringLiteral("AnswerNo"));
  box.setDefaultButton(yes_button);
  box.setEscapeButton(no_button);
  NormalPointer pointer;
  box.exec();
  // Escape is mapped to no_button, so the result is false unless yes_button itself was clicked.
  return box.clickedButton() == yes_button;
}

bool AskYesNoWithCheck(QWidget* parent, const QString& title, const QString& text,
                       const QString& check, bool& checked) {
  // Reset first, so the sink path, which shows no box, reports the box as unticked.
  checked = false;
  if (Confirmer()) return Confirmer()(title, text);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("CheckedQuestion"));
  QPushButton* yes_button = box.addButton(QMessageBox::Yes);
  yes_button->setObjectName(QStringLiteral("AnswerYes"));
  QPushButton* no_button = box.addButton(QMessageBox::No);
  no_button->setObjectName(QStringLiteral("AnswerNo"));
  // The check box is owned by box and is read after exec, while box still exists.
  auto* tick = new QCheckBox(check, &box);
  tick->setObjectName(QStringLiteral("QuestionCheck"));
  box.setCheckBox(tick);
  box.setDefaultButton(no_button);
  box.setEscapeButton(no_button);
  NormalPointer pointer;
  box.exec();
  checked = tick->isChecked();
  return box.clickedButton() == yes_button;
}

bool RunHandler(QWidget* parent, const std::function<void()>& handler) {
  QString failure;
  {
    // A handler that only reads or shows (RunReadOnly) leaves the player's input alone.
    std::optional<BusyGuard> busy;
    // The guard lasts only to the end of the inner block, including the early return on success,
    // so it is gone before ShowMessage runs.
    if (!RunningReadOnly()) busy.emplace();
    // Only KexError and other std::exception types are caught here. Anything else thrown leaves
    // RunHandler after the guard has already been released.
    try {
      handler();
      return true;
    } catch (const KexError& e) {
      failure = ToQt(e.what());
    } catch (const std::exception& e) {
      // Not raised on purpose by the core (for example out of memory): still keep going.
      failure = QStringLiteral("Unexpected failure: ") + ToQt(e.what());
    }
  }
  // The operation is over: the box gets the normal pointer and the user's clicks.
  ShowMessage(parent, MessageKind::kError, ToQt(kMainCaption), failure);
  return false;
}

}  // namespace kex::ui
