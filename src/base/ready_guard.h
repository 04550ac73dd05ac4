#pragma once
// The main form's Ready flag gates the handlers that load folders, save the record or write
// eaw.ini; a handler that refills state clears it for its own duration.
namespace kex {

/// Clears `ready` for the life of a scope. Done(value) sets the final value; when the scope is
/// left without Done (an exception) the flag gets its earlier value back.
class ReadyGuard {
 public:
  explicit ReadyGuard(bool& ready) : ready_(ready), was_(ready) { ready_ = false; }
  ~ReadyGuard() {
    if (!done_) ready_ = was_;
  }
  ReadyGuard(const ReadyGuard&) = delete;
  ReadyGuard& operator=(const ReadyGuard&) = delete;
  void Done(bool value) {
    ready_ = value;
    done_ = true;
  }

 private:
  bool& ready_;
  bool was_;
  bool done_ = false;
};

}  // namespace kex
