/*
 * Reads List6 from pnames.str and shows a damaged file's warning only when it differs from the
 * previous read's.
 */
#include "gamedata/name_list.h"

#include "gamedata/pnames.h"

namespace kex {

void NameList::Read() const {
  stale_ = false;
  PnamesList list = ReadPnamesList(state_.EAWDir(), state_.globals.SlotCodes);
  list6_ = std::move(list.lines);
  if (!list.warning.empty() && list.warning != warning_)
    state_.viewer.Message(MessageKind::kWarning, kMainCaption, list.warning);
  warning_ = list.warning;
}

}  // namespace kex
