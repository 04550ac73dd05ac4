#pragma once
// Long work of the core (a load, an unload, Reset All, a run, a switch) runs on a worker thread
// while the window's event loop goes on: the window repaints, and a progress dialog shows the
// caption (which carries the file count) and Cancel. The core reaches the window only through
// its Viewer; the QtViewer hands each of its calls to the window's thread.
#include <QDialog>
#include <cstddef>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kex::ui {

class QtViewer;

/// The dialog of one piece of long work. It shows itself only when the work lasts long enough
/// to be seen; Cancel asks the core to stop at the next file.
class WorkDialog : public QDialog {
  Q_OBJECT

 public:
  WorkDialog(QWidget* window, std::function<void()> cancel);
  void ShowCaption(const QString& caption);
  void ShowProgress(std::size_t done, std::size_t total);

 protected:
  void reject() override;  // Esc and the close button cancel as the button does

 private:
  std::function<void()> cancel_;
  QLabel* caption_;
  QProgressBar* bar_;
  QPushButton* cancel_button_;
};

/// Runs `work` on a worker thread and returns when it has ended, rethrowing what it threw. The
/// viewer's calls meanwhile reach `window` on its own thread and the dialog shows the progress.
/// Called on the window's thread.
void RunOffThread(QWidget* window, QtViewer& viewer, const std::function<void()>& work);

}  // namespace kex::ui
