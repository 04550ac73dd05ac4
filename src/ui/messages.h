#pragma once
// The one way the windows tell the user something, and the guard around every handler: a
// failing core operation is shown in a message box and the program goes on.
#include <QString>
#include <functional>

#include "base/viewer.h"

class QWidget;

namespace kex::ui {

/// Where messages go instead of a message box (tests); an empty sink restores the box.
using MessageSink = std::function<void(MessageKind, const QString& title, const QString& text)>;
void SetMessageSink(MessageSink sink);

/// Shows a message box (or hands the message to the sink).
void ShowMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text);

/// Where OK/Cancel questions go instead of a message box (tests): the sink gives the answer; an
/// empty sink restores the box.
using ConfirmSink = std::function<bool(const QString& title, const QString& text)>;
void SetConfirmSink(ConfirmSink sink);

/// Asks an OK/Cancel question (or the sink): true for OK.
bool AskOkCancel(QWidget* parent, const QString& title, const QString& text);

/// Asks a question whose two answers are the buttons `yes` and `no` (or the confirm sink, whose
/// OK is `yes`): true for `yes`. Escape and the close button answer `no`.
bool AskTwoWays(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                const QString& no);

/// Asks a Yes/No question with a check box captioned `check` under it (or the confirm sink, whose
/// OK is Yes; the box is then left unticked): true for Yes. `checked` gets the box's state.
/// No is the default; Escape and the close button answer No.
bool AskYesNoWithCheck(QWidget* parent, const QString& title, const QString& text,
                       const QString& check, bool& checked);

/// Runs one handler of the core under a BusyGuard: input that arrives meanwhile is dropped,
/// unless the handler came through RunReadOnly. A KexError (or any other exception) is then
/// shown with its text. Returns whether the handler completed.
bool RunHandler(QWidget* parent, const std::function<void()>& handler);

}  // namespace kex::ui
