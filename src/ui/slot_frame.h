#pragma once
// The frame Frame6 "Alternative FM/DMs:": the slot grid G1 of the loaded set's plane folders,
// its sort and show-all labels, the hover details, the slot picker, the linked-skins list with
// the P folder it is saved to, and the fuel options. Every event goes to the core's SlotGrid (a
// fuel choice to the callback the window gives); the frame then redraws from it and the FuelPanel.
#include <QGroupBox>
#include <functional>
#include <string>
#include <vector>

#include "slots/fuel.h"
#include "slots/slot_grid.h"
#include "ui/widgets.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;

namespace kex::ui {

class ClickableLabel;
class KeyGridView;

class SlotFrame : public QGroupBox {
  Q_OBJECT

 public:
  /// `choose_fuel` is Option1: a fuel percentage for the slot switched last.
  SlotFrame(SlotGrid& grid, const FuelPanel& fuel, std::function<void(int)> choose_fuel,
            HandlerRunner run, QWidget* parent = nullptr);

  /// Shows the slot grid's and the fuel panel's state.
  void Redraw();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildGrid();
  void ConnectGrid();
  QWidget* BuildPicker();
  QWidget* BuildLinkedSkins();
  QWidget* BuildFuel();
  void RedrawGrid();
  void RedrawLinkedSkins();

  SlotGrid& grid_;
  const FuelPanel& fuel_;
  std::function<void(int)> choose_fuel_;
  HandlerRunner run_;
  QStandardItemModel* model_;
  std::vector<SlotRow> shown_rows_;
  std::vector<std::string> shown_list1_;

  KeyGridView* G1;
  ClickableLabel* Label50;
  ClickableLabel* Label47;
  QLabel* Label23;
  QLabel* Label43;
  QLabel* G1RowLabel;
  QLabel* Label29;
  QLabel* Label24;
  QLabel* Label11;
  QPlainTextEdit* Text10;
  QListWidget* List7;
  QLabel* Label32;
  std::vector<QRadioButton*> Option11;
  QGroupBox* Frame7;  // "Linked skins"
  std::vector<QRadioButton*> Option6;
  QLabel* LinkedFolder;  // which P folder's skins.txt List1 is
  QListWidget* List1;
  QPushButton* Label31;  // "Save for the selected P folder"
  QLabel* LinkedNote;    // "Saved to ...", or how to fill the list
  QCheckBox* Check16;
  std::vector<QRadioButton*> Option1;
  QLabel* Label25;
  QLabel* Label26;
  QLabel* Label27;
};

}  // namespace kex::ui
