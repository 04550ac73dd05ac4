#pragma once
// The Viewer of the windowed program: the session's captions and progress go to the main
// window's title and its status bar, its messages and questions to message boxes, and what it
// asks of the platform (the clipboard, starting a program) to Qt.
#include <atomic>
#include <string>

#include "base/viewer.h"

class QWidget;

namespace kex {
class Selector;
}

namespace kex::ui {

class StatusBar;
class WorkDialog;

class QtViewer : public Viewer {
 public:
  /// `window` is the main window: its title shows the captions, boxes open over it.
  explicit QtViewer(QWidget* window) : window_(window) {}

  /// The session whose caption and pending change the viewer reads, and the bar that shows
  /// progress. Until then captions go to the title alone.
  void Attach(const Selector& session, StatusBar& bar) {
    session_ = &session;
    bar_ = &bar;
  }
  /// The window's parts are going: from now on captions go to the title alone.
  void Detach() {
    session_ = nullptr;
    bar_ = nullptr;
  }
  /// A long operation is over: the bar goes, the about line comes back.
  void EndProgress();

  /// Long work starts on a worker thread: from now on each call is handed to the window's
  /// thread, and the caption and progress show in `dialog` too. Called on the window's thread.
  void BeginWork(WorkDialog& dialog);
  void EndWork();
  /// The player pressed Cancel: the core stops at the next file.
  void RequestCancel() { cancel_ = true; }
  bool CancelRequested() override { return cancel_; }

  void SetCaption(const std::string& caption) override;
  void Progress(std::size_t done, std::size_t total) override;
  void Message(MessageKind kind, const std::string& title, const std::string& text) override;
  void ShowPanel(const std::string& name, bool visible) override;
  bool Confirm(const std::string& title, const std::string& text) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void ClearClipboard() override;
  void StartProcess(const ProcessRequest& request) override;

 private:
  bool Pending() const;
  void FlushDisplay();
  QWidget* Parent() const;
  /// Runs `call` on the window's thread and returns its result; what it throws is thrown here.
  template <typename Call>
  auto OnWindowThread(Call&& call) -> decltype(call());

  QWidget* window_;
  const Selector* session_ = nullptr;
  StatusBar* bar_ = nullptr;
  WorkDialog* dialog_ = nullptr;  // while long work runs off the window's thread
  std::atomic<bool> cancel_{false};
};

}  // namespace kex::ui
