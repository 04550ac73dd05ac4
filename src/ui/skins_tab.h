#pragma once
// The skins tab: the skin grid SK1 with its labels, Check5, the picture frame Frame5 with the
// description, the rename controls and the skin sets (List8). Every event goes to the core's
// SkinGrid; the tab then redraws from it.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "slots/skin_grid.h"
#include "ui/widgets.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kex::ui {

class ClickableLabel;

class SkinsTab : public QWidget {
  Q_OBJECT

 public:
  /// `run` runs one core handler, shows its failure and redraws the window.
  /// `show_all` is "Show all skins", which also shows every row of the slot grid.
  SkinsTab(SkinGrid& grid, HandlerRunner run, std::function<void()> show_all,
           QWidget* parent = nullptr);

  /// Shows the grid's state.
  void Redraw();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildGridSide();
  /// SK1 and its handlers.
  QTableWidget* BuildSkinTable(QWidget* parent);
  QWidget* BuildDetails();
  void RedrawGrid();
  void RedrawDetails();

  SkinGrid& grid_;
  HandlerRunner run_;
  std::function<void()> show_all_;
  std::vector<SkinRow> shown_rows_;  // what SK1 holds now, so a redraw keeps its scroll position
  std::vector<std::string> shown_list8_;
  std::string shown_picture_;

  QTableWidget* SK1;
  ClickableLabel* Label33;
  ClickableLabel* Label52;
  QLabel* Label7;
  ClickableLabel* Label39;
  QCheckBox* Check5;
  QGroupBox* Frame5;
  ClickableLabel* Image2;
  QLabel* Label4;
  QPlainTextEdit* Text10;
  ClickableLabel* Label30;
  QLineEdit* Text3;
  QPushButton* Command12;
  ClickableLabel* skinname;
  QLabel* skinlab1;
  QLabel* Label49;
  QLabel* Label48;
  QListWidget* List8;
  ClickableLabel* Label45;
};

}  // namespace kex::ui
