#include "ui/qt_viewer.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include "base/errors.h"
#include "session/selector.h"
#include "ui/busy.h"
#include "ui/messages.h"
#include "ui/status_bar.h"
#include "ui/text_codec.h"

namespace kex::ui {

bool QtViewer::Pending() const { return session_ && !session_->Pending().what.empty(); }

void QtViewer::SetCaption(const std::string& caption) {
  window_->setWindowTitle(ToQt(caption));
  if (session_ && caption == session_->Caption()) {
    EndProgress();  // the operation put the window's own caption back
  } else if (bar_) {
    bar_->ShowCaption(window_->windowTitle());
  }
  FlushDisplay();
}

void QtViewer::Progress(std::size_t done, std::size_t total) {
  if (total == 0) {
    EndProgress();
  } else if (bar_) {
    bar_->ShowProgress(done, total);
  }
  FlushDisplay();
}

void QtViewer::EndProgress() {
  if (bar_) bar_->EndProgress(Pending());
}

void QtViewer::Message(MessageKind kind, const std::string& title, const std::string& text) {
  // The start-up's word of a change cut short: the window asks about it, with the answers.
  if (Pending() && text == session_->PendingText()) return;
  ShowMessage(window_, kind, ToQt(title), ToQt(text));
}

void QtViewer::ShowPanel(const std::string& name, bool visible) {
  if (auto* panel = window_->findChild<QWidget*>(ToQt(name))) panel->setVisible(visible);
}

bool QtViewer::Confirm(const std::string& title, const std::string& text) {
  return AskOkCancel(window_, ToQt(title), ToQt(text));
}

std::string QtViewer::ClipboardText() { return FromQt(QGuiApplication::clipboard()->text()); }

void QtViewer::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(ToQt(text));
}

void QtViewer::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void QtViewer::StartProcess(const ProcessRequest& request) {
  QStringList arguments;
  for (const auto& a : request.arguments) arguments << FsToQt(a);
  if (!QProcess::startDetached(FsToQt(request.program), arguments, FsToQt(request.working_dir)))
    throw FileError("start", request.program, "the program could not be started");
}

void QtViewer::FlushDisplay() {
  // Paint the caption and the bar during a long operation. Input stays held back here; the
  // busy guard drops it when the operation is over.
  BusyGuard::ShowWorking();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kex::ui
