// Slot switching, the session side: what a switch of the slot grid changes elsewhere (the fuel
// labels, the editor, the name list, the skin grid's rows), and what the skin grid asks of the
// slot grid (the Check16 filter, the linked-skins list).
#include "session/selector.h"

namespace kex {

void Selector::AfterSwitch(const SwitchDone& done) {
  airgrid_.PlanesDatChanged();
  names_.Refresh();
  if (done.undone) return;
  fuel_.SetSwitched(done.fuel, done.fuel_position);
  SaveFoldersLoaded();
  inisave();
}

void Selector::ShowSkinRows(const std::optional<std::vector<std::string>>& names) {
  names ? skin_grid_.ShowLinkedSkins(*names) : skin_grid_.ShowAllSkins();
}

void Selector::FilterSkinsByCode(const std::optional<std::string>& code) {
  code ? skin_grid_.ShowOnlyCode(*code) : skin_grid_.ShowAllSkins();
}

void Selector::ClearPictureSelection() { skin_grid_.ClearPictureSelection(); }

bool Selector::CompleteSetLoaded() const {
  for (const auto& row : unigrid_.rows())
    if (row.loaded && FirstChar(row.name) == 'C') return true;
  return false;
}

void Selector::SkinsChanged() { SaveFoldersLoaded(); }

void Selector::SkinHovered(const std::string& code) { slot_grid_.SkinHovered(code); }

bool Selector::AddingLinkedSkins() { return slot_grid_.AddingLinkedSkins(); }

void Selector::AddLinkedSkin(const std::string& name) { slot_grid_.AddLinkedSkin(name); }

void Selector::ClearLinkedSkins() { slot_grid_.ClearLinkedSkins(); }

}  // namespace kex
