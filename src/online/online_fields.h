#pragma once
// The fields of the Magic Number panel that the record keeps and "Reset All" puts back.
#include <string>

#include "base/session_part.h"

namespace kex {

class OnlineFields : public SessionPart {
 public:
  explicit OnlineFields(SessionState& state) : SessionPart(state) {}

  /// The record's world line is the code box.
  void SaveTo(LoadedRecord& record) override { record.world_text = Text8; }
  void RestoreFrom(const RestoredRecord& record) override {
    if (!record.world_line.empty()) Text8 = record.world_line;
  }
  void Clear() override;

  std::string Text4 = "00000000";
  std::string Text5 = "0000";
  std::string Text8;  // the code box
  bool Command23_enabled = false;
};

}  // namespace kex
