#pragma once
// The frame Frame6 "Alternative FM/DMs:": the slot grid G1 of the loaded set's plane folders,
// its sort and show-all labels, the hover details, the slot picker, the linked-skins list and
// the fuel options. Every event goes to the session's SlotGrid (or fuel panel); the frame then
// redraws from it.
#include <QGroupBox>
#include <vector>

#include "session/selector.h"
#include "ui/settings_tab.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStandardItemModel;

namespace kex::ui {

class ClickableLabel;
class KeyGridView;

class SlotFrame : public QGroupBox {
  Q_OBJECT

 public:
  SlotFrame(Selector& selector, HandlerRunner run, QWidget* parent = nullptr);

  /// Shows the slot grid's and the fuel panel's state.
  void Redraw();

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
  QListWidget* List1;
  ClickableLabel* Label31;
  QCheckBox* Check16;
  std::vector<QRadioButton*> Option1;
  QLabel* Label25;
  QLabel* Label26;
  QLabel* Label27;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildGrid();
  QWidget* BuildPicker();
  QWidget* BuildLinkedSkins();
  QWidget* BuildFuel();
  void RedrawGrid();

  Selector& selector_;
  SlotGrid& grid_;
  HandlerRunner run_;
  QStandardItemModel* model_;
  std::vector<SlotRow> shown_rows_;
  std::vector<std::string> shown_list1_;
};

}  // namespace kex::ui
