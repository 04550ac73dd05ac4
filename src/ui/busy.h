#pragma once
// While a handler that changes the game runs, the windows take no new action. Qt holds user input
// back during the repaints of a long operation and would deliver it afterwards, so a second click
// on a row would unload the folder that was just loaded: input that arrives during a handler is
// dropped instead, and closing a window waits until the operation is over.

namespace kex::ui {

/// Marks the program busy for its lifetime; guards nest, the outermost one counts. When the
/// outermost guard ends, input held back meanwhile is taken and dropped.
class BusyGuard {
 public:
  BusyGuard();
  ~BusyGuard();
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

  /// True while a guard lives.
  static bool Active();
  /// The running operation is a long one (it reports progress): the pointer shows work until
  /// the outermost guard ends. Does nothing when no guard lives.
  static void ShowWorking();
  /// Whether the pointer shows work now.
  static bool Working();
};

/// Shows the normal pointer over a window that needs the user (a message box) during a long
/// operation, and the wait pointer again afterwards.
class NormalPointer {
 public:
  NormalPointer();
  ~NormalPointer();
  NormalPointer(const NormalPointer&) = delete;
  NormalPointer& operator=(const NormalPointer&) = delete;

 private:
  bool pushed_;
};

}  // namespace kex::ui
