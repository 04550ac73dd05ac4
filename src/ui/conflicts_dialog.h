#pragma once
// The "Conflicts" view: the pairs of loaded folders that carry a file of the same name or patch
// the same bytes of eaw.exe, with the one whose copy is in the game (the one loaded later).
#include <QDialog>
#include <vector>

#include "loading/change_plan.h"

namespace kex::ui {

class ConflictsDialog : public QDialog {
  Q_OBJECT

 public:
  /// `conflicts` as LoadedConflicts lists them.
  ConflictsDialog(const std::vector<PlanLine>& conflicts, QWidget* parent = nullptr);
};

}  // namespace kex::ui
