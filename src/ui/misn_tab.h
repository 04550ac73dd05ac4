#pragma once
// The "MISN" tab: the MISN file maker (Frame7). The AI aircraft of four roles are picked from
// the game's aircraft names (List6), and written into the game's mission-data files. Every
// event goes to the core's MisnMaker; "Do the Gups", which loads a GUP combination, to the
// action the window gives. The tab then redraws.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "online/misn_maker.h"
#include "ui/widgets.h"

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kex::ui {

class MisnTab : public QWidget {
  Q_OBJECT

 public:
  /// The game's aircraft names, as List6 shows them (pnames.str, read when next asked for).
  using Names = std::function<const std::vector<std::string>&()>;

  /// `do_gups` is "Do the Gups": Text5 from Text6, then the GUP combination.
  MisnTab(MisnMaker& misn, Names names, std::function<void()> do_gups, HandlerRunner run,
          QWidget* parent = nullptr);

  /// Shows the maker's state and the names.
  void Redraw();

 Q_SIGNALS:
  /// What an action did, for the status line.
  void Done(const QString& text);

 private:
  void BuildRoles(QBoxLayout* frame);
  void BuildCodes(QBoxLayout* frame);
  void BuildFiles(QBoxLayout* frame);
  QGroupBox* BuildNames();
  void RedrawButtons();

  MisnMaker& misn_;
  Names names_;
  std::function<void()> do_gups_;
  HandlerRunner run_;
  std::vector<std::string> shown_list6_;

  QGroupBox* Frame7;
  std::vector<QRadioButton*> Option3;
  std::vector<QLabel*> Label28;
  QLabel* Label34;
  QLineEdit* Text4;
  QLineEdit* Text7;
  QPushButton* Command20;
  QLineEdit* Text6;
  QPushButton* Command21;
  QPushButton* Command17;
  QPushButton* Command18;
  QPushButton* delmsn;
  QListWidget* List6;
};

}  // namespace kex::ui
