#include "ui/busy.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>

namespace kex::ui {
namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// A message box shown during the operation still needs its clicks.
bool InActiveModal(QWidget* widget) {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && (modal == widget || modal->isAncestorOf(widget));
}

class InputBlocker : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (IsUserInput(event->type())) {
      // Input for a native window goes on to its widgets, and is judged there.
      if (receiver->isWindowType()) return false;
      return !(widget && InActiveModal(widget));
    }
    // The window manager's close button: the operation finishes first.
    if (event->type() == QEvent::Close && event->spontaneous() && widget &&
        !InActiveModal(widget)) {
      event->ignore();
      return true;
    }
    return false;
  }
};

int depth = 0;
bool working = false;
InputBlocker* blocker = nullptr;

}  // namespace

BusyGuard::BusyGuard() {
  if (depth++ > 0) return;
  blocker = new InputBlocker;
  QCoreApplication::instance()->installEventFilter(blocker);
}

BusyGuard::~BusyGuard() {
  if (--depth > 0) return;
  // Input that was held back while the display was flushed arrives now, and is dropped.
  ++depth;
  QCoreApplication::processEvents();
  --depth;
  QCoreApplication::instance()->removeEventFilter(blocker);
  delete blocker;
  blocker = nullptr;
  if (working) QApplication::restoreOverrideCursor();
  working = false;
}

bool BusyGuard::Active() { return depth > 0; }

void BusyGuard::ShowWorking() {
  if (depth == 0 || working) return;
  working = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool BusyGuard::Working() { return working; }

NormalPointer::NormalPointer() : pushed_(BusyGuard::Working()) {
  if (pushed_) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

NormalPointer::~NormalPointer() {
  if (pushed_) QApplication::restoreOverrideCursor();
}

}  // namespace kex::ui
