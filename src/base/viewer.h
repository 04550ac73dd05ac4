#pragma once
// What the core tells whoever shows it: the UI implements this with Qt, kexctl prints to
// standard error, tests record the calls.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "base/errors.h"

namespace kex {

enum class MessageKind { kInfo, kWarning, kError };

/// A program to start: no shell comes between, each argument reaches it as it stands.
struct ProcessRequest {
  std::string program;
  std::vector<std::string> arguments;
  std::string working_dir;
  bool operator==(const ProcessRequest& o) const {
    return program == o.program && arguments == o.arguments && working_dir == o.working_dir;
  }
};

/// The request that starts `program` on this system: a program ending in ".exe" is started
/// directly on Windows and through the launcher elsewhere ($KEXSEL_LAUNCHER, default "wine").
ProcessRequest LaunchRequest(const std::string& program, std::vector<std::string> arguments,
                             const std::string& working_dir);

class Viewer {
 public:
  virtual ~Viewer() = default;
  /// The main window's caption (progress of long operations is shown there).
  virtual void SetCaption(const std::string& caption) = 0;
  /// Progress of a long operation: `done` of `total` steps (total 0 = finished).
  virtual void Progress(std::size_t done, std::size_t total) = 0;
  /// A message the user must see.
  virtual void Message(MessageKind kind, const std::string& title, const std::string& text) = 0;
  /// A panel (named by its control name) is to be shown or hidden.
  virtual void ShowPanel(const std::string& name, bool visible) = 0;
  /// An OK/Cancel question: true for OK.
  virtual bool Confirm(const std::string& title, const std::string& text) = 0;

  /// The clipboard: its plain text ("" when it holds none), new text, nothing.
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void ClearClipboard() = 0;
  /// Starts a program and does not wait for it. Throws FileError naming the program when it
  /// cannot be started (missing program or launcher).
  virtual void StartProcess(const ProcessRequest& request) = 0;
  /// True once the player asked to stop the long change under way (the window's Cancel): the
  /// core then stops at the next file and the change is undone. Asked from the thread doing the
  /// work; nobody asks by default.
  virtual bool CancelRequested() { return false; }
};

/// Passes progress and captions on at most every `interval`, so that reporting thousands of
/// small files costs next to nothing. The last step is always reported.
class ThrottledProgress {
 public:
  ThrottledProgress(Viewer& viewer, std::size_t total,
                    std::chrono::milliseconds interval = std::chrono::milliseconds(40));
  /// Step `done` reached; `caption` is built only when it is shown.
  /// Throws Cancelled when the player asked to stop.
  template <typename CaptionFn>
  void Step(std::size_t done, CaptionFn&& caption) {
    if (viewer_.CancelRequested()) throw Cancelled();
    if (!Due(done)) return;
    viewer_.SetCaption(caption());
    viewer_.Progress(done, total_);
  }
  void Finish();

 private:
  bool Due(std::size_t done);
  Viewer& viewer_;
  std::size_t total_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_{};
  bool first_ = true;
};

}  // namespace kex
