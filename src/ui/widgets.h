#pragma once
// Small widget kinds the windows need beyond Qt's own: a label and a frame that can be clicked,
// a grid view that reports Enter as the game's key code, a progress bar that says what it
// measures, and the radio-group redraw. Also the one set of helpers every window part builds
// its named, wired controls with.
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kex::ui {

/// Runs one core handler, shows its failure and redraws the window.
using HandlerRunner = std::function<void(const std::function<void()>&)>;

/// Runs `handler` through `run` as one that only shows or reads and never changes the game: it
/// runs also while a change cut short is pending, when the main window refuses the others, and
/// input that arrives while it runs is not dropped.
void RunReadOnly(const HandlerRunner& run, const std::function<void()>& handler);
/// Whether the handler starting now came through RunReadOnly.
bool RunningReadOnly();
/// A runner that runs every handler through `run` as RunReadOnly does.
HandlerRunner ReadOnly(HandlerRunner run);
/// Runs long core work (a load, an unload, a switch, a run) off the window's thread when a
/// window hosts such work, else here and now; rethrows what the work threw. Called from a
/// handler: widgets are read before, and shown again after.
void RunLong(const std::function<void()>& work);
/// The main window `owner` runs long work with `host` from now on.
void SetLongWorkHost(const void* owner, std::function<void(const std::function<void()>&)> host);
/// `owner` goes: long work runs here and now, unless a newer window took it over meanwhile (a
/// new KEX directory opens its window before the old one is gone).
void ClearLongWorkHost(const void* owner);
/// Runs `action` as it is: for a control whose action is the main window's own, which guards
/// its handlers itself.
void RunAsIs(const std::function<void()>& action);

/// `widget` with its control name as objectName: tests and the window find it by that name.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 Q_SIGNALS:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

/// Radio buttons captioned `captions`, named `name`_0, `name`_1, ... (not laid out).
std::vector<QRadioButton*> OptionSet(const char* name, const std::vector<const char*>& captions,
                                     QWidget* parent);
/// Shows the core's `text` in `box` without reporting it as the user's edit; an unchanged text
/// is left alone so the cursor stays.
void ShowText(QLineEdit* box, const std::string& text);

/// A label that looks like a link and reports its click, named `name`.
ClickableLabel* NewLink(const char* name, const QString& caption, QWidget* parent);
/// The same link, whose click runs `click` through `run`.
ClickableLabel* NewLink(const char* name, const QString& caption, QWidget* parent,
                        const HandlerRunner& run, std::function<void()> click);

/// A plain label named `name`.
QLabel* NewLabel(const char* name, const QString& text, QWidget* parent);
/// A push button named `name` whose click runs `click` through `run`.
QPushButton* NewButton(const char* name, const QString& caption, QWidget* parent,
                       const HandlerRunner& run, std::function<void()> click);
/// A check box named `name` whose click runs `click` with its new state through `run`.
QCheckBox* NewCheck(const char* name, const QString& caption, QWidget* parent,
                    const HandlerRunner& run, std::function<void(bool)> click);
/// Radio buttons as OptionSet makes them, whose click on button i runs `click(i)` through `run`
/// (not laid out).
std::vector<QRadioButton*> NewOptions(const char* name, const std::vector<const char*>& captions,
                                      QWidget* parent, const HandlerRunner& run,
                                      std::function<void(int)> click);

/// A frame whose click and double click (on the frame itself, not on a control in it) are
/// events of their own.
class ClickableFrame : public QGroupBox {
  Q_OBJECT

 public:
  using QGroupBox::QGroupBox;

 Q_SIGNALS:
  void clicked();
  void doubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

/// A table view whose Enter key is reported as character 13, as a key press of the grid.
class KeyGridView : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;

 Q_SIGNALS:
  void keyAscii(int key_ascii);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

/// A progress bar whose text is what is going on (a caption of the core, which carries the
/// count), shortened in the middle to the bar's width.
class CaptionedProgressBar : public QProgressBar {
  Q_OBJECT

 public:
  using QProgressBar::QProgressBar;

  void SetCaption(const QString& caption);
  const QString& Caption() const { return caption_; }
  QString text() const override;

 private:
  QString caption_;
};

/// Checks button `index` of a set of option buttons, or none (Qt's exclusive groups cannot
/// show "none" otherwise). Emits no click.
void SetOptions(const std::vector<QRadioButton*>& buttons, std::optional<int> index);

/// Sets a check box without it reporting a click.
void SetChecked(QAbstractButton* box, bool checked);

}  // namespace kex::ui
