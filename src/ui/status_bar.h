#pragma once
// The bar at the bottom of the main window: the record's summary (Label35), the about line or,
// while a long operation reports, its progress bar, the button that undoes a change cut short,
// Reset All and New KEX Directory. What its buttons do is the main window's.
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace kex::ui {

class CaptionedProgressBar;
class ClickableLabel;

class StatusBar : public QWidget {
  Q_OBJECT

 public:
  /// What the bar's links and buttons ask of the window.
  struct Actions {
    std::function<void()> about;        // AboutLabel: the links and help browser
    std::function<void()> undo;         // UndoPending
    std::function<void()> reset_all;    // Command1
    std::function<void()> new_library;  // Command9
  };

  StatusBar(Actions actions, QWidget* parent = nullptr);

  /// Shows the record's summary and, when `pending_text` is not empty, the undo button with
  /// that text as its tip in the about line's place.
  void Redraw(const std::string& label35, const std::string& pending_text);
  /// A long operation's caption in the bar, with no count yet when the bar was hidden.
  void ShowCaption(const QString& caption);
  /// How far a long operation got.
  void ShowProgress(std::size_t done, std::size_t total);
  /// The operation is over: the bar goes; the about line comes back unless a change is pending.
  void EndProgress(bool pending);
  /// What the last action did, when it said nothing else; empty clears it.
  void ShowDone(const QString& text);
  /// The undo button's caption, which messages about a change cut short name.
  QString UndoCaption() const;

 private:
  void ShowBar();
  void ShowLine();

  Actions actions_;
  QLabel* Label35;
  ClickableLabel* AboutLabel;
  QLabel* DoneLabel;  // in AboutLabel's place until the next action
  bool pending_ = false;
  CaptionedProgressBar* ProgressBar;  // in AboutLabel's place while an operation reports
  QPushButton* UndoPending;           // "Undo the change cut short", shown while one is pending
  QPushButton* Command1;
  QPushButton* Command9;
};

}  // namespace kex::ui
