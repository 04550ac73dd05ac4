#pragma once
// The folder panel LoadFrame on the left of the main window: the kind filter List3, the folder
// grid Unigrid with its hint and the legend of its "!" mark, the Conflicts button, and the
// description of the folder under the pointer with what a click on it would do. Every event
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
class QLayout;
class QPushButton;
class QModelIndex;
class QPlainTextEdit;

namespace kex::ui {

class FolderGridModel;
class KeyGridView;

class FolderPanel : public QGroupBox {
  Q_OBJECT

 public:
  /// `background` gives the picture shown when the pointer leaves the folder lists, if any;
  /// `settings_file` the window's settings file, which keeps whether a load that writes over a
  /// loaded folder asks first (empty: it always asks).
  FolderPanel(FolderGrid& grid, HandlerRunner run,
              std::function<std::optional<fs::path>()> background,
              std::function<fs::path()> settings_file, QWidget* parent = nullptr);

  /// Shows the grid's rows, its current row and its filter.
  void Redraw();
  /// While long work changes the grid off the window's thread the rows show as they were.
  void Freeze(bool frozen);
  /// The plans and marks are worked out again from the game: it changed besides the folder
  /// clicks (a skin, a reset, a run).
  void ForgetPlans();
  /// Whether a click on grid row `row` may go on: a white row whose load writes over a loaded
  /// folder's files or bytes asks first, unless the player chose not to be asked again.
  bool MayClick(int row);

 Q_SIGNALS:
  /// What a click or Enter on the grid did, for the status line.
  void Done(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildGrid();
  QGroupBox* BuildDescription();
  QLayout* BuildLegend();
  void ShowDescription(int grid_row);
  /// What a click on the row would do, under its description.
  void ShowPlan(int grid_row);
  void ShowConflicts();
  /// The pointer left the folder grid for List3 or LoadFrame: the background picture, no text.
  void ResetDescription();
  /// The pointer left the grid, the hint or the description: reset unless it is on one of them.
  void ResetUnlessOverGrid();
  void ShowPicture(const fs::path& path);
  /// Runs a click or Enter on grid row `row` once MayClick let it, then says what it did.
  void RunClick(int row, const std::function<void()>& click);

  FolderGrid& grid_;
  HandlerRunner run_;
  std::function<std::optional<fs::path>()> background_;
  std::function<fs::path()> settings_file_;
  FolderGridModel* model_ = nullptr;
  int described_row_ = 0;
  unsigned plan_generation_ = 0;  // the model's, when the plan shown was worked out
  bool frozen_ = false;
  bool redrawing_ = false;
  std::vector<std::string> shown_list3_;

  QComboBox* List3;
  KeyGridView* Unigrid;
  QLabel* Label22;
  QLabel* Label6;  // the kind of the row described
  QLabel* MyImage;
  QLabel* MyLabel;
  QLabel* PlanLabel;  // what a click on the described row would do
  QLabel* MarkLegend;
  QPushButton* ConflictsButton;
  QPlainTextEdit* Text9;
  QGroupBox* about_;  // "About this folder"
};

}  // namespace kex::ui
