#pragma once
// The "Complete Sets" tab: the flight-model sets (Label46 lists the F folders in List10, a click
// on one loads or unloads it) beside the music sets. The sets are the core's FolderGrid's, the
// music its MusicSets; the tab redraws from them.
#include <QWidget>
#include <functional>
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
  /// `may_click` asks, as a click on the folder grid does, before a load that writes over a loaded
  /// folder's files (given the grid row); none lets every click go on.
  CompleteSetsTab(FolderGrid& grid, MusicSets& music, HandlerRunner run,
                  std::function<bool(int)> may_click = {}, QWidget* parent = nullptr);

  /// Shows the F folders and the music sets.
  void Redraw();

 private:
  FolderGrid& grid_;
  HandlerRunner run_;
  std::function<bool(int)> may_click_;
  std::vector<std::string> shown_list10_;
  ClickableLabel* Label46;
  QListWidget* List10;
  MusicFrame* music_frame_;  // List4, Label11
};

}  // namespace kex::ui
