#pragma once
// The aircraft name list of the main window (List6), read from the game's pnames.str.
#include <string>
#include <vector>

#include "base/session_part.h"

namespace kex {

class NameList : public SessionPart {
 public:
  explicit NameList(SessionState& state) : SessionPart(state) {}

  /// Start-up and "Reset All": the list is read again.
  void Fill() override { Read(); }
  void Clear() override { Read(); }

  /// pnames.str may have changed: List6 is read again when it is next asked for (a session
  /// refreshes it after every change, and most never look at it in between).
  void Refresh() { stale_ = true; }

  /// List6 from the game's pnames.str, or the slot codes when there is none or it is damaged;
  /// a damaged file is told to the viewer once, not at every read.
  const std::vector<std::string>& List6() const {
    if (stale_) Read();
    return list6_;
  }

 private:
  void Read() const;

  mutable std::vector<std::string> list6_;
  mutable std::string warning_;
  mutable bool stale_ = true;
};

}  // namespace kex
