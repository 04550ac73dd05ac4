#pragma once
// The online planes.dat editor window, Airgrid: one slot's record bytes in G1 and the controls
// that change its type flags, nation and gear flags and year, and Close (Esc closes it too). A view
// over OnlineEditor.
#include <QWidget>
#include <vector>

#include "base/fsio.h"
#include "ui/settings_tab.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QRadioButton;
class QTableWidget;

namespace kex {
class OnlineEditor;
}

namespace kex::ui {

class Airgrid : public QWidget {
  Q_OBJECT

 public:
  Airgrid(OnlineEditor& editor, HandlerRunner run, QWidget* parent = nullptr);

  void Redraw();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildFlags(const char* title, const char* name, const std::vector<const char*>& captions,
                      int first_framed, int last_framed, QGroupBox*& frame,
                      std::vector<QCheckBox*>& boxes, bool type_flags);
  QGroupBox* BuildYears();
  void BuildGrid();

  OnlineEditor& editor_;
  HandlerRunner run_;
  QListWidget* List1;
  QTableWidget* G1;
  std::vector<QCheckBox*> Check1;
  std::vector<QCheckBox*> Check2;
  QGroupBox* F1;
  QGroupBox* F2;
  std::vector<QRadioButton*> yopt;
  QLabel* Label1;
};

}  // namespace kex::ui
