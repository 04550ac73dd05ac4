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
  void Fill() override { Refresh(); }
  void Clear() override { Refresh(); }

  /// Reads List6 from the game's pnames.str, or lists the slot codes when there is none or it
  /// is damaged; a damaged file is told to the viewer once, not at every refresh.
  void Refresh();

  const std::vector<std::string>& List6() const { return list6_; }

 private:
  std::vector<std::string> list6_;
  std::string warning_;
};

}  // namespace kex
