#pragma once
// What the session lends its parts, and what it asks of each of them.
//
// Parts borrow session state one way only: each holds a reference to the one SessionState the
// session owns (directories, slot codes, the Ready flag, the viewer, the main caption). A part
// that must ask another area for something does so through a small hook interface that the
// session implements; it never reaches into the session or another part.
#include <string>

#include "base/globals.h"
#include "base/records.h"
#include "base/viewer.h"

namespace kex {

inline constexpr const char* kMainCaption = "KEX Selector";

/// The state every part of one session shares. It outlives every part.
struct SessionState {
  explicit SessionState(Viewer& v) : viewer(v) {}
  SessionState(const SessionState&) = delete;
  SessionState& operator=(const SessionState&) = delete;

  Globals globals;
  bool ready = false;  // the main form's Ready: handlers that change the game wait for it
  Viewer& viewer;
  std::string caption = kMainCaption;  // put back after a long operation's progress captions

  const fs::path& EAWDir() const { return globals.EAWDir; }
  const fs::path& KEXDir() const { return globals.KEXDir; }
};

/// One part of the session (a panel's state and its handlers). The session tells every part,
/// in the order of its list: fill yourself at start-up, add your items to the record, restore
/// yourself from the record, clear yourself on "Reset All". A part cannot be copied: its state
/// and its borrowed references belong to one session.
class SessionPart {
 public:
  explicit SessionPart(SessionState& state) : state_(state) {}
  virtual ~SessionPart() = default;
  SessionPart(const SessionPart&) = delete;
  SessionPart& operator=(const SessionPart&) = delete;

  /// Start-up, after the directories are prepared. Problems that do not stop the start-up are
  /// told to the viewer; a FileError stops it.
  virtual void Fill() {}
  /// Adds this part's items to the record FoldersLoaded.txt is written from.
  virtual void SaveTo(LoadedRecord&) {}
  /// Start-up, after every part is filled: takes this part's items from the record.
  virtual void RestoreFrom(const RestoredRecord&) {}
  /// "Reset All", after the game directory was cleaned. Throws KexError; the session goes on
  /// with the other parts and reports every failure.
  virtual void Clear() {}

 protected:
  SessionState& state_;
};

}  // namespace kex
