#include "ui/qt_viewer.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <exception>
#include <type_traits>

#include "base/errors.h"
#include "session/selector.h"
#include "ui/busy.h"
#include "ui/long_work.h"
#include "ui/messages.h"
#include "ui/status_bar.h"
#include "ui/text_codec.h"

namespace kex::ui {

bool QtViewer::Pending() const { return session_ && !session_->Pending().what.empty(); }

template <typename Call>
auto QtViewer::OnWindowThread(Call&& call) -> decltype(call()) {
  using Result = decltype(call());
  if constexpr (std::is_void_v<Result>) {
    OnWindowThread([&] {
      call();
      return true;
    });
  } else {
    if (QThread::currentThread() == window_->thread()) return call();
    // The worker waits for the window: the session is not changed while the window reads it.
    std::exception_ptr failure;
    Result result{};
    QMetaObject::invokeMethod(
        window_,
        [&] {
          try {
            result = call();
          } catch (...) {
            failure = std::current_exception();
          }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
    return result;
  }
}

void QtViewer::BeginWork(WorkDialog& dialog) {
  cancel_ = false;
  dialog_ = &dialog;
}

void QtViewer::EndWork() {
  dialog_ = nullptr;
  cancel_ = false;
}

void QtViewer::SetCaption(const std::string& caption) {
  OnWindowThread([&] {
    window_->setWindowTitle(ToQt(caption));
    if (session_ && caption == session_->Caption()) {
      EndProgress();  // the operation put the window's own caption back
    } else {
      if (bar_) bar_->ShowCaption(window_->windowTitle());
      if (dialog_) dialog_->ShowCaption(window_->windowTitle());
    }
    FlushDisplay();
  });
}

void QtViewer::Progress(std::size_t done, std::size_t total) {
  OnWindowThread([&] {
    if (total == 0) {
      EndProgress();
    } else if (bar_) {
      bar_->ShowProgress(done, total);
    }
    if (dialog_) dialog_->ShowProgress(done, total);
    FlushDisplay();
  });
}

void QtViewer::EndProgress() {
  if (bar_) bar_->EndProgress(Pending());
}

void QtViewer::Message(MessageKind kind, const std::string& title, const std::string& text) {
  OnWindowThread([&] {
    // The start-up's word of a change cut short: the window asks about it, with the answers.
    if (Pending() && text == session_->PendingText()) return;
    ShowMessage(Parent(), kind, ToQt(title), ToQt(text));
  });
}

void QtViewer::ShowPanel(const std::string& name, bool visible) {
  OnWindowThread([&] {
    if (auto* panel = window_->findChild<QWidget*>(ToQt(name))) panel->setVisible(visible);
  });
}

bool QtViewer::Confirm(const std::string& title, const std::string& text) {
  return OnWindowThread([&] { return AskOkCancel(Parent(), ToQt(title), ToQt(text)); });
}

std::string QtViewer::ClipboardText() {
  return OnWindowThread([] { return FromQt(QGuiApplication::clipboard()->text()); });
}

void QtViewer::SetClipboardText(const std::string& text) {
  OnWindowThread([&] { QGuiApplication::clipboard()->setText(ToQt(text)); });
}

void QtViewer::ClearClipboard() {
  OnWindowThread([] { QGuiApplication::clipboard()->clear(); });
}

void QtViewer::StartProcess(const ProcessRequest& request) {
  OnWindowThread([&] {
    QStringList arguments;
    for (const auto& a : request.arguments) arguments << FsToQt(a);
    QProcess process;
    process.setProgram(FsToQt(request.program));
    process.setArguments(arguments);
    process.setWorkingDirectory(FsToQt(request.working_dir));
    if (!process.startDetached()) {
      // Qt's text names the system call first ("execv: No such file or directory").
      QString why = process.errorString();
      why = why.mid(why.lastIndexOf(QStringLiteral(": ")) + 1).trimmed();
      throw FileError(
          "start", request.program,
          why.isEmpty() ? std::string("the program could not be started") : FromQt(why));
    }
  });
}

QWidget* QtViewer::Parent() const {
  // Over the progress dialog while it shows, so that the box is not hidden behind it.
  if (dialog_ && dialog_->isVisible()) return dialog_;
  return window_;
}

void QtViewer::FlushDisplay() {
  // Off the window's thread the window's own event loop paints.
  if (dialog_) return;
  // Paint the caption and the bar during a long operation. Input stays held back here; the
  // busy guard drops it when the operation is over.
  BusyGuard::ShowWorking();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kex::ui
