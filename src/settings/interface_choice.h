#pragma once
// Option10: the basic or the experts' interface (which panels the main window shows), kept as
// the record's "EI" line.
#include "base/session_part.h"

namespace kex {

class InterfaceChoice : public SessionPart {
 public:
  explicit InterfaceChoice(SessionState& state) : SessionPart(state) {}

  void SaveTo(LoadedRecord& record) override { record.ei = experts_; }
  void RestoreFrom(const RestoredRecord& record) override { experts_ = record.ei; }

  bool Experts() const { return experts_; }
  void SetExperts(bool experts) { experts_ = experts; }

 private:
  bool experts_ = false;
};

}  // namespace kex
