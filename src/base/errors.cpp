/*
 * Builds FileError's message, Cannot <operation> "<path>": <reason>, keeping the parts so a copy
 * can repeat it with more said.
 */
#include "base/errors.h"

namespace kex {

FileError::FileError(std::string operation, std::string path, std::string reason)
    : KexError("Cannot " + operation + " \"" + path + "\": " + reason),
      operation_(std::move(operation)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

FileError::FileError(std::string operation, std::string path, std::error_code code)
    : FileError(std::move(operation), std::move(path), code.message()) {
  code_ = code;
}

// The system's error code carries over; the message is rebuilt with `more` after the reason.
FileError::FileError(const FileError& e, const std::string& more)
    : FileError(e.operation_, e.path_, e.reason_ + more) {
  code_ = e.code_;
}

std::string StoppedHere(const Cancelled& e) {
  return std::string(e.what()) + "\nWhat came after it was not done.";
}

}  // namespace kex
