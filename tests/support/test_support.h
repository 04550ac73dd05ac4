#pragma once
// Shared helpers for the tests: temporary folders, byte files, a recording viewer and a forced
// file-system fault.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/fsio.h"
#include "base/session_part.h"
#include "base/viewer.h"
#include "support/test_system.h"

namespace kex::test {

/// A fresh folder under the temporary directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

/// Writes `data` to `path`, creating its parent folders.
void WriteBytes(const fs::path& path, const std::string& data);
/// The content of a file ("" when it is missing).
std::string ReadBytes(const fs::path& path);
/// One .LDR record writing `data` from offset `start` on.
std::string LdrRecord(unsigned start, const std::string& data);
/// `count` bytes of a repeating, position-dependent pattern: easy to tell apart.
std::string PatternBytes(std::size_t count, unsigned seed = 1);

/// Records what the core tells its viewer.
class RecordingViewer : public Viewer {
 public:
  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  void Progress(std::size_t done, std::size_t total) override {
    progress.emplace_back(done, total);
  }
  void Message(MessageKind kind, const std::string& title, const std::string& text) override {
    messages.push_back({kind, title, text});
  }
  void ShowPanel(const std::string& name, bool visible) override {
    panels.emplace_back(name, visible);
  }
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void ClearClipboard() override { clipboard.clear(); }
  void StartProcess(const ProcessRequest& request) override {
    if (!start_failure.empty()) throw FileError("start", request.program, start_failure);
    started.push_back(request);
  }
  bool Confirm(const std::string& title, const std::string& text) override {
    questions.push_back({MessageKind::kInfo, title, text});
    return answer;
  }
  bool CancelRequested() override { return cancel_asks++ >= cancel_after; }
  std::string clipboard;
  bool answer = true;  // what Confirm answers
  // The player presses Cancel once the core has asked this many times.
  std::size_t cancel_after = static_cast<std::size_t>(-1);
  std::size_t cancel_asks = 0;
  std::vector<ProcessRequest> started;
  std::string start_failure;  // the system's reason a start fails with, "" for none
  struct Msg {
    MessageKind kind;
    std::string title, text;
  };
  std::vector<std::string> captions;
  std::vector<std::pair<std::size_t, std::size_t>> progress;
  std::vector<Msg> messages;
  std::vector<Msg> questions;
  std::vector<std::pair<std::string, bool>> panels;
};

/// A session's shared state on two directories, shown through a recording viewer; Ready.
struct TestState {
  TestState(const fs::path& eaw, const fs::path& kex) : state(viewer) {
    state.globals.EAWDir = eaw;
    state.globals.KEXDir = kex;
    FillSlotCodes(state.globals.SlotCodes);
    state.ready = true;
  }
  RecordingViewer viewer;
  SessionState state;
};

/// While alive, file operation `op` on a path whose file name equals `name` (empty: any) fails
/// with `error`: every such call, or only the `nth` one (1-based) when `nth` is given.
class ScopedFault {
 public:
  ScopedFault(FsOp op, std::string name, std::errc error, int nth = 0);
  ~ScopedFault();
  ScopedFault(const ScopedFault&) = delete;
  ScopedFault& operator=(const ScopedFault&) = delete;
  /// How many calls of `op` on `name` were seen so far.
  int calls() const { return *calls_; }

 private:
  std::shared_ptr<int> calls_ = std::make_shared<int>(0);
};

/// While alive, the `nth` file operation of any kind (1-based, counted from its start) fails
/// with `error`.
class FailNth {
 public:
  FailNth(int nth, std::errc error);
  ~FailNth();
  FailNth(const FailNth&) = delete;
  FailNth& operator=(const FailNth&) = delete;
  /// True once the failing operation was reached.
  bool hit() const { return *calls_ >= nth_; }

 private:
  int nth_;
  std::shared_ptr<int> calls_ = std::make_shared<int>(0);
};

/// While alive, the disk is full: every write, copy and sync fails with "no space left on
/// device" (a copy after it began, leaving part of the file); reading, deleting and renaming
/// go on working.
class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};

/// Runs `action` and checks that it throws `E` whose text holds `phrase` (and every further
/// phrase given); returns the text so a test can check more.
template <typename E, typename Action>
std::string ThrowsWith(Action&& action, std::initializer_list<std::string_view> phrases) {
  try {
    action();
  } catch (const E& e) {
    std::string text = e.what();
    for (std::string_view phrase : phrases)
      EXPECT_NE(text.find(phrase), std::string::npos)
          << "the error does not say \"" << phrase << "\": " << text;
    return text;
  } catch (const std::exception& e) {
    ADD_FAILURE() << "threw another error type: " << e.what();
    return e.what();
  }
  ADD_FAILURE() << "nothing was thrown";
  return "";
}

}  // namespace kex::test
