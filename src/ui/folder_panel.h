#pragma once
// The folder panel LoadFrame on the left of the main window: the kind filter List3, the folder
// grid Unigrid with its hint, and the description of the folder under the pointer. Every event
// goes to the core's FolderGrid; the panel then redraws from it.
#include <QGroupBox>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/fsio.h"
#include "loading/folder_grid.h"
#include "ui/widgets.h"

class QComboBox;
class QLabel;
class QModelIndex;
class QPlainTextEdit;

namespace kex::ui {

class FolderGridModel;
class KeyGridView;

class FolderPanel : public QGroupBox {
  Q_OBJECT

 public:
  /// `background` gives the picture shown when the pointer leaves the folder lists, if any.
  FolderPanel(FolderGrid& grid, HandlerRunner run,
              std::function<std::optional<fs::path>()> background, QWidget* parent = nullptr);

  /// Shows the grid's rows, its current row and its filter.
  void Redraw();
  /// While long work changes the grid off the window's thread the rows show as they were.
  void Freeze(bool frozen);

 Q_SIGNALS:
  /// What a click or Enter on the grid did, for the status line.
  void Done(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildGrid();
  QGroupBox* BuildDescription();
  void ShowDescription(int grid_row);
  /// The pointer left the folder grid for List3 or LoadFrame: the background picture, no text.
  void ResetDescription();
  /// The pointer left the grid, the hint or the description: reset unless it is on one of them.
  void ResetUnlessOverGrid();
  void ShowPicture(const fs::path& path);
  /// Runs a click or Enter on the grid, then says what it did.
  void RunClick(const std::function<void()>& click);

  FolderGrid& grid_;
  HandlerRunner run_;
  std::function<std::optional<fs::path>()> background_;
  FolderGridModel* model_ = nullptr;
  int described_row_ = 0;
  bool redrawing_ = false;
  std::vector<std::string> shown_list3_;

  QComboBox* List3;
  KeyGridView* Unigrid;
  QLabel* Label22;
  QLabel* Label6;  // the kind of the row described
  QLabel* MyImage;
  QLabel* MyLabel;
  QPlainTextEdit* Text9;
  QGroupBox* about_;  // "About this folder"
};

}  // namespace kex::ui
