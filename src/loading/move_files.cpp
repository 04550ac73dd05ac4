#include "loading/move_files.h"

#include <optional>

#include "base/names.h"
#include "loading/ldr_patch.h"

namespace kex {
namespace {

bool IsLdr(const std::string& name) { return EndsWithCi(name, ".LDR"); }

fs::path GameExe(const fs::path& eaw_dir) { return ResolveCi(eaw_dir, "eaw.exe"); }

std::string ListForUser(const std::vector<std::string>& names) {
  std::string text;
  std::size_t shown = 0;
  for (const auto& n : names) {
    if (shown == 20) {
      text += ", and " + std::to_string(names.size() - shown) + " more";
      break;
    }
    text += (shown++ ? ", " : "") + n;
  }
  return text;
}

// Every patch of the folder is read and checked against eaw.exe (and, to take it out, against
// the reference program) before the first file moves.
void CheckPatches(const fs::path& folder, const std::vector<std::string>& files,
                  const fs::path& exe, const fs::path* reference) {
  for (const auto& name : files) {
    if (!IsLdr(name)) continue;
    if (reference && !IsFile(*reference)) throw MissingReference(name, *reference);
    if (!IsFile(exe))
      throw FileError("apply patches to", exe.string(), "the game program is missing");
    auto records = ParseLdr(ReadFile(folder / name), name);
    if (reference) CheckLdrFits(records, FileSize(*reference), name, "the reference eaw.exe");
    CheckLdrFits(records, FileSize(exe), name, "eaw.exe");
  }
}

}  // namespace

Route RouteFile(const std::string& name, bool m_flag) {
  std::string upper = Upper(name);
  auto ends = [&](const char* ext) { return EndsWithCi(upper, ext); };
  if (ends(".LDR")) return Route::kPatch;
  if (upper == "LOADOUTOFFSETS" || upper.compare(0, 3, "ECA") == 0 || upper == "MYPIC" ||
      upper == "CONTENTS.TXT" || ends(".JPG") || ends(".PCX") || ends(".BMP") || ends(".GIF") ||
      ends(".BAT") || ends(".TAB"))
    return Route::kStay;
  Route route = Route::kTop;
  if (ends(".MSN") || ends(".SVE")) route = Route::kSavedata;
  if (m_flag) route = Route::kSavedata;
  if (ends(".BGM")) route = Route::kMusic;
  return route;
}

LoadStopped::LoadStopped(const std::string& what, std::vector<std::string> copied)
    : KexError(copied.empty() ? what
                              : what + "\nThe load stopped. Already copied into the game: " +
                                    ListForUser(copied) +
                                    ".\nUnload the folder or use Reset All to take them out."),
      copied_(std::move(copied)) {}

bool IsGameDir(const fs::path& folder, const fs::path& eaw_dir) {
  return SameDirectory(folder, eaw_dir);
}

std::vector<std::string> MoveIn(const SessionState& ctx, const fs::path& folder, bool m_flag) {
  std::vector<std::string> copied;
  if (IsGameDir(folder, ctx.EAWDir())) return copied;
  auto files = ListFiles(folder);
  fs::path exe = GameExe(ctx.EAWDir());
  CheckPatches(folder, files, exe, nullptr);

  DirIndex top(ctx.EAWDir());
  DirIndex savedata(top.Resolve("Savedata"));
  DirIndex music(top.Resolve("Music"));
  ThrottledProgress progress(ctx.viewer, files.size());
  std::size_t done = 0;
  for (const auto& name : files) {
    ++done;
    Route route = RouteFile(name, m_flag);
    if (route == Route::kStay) continue;
    fs::path source = folder / name;
    try {
      if (route == Route::kPatch) {
        ApplyLdr(exe, source);
        copied.push_back(name + " (patch applied to eaw.exe)");
        continue;
      }
      DirIndex& target_dir = route == Route::kSavedata ? savedata
                             : route == Route::kMusic  ? music
                                                       : top;
      fs::path target = target_dir.Resolve(name);
      CopyFileOver(source, target);  // also clears read-only on both sides
      target_dir.Add(target.filename().string());
      copied.push_back(name);
    } catch (const KexError& e) {
      ctx.viewer.SetCaption(ctx.caption);
      throw LoadStopped(e.what(), std::move(copied));
    }
    progress.Step(done, [&] { return "Please wait- copying: :" + name; });
  }
  progress.Finish();
  ctx.viewer.SetCaption(ctx.caption);
  return copied;
}

void CarrySavedGames(const fs::path& eaw_dir, const fs::path& folder) {
  fs::path savedata = ResolveCi(eaw_dir, "Savedata");
  if (!IsFolder(savedata)) return;
  PatternList sve("*.sve");
  for (const auto& name : ListFiles(savedata)) {
    if (!sve.Matches(name)) continue;
    CopyFileOver(savedata / name, folder / name);
    RemoveFile(savedata / name);
  }
}

void MoveOut(const SessionState& ctx, const fs::path& folder) {
  if (IsGameDir(folder, ctx.EAWDir())) return;
  auto files = ListFiles(folder);
  fs::path reference = ResolveCi(ctx.KEXDir(), "eaw.exe");
  fs::path exe = GameExe(ctx.EAWDir());
  // Nothing may change when a patch cannot be taken out.
  CheckPatches(folder, files, exe, &reference);
  std::string folder_name = folder.filename().string();
  if (folder_name.rfind("Q ", 0) == 0 || folder_name.rfind("Q-", 0) == 0)
    CarrySavedGames(ctx.EAWDir(), folder);

  fs::path top = ctx.EAWDir();
  fs::path savedata = ResolveCi(ctx.EAWDir(), "Savedata");
  fs::path music = ResolveCi(ctx.EAWDir(), "Music");
  std::optional<DirIndex> top_index, savedata_index, music_index;
  ThrottledProgress progress(ctx.viewer, files.size());
  std::size_t done = 0;
  for (const auto& name : files) {
    ++done;
    if (IsLdr(name)) {
      RevertLdr(exe, reference, folder / name);
      continue;
    }
    bool deleted = EndsWithCi(name, ".MSN")   ? RemoveFileCi(savedata, name, savedata_index)
                   : EndsWithCi(name, ".BGM") ? RemoveFileCi(music, name, music_index)
                                              : RemoveFileCi(top, name, top_index);
    if (deleted) progress.Step(done, [&] { return "Deleting " + name; });
  }
  progress.Finish();
  ctx.viewer.SetCaption(ctx.caption);
}

const char* const kCleanUpPatterns =
    "*.bat;*.bgm;*.smk;*.fnt;*.wsd;*.fsp;*.pal;*.bak;*.tco;*.pco;*.bco;*.hm;*.jpg;*.pcx;*.txt;"
    "mypic;planepic;skinpic;*.mnu;*.dat;*.mpc;*.wsp;*.pic;*.spt;*.str;*.ter;*.tm;*.tpc;*.flt;"
    "*.3dz;*.snd;*.bil;*.bin;*.cpt";

std::size_t CleanUp(const SessionState& ctx) {
  static const PatternList patterns(kCleanUpPatterns);
  std::size_t deleted = 0;
  for (const auto& name : ListFiles(ctx.EAWDir())) {
    if (!patterns.Matches(name)) continue;
    std::string upper = Upper(name);
    if (upper == "DSG.ICO" || upper == "EXTRA.SPT" || upper == "CHATLINE.TXT" || upper == "HOF.DAT")
      continue;
    RemoveFile(ctx.EAWDir() / name);
    ++deleted;
  }
  return deleted;
}

}  // namespace kex
