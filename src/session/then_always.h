#pragma once
// A step that must follow an action whether it succeeded or threw (a record save, a caption put
// back), shared by the session's feature files.

namespace kex {

/// Runs `action`, then `after` whether it succeeded or threw; rethrows what `action` threw.
template <typename Action, typename After>
void ThenAlways(Action&& action, After&& after) {
  try {
    action();
  } catch (...) {
    after();
    throw;
  }
  after();
}

}  // namespace kex
