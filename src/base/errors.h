#pragma once
// The core's error types. The UI shows what() in a message box; kexctl prints it and exits 1.
#include <stdexcept>
#include <string>
#include <system_error>

namespace kex {

/// Base of every error the core raises on purpose.
class KexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A file operation failed: carries the path, the operation, the system's reason and, when the
/// system gave one, its error code.
class FileError : public KexError {
 public:
  FileError(std::string operation, std::string path, std::string reason);
  FileError(std::string operation, std::string path, std::error_code code);
  /// The same failure, with `more` said after its reason.
  FileError(const FileError& e, const std::string& more);
  const std::string& operation() const { return operation_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  /// The system's error code; empty when the selector itself found the fault.
  const std::error_code& code() const { return code_; }

 private:
  std::string operation_;
  std::string path_;
  std::string reason_;
  std::error_code code_;
};

/// The player stopped a long change (Cancel in the window) before it was whole. The change is
/// undone as for any other failure.
class Cancelled : public KexError {
 public:
  explicit Cancelled(const std::string& text = "Cancelled.") : KexError(text) {}
};

/// What a run of several changes says when Cancel stopped it at one of them.
std::string StoppedHere(const Cancelled& e);

/// The selector refuses a request (unknown name, a value it does not take, a damaged file it
/// will not use). Nothing has been changed when it is thrown.
class Refused : public KexError {
 public:
  using KexError::KexError;
};

}  // namespace kex
