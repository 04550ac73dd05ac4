#pragma once
// The slot grid of the alternative aircraft (frame Frame6): which loaded "F" set's plane folders
// it lists, and whether the frame is shown.
#include "base/session_part.h"

namespace kex {

class SlotGrid : public SessionPart {
 public:
  explicit SlotGrid(SessionState& state) : SessionPart(state) {}

  /// "Reset All": no set is listed and the frame is hidden.
  void Clear() override;

  /// GridSet: the grid lists the plane folders of the set `folder`.
  void GridSet(const fs::path& folder) { set_folder_ = folder; }
  /// SeeFrames: shows or hides Frame6.
  void SeeFrames(bool visible);
  /// The set's plane folders are no longer listed.
  void ClearGrid() { set_folder_.clear(); }

  const fs::path& SetFolder() const { return set_folder_; }
  bool Frame6Visible() const { return frame6_visible_; }

 private:
  fs::path set_folder_;
  bool frame6_visible_ = false;
};

}  // namespace kex
