#include "ui/messages.h"

#include <QMessageBox>
#include <exception>

#include "base/errors.h"
#include "session/selector.h"
#include "ui/text_codec.h"

namespace kex::ui {
namespace {

MessageSink& Sink() {
  static MessageSink sink;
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
  box.exec();
}

bool RunHandler(QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const KexError& e) {
    ShowMessage(parent, MessageKind::kError, ToQt(kMainCaption), ToQt(e.what()));
  } catch (const std::exception& e) {
    // Not raised on purpose by the core (for example out of memory): still keep going.
    ShowMessage(parent, MessageKind::kError, ToQt(kMainCaption),
                QStringLiteral("Unexpected failure: ") + ToQt(e.what()));
  }
  return false;
}

}  // namespace kex::ui
