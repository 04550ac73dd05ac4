#pragma once
// The music sets of the game directory: the active set (Label11) and the others (List4), a
// click on one of which makes it the game's music.
#include <QGroupBox>
#include <string>
#include <vector>

#include "extras/music_sets.h"
#include "ui/widgets.h"

class QLabel;
class QListWidget;

namespace kex::ui {

class MusicFrame : public QGroupBox {
  Q_OBJECT

 public:
  MusicFrame(MusicSets& music, HandlerRunner run, QWidget* parent = nullptr);

  /// Shows the sets as the core lists them.
  void Redraw();

 private:
  MusicSets& music_;
  HandlerRunner run_;
  std::vector<std::string> shown_list4_;
  QLabel* Label11;     // the active set
  QListWidget* List4;  // the sets that are not active
};

}  // namespace kex::ui
