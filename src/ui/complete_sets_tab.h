#pragma once
// The "Complete Sets" tab: the flight-model sets (Label46 lists the F folders in List10, a click
// on one loads or unloads it) beside the music sets. The sets are the core's FolderGrid's, the
// music its MusicSets; the tab redraws from them.
#include <QWidget>
#include <string>
#include <vector>

#include "extras/music_sets.h"
#include "loading/folder_grid.h"
#include "ui/widgets.h"

class QListWidget;

namespace kex::ui {

class MusicFrame;

class CompleteSetsTab : public QWidget {
  Q_OBJECT

 public:
  CompleteSetsTab(FolderGrid& grid, MusicSets& music, HandlerRunner run, QWidget* parent = nullptr);

  /// Shows the F folders and the music sets.
  void Redraw();

 private:
  FolderGrid& grid_;
  HandlerRunner run_;
  std::vector<std::string> shown_list10_;
  ClickableLabel* Label46;
  QListWidget* List10;
  MusicFrame* music_frame_;  // List4, Label11
};

}  // namespace kex::ui
