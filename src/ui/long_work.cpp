/*
 * Runs core work on a worker thread while a local event loop keeps the window repainting.
 * RunOffThread filters pointer events for the whole application, hands the dialog to the viewer,
 * starts the worker and spins the loop until the worker posts quit. It then joins, ends the
 * viewer's work, removes the filter and rethrows any stored failure. Cancel only asks the viewer
 * to stop.
 */
#include "ui/long_work.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <thread>

#include "ui/busy.h"
#include "ui/qt_viewer.h"

namespace kex::ui {
namespace {

// Work shorter than this ends before the dialog would be seen: it would only flicker.
constexpr int kShowAfterMs = 300;

// The pointer's moves over the window would read the session the worker is changing (the
// folder description on hover): they wait until the work is over, except over the dialog.
class PointerBlocker : public QObject {
 public:
  explicit PointerBlocker(QWidget* dialog) : dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::HoverEnter:
      case QEvent::HoverMove:
      case QEvent::HoverLeave:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(receiver);
        // A pointer event is let through only for the dialog or its children. Any other receiver,
        // including one that is not a widget, has the event swallowed while the filter is
        // installed.
        return !(widget && (widget == dialog_ || dialog_->isAncestorOf(widget)));
      }
      default:
        return false;
    }
  }

 private:
  QWidget* dialog_;
};

}  // namespace

WorkDialog::WorkDialog(QWidget* window, std::function<void()> cancel)
    : QDialog(window), cancel_(std::move(cancel)) {
  setObjectName(QStringLiteral("WorkDialog"));
  setWindowTitle(window->windowTitle());
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  caption_ = new QLabel(QStringLiteral("Please wait"), this);
  caption_->setObjectName(QStringLiteral("WorkCaption"));
  caption_->setMinimumWidth(380);
  caption_->setWordWrap(true);
  layout->addWidget(caption_);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 0);
  bar_->setTextVisible(false);
  layout->addWidget(bar_);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  cancel_button_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_button_->setObjectName(QStringLiteral("WorkCancel"));
  cancel_button_->setToolTip(
      QStringLiteral("Stops at the next file and undoes what this change did so far"));
  connect(cancel_button_, &QPushButton::clicked, this, &WorkDialog::reject);
  row->addWidget(cancel_button_);
  layout->addLayout(row);
}

void WorkDialog::ShowCaption(const QString& caption) { caption_->setText(caption); }

void WorkDialog::ShowProgress(std::size_t done, std::size_t total) {
  if (total == 0) {
    bar_->setRange(0, 0);
    return;
  }
  // QProgressBar counts in int: scale very large totals down.
  std::size_t scale = total > 1000000 ? total / 1000000 + 1 : 1;
  bar_->setRange(0, static_cast<int>(total / scale));
  bar_->setValue(static_cast<int>(done / scale));
}

void WorkDialog::reject() {
  // A disabled button marks a cancel already asked for, so a second Escape or close does not call
  // cancel_ again. The base reject is not called, so the dialog stays open until the work ends.
  if (!cancel_button_->isEnabled()) return;
  cancel_button_->setEnabled(false);
  caption_->setText(QStringLiteral("Cancelling: what was done is being undone"));
  cancel_();
}

void RunOffThread(QWidget* window, QtViewer& viewer, const std::function<void()>& work) {
  WorkDialog dialog(window, [&viewer] { viewer.RequestCancel(); });
  QEventLoop loop;
  QTimer show_later;
  show_later.setSingleShot(true);
  QObject::connect(&show_later, &QTimer::timeout, &dialog, &QDialog::show);
  PointerBlocker pointer(&dialog);
  QCoreApplication::instance()->installEventFilter(&pointer);
  viewer.BeginWork(dialog);
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    // The quit is queued so that it runs on the window's thread, and it is the worker's last act
    // after failure has been set.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  BusyGuard::ShowWorking();
  // If the worker's quit is handled before kShowAfterMs has passed, the timer does not fire and
  // the dialog is not shown.
  show_later.start(kShowAfterMs);
  loop.exec();
  // Joining before anything else keeps loop, dialog and failure alive while the worker can still
  // touch them, and makes its write to failure visible here.
  worker.join();
  viewer.EndWork();
  QCoreApplication::instance()->removeEventFilter(&pointer);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kex::ui
