#pragma once
// The keyboard in the main window, as in the desktop programs players know: Tab goes from
// control to control (a grid or a text box is one stop, never a trap), Ctrl+Tab and
// Ctrl+Shift+Tab turn the tabs, and every button and tab has an Alt shortcut.
#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;

namespace kex::ui {

/// Sets up the keyboard of `window` once its controls are built; `tabs` is its tab control.
void SetUpKeyboard(QWidget* window, QTabWidget* tabs);

/// `captions` with an Alt shortcut each ("&Reset All"): a word's first letter before the others,
/// then the letters `spare` holds least; none taken twice, none of `taken` (lower case). Letters
/// move between captions where that gives one more caption a shortcut. A caption that has one
/// already keeps it; one with no free letter gets none. `taken` gains the letters chosen.
QStringList WithMnemonics(const QStringList& captions, QString& taken, const QString& spare = {});

}  // namespace kex::ui
