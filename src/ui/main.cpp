// kexselector: the windowed selector. Started from the game's directory.
#include <QApplication>
#include <QDir>
#include <exception>
#include <memory>

#include "base/instance_lock.h"
#include "session/selector.h"
#include "ui/browser.h"
#include "ui/form2.h"
#include "ui/messages.h"
#include "ui/text_codec.h"

int main(int argc, char** argv) {
  // Before the QApplication: the web engine reads these when it starts (the sandbox is left
  // off only when running as root).
  kex::ui::PrepareWebEngine();
  QApplication app(argc, argv);
  // No display name: Qt would append it to every window's title, and the titles are the
  // selector's own.
  QApplication::setApplicationName(QStringLiteral("kexselector"));

  // One copy per user, taken before anything is read or written.
  std::unique_ptr<kex::InstanceLock> lock;
  try {
    lock = kex::InstanceLock::TryAcquire();
  } catch (const std::exception& e) {
    kex::ui::ShowMessage(nullptr, kex::MessageKind::kError, kex::ui::ToQt(kex::kMainCaption),
                         kex::ui::ToQt(e.what()));
    return 1;
  }
  if (!lock) {
    kex::ui::ShowMessage(nullptr, kex::MessageKind::kWarning, kex::ui::ToQt(kex::kDuplicateTitle),
                         kex::ui::ToQt(kex::kDuplicateText));
    return 3;
  }

  kex::ui::Form2 locator;
  if (!locator.Form_Load(QDir::currentPath()) || !locator.Command1_Click()) locator.show();
  return QApplication::exec();
}
