/*
 * Switches one plane folder's aircraft into a slot by first building a Plan that holds every
 * change: the planes.dat record patches, the new pnames.str and picture-menu images, any
 * loadout.dat patches and the flight file. Nothing is written while the plan is built, so any
 * Refused or FileError leaves the game files untouched. SwitchPlaneFolder then hands WriteAll to
 * AsOneChange, which writes in a fixed order. CheckSwitch builds the same plan and returns only
 * the paths WriteAll would write.
 */
#include "slots/slot_switch.h"

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "gamedata/picture_menu.h"
#include "gamedata/planes_dat.h"
#include "gamedata/pnames.h"
#include "slots/kex_file.h"

namespace kex {

// For each menu country, entry i of the menu takes the name of slot slots[i]; for country 0, entry
// 0 shows slot 13's name and entry 1 shows slot 11's.
const std::array<std::vector<int>, 3> kMenuSwitchSlots = {{
    {13, 11, 10, 9, 14, 12},
    {5, 3, 4, 2, 0, 1},
    {18, 17, 22, 23, 16, 24, 20, 19},
}};

namespace {

// A whole file the switch replaces: its old and new image, and whether it was there.
struct Replacement {
  fs::path path;
  std::string old_bytes, new_bytes;
  // False only for a flight file whose target did not exist; its old image is then empty and
  // Changes still counts it as a change.
  bool existed = true;  // the old image was read from it
};

// Bytes patched in place.
struct InPlace {
  fs::path path;
  std::vector<BytePatch> patches;
};

// The planes record is always planned; loadout is set only when some loadout file gave patches,
// and flight only when the folder has one .flt.
struct Plan {
  InPlace planes;
  std::vector<Replacement> files;  // pnames.str and the menus
  std::optional<InPlace> loadout;
  std::optional<Replacement> flight;
};

// Appends the path in parentheses so a rethrown Refused names the file it came from.
std::string Where(const fs::path& path, const std::string& what) {
  return what + " (" + path.string() + ")";
}

// Builds the new record from the .kex bytes with the target slot number, and the given file code
// if any, laid over them, then patches all kRecordBytes bytes of that slot's record.
InPlace PlanRecord(const SwitchRequest& request, const KexRecord& kex, SwitchOutcome& out) {
  InPlace planes{PlanesDatPath(request.eaw_dir), {}};
  std::array<std::uint8_t, kRecordBytes> bytes = kex.bytes;
  // The kRow constants are 1-based row numbers, hence the minus one.
  bytes[kRowSlotNumber - 1] = static_cast<std::uint8_t>(request.slot);
  if (request.file_code)
    for (int i = 0; i < 4; ++i)
      bytes[kRowFileCode - 1 + i] = static_cast<std::uint8_t>((*request.file_code)[i]);
  // Opened read-only only to check that the slot's record lies inside the file; the patches are
  // applied later in WriteAll.
  InPlaceFile file(planes.path, /*writable=*/false);
  std::int64_t base = RecordBase(request.slot);
  if (file.size() < static_cast<std::uintmax_t>(base + kRecordBytes))
    throw Refused("\"" + planes.path.string() + "\" is " + std::to_string(file.size()) +
                  " bytes long and ends before the record of slot " + std::to_string(request.slot) +
                  "; nothing was written.");
  file.Close();
  planes.patches.reserve(kRecordBytes);
  // Patch positions are 1-based: byte i of the record goes to position base + i + 1.
  for (int i = 0; i < kRecordBytes; ++i) planes.patches.push_back({base + i + 1, bytes[i]});
  // Fuel is stored low byte first, so a low byte of 16 and a high byte of 2 give 16 + 512 = 528.
  out.fuel = bytes[kRowFuelLow - 1] + 256u * bytes[kRowFuelHigh - 1];
  out.fuel_position = FuelPosition(request.slot);
  // Read back from the patched bytes, so an overriding file code is the one reported and used to
  // name the flight file.
  for (int i = 0; i < 4; ++i) out.file_code += static_cast<char>(bytes[kRowFileCode - 1 + i]);
  return planes;
}

// Renames the slot in pnames.str, then rewrites each picture menu from the updated table, so a
// menu that shows the target slot takes the new name.
void PlanNames(const SwitchRequest& request, const std::string& aircraft, Plan& plan) {
  fs::path path = ResolveCi(request.eaw_dir, kPnamesFile);
  std::string old = ReadFile(path);
  NameTable table;
  try {
    table.SetRows(DecodePnames(old));
    table.SetName(request.slot, aircraft);
    // Every slot any menu shows must have a row before the menus index table.rows() with it.
    for (const auto& slots : kMenuSwitchSlots)
      for (int slot : slots)
        if (slot >= table.RowCount())
          throw Refused("it names no aircraft for slot " + std::to_string(slot));
    plan.files.push_back({path, old, EncodePnames(table.rows()), true});
  } catch (const Refused& e) {
    throw Refused(Where(path, e.what()));
  }
  for (int country = 0; country < kMenuCountries; ++country) {
    fs::path menu_path = ResolveCi(request.eaw_dir, kMenuFiles[country].name);
    std::string menu_old = ReadFile(menu_path);
    try {
      Menu menu = DecodeMenu(menu_old, kMenuFiles[country].entries);
      const auto& slots = kMenuSwitchSlots[country];
      for (std::size_t i = 0; i < slots.size(); ++i)
        menu.entries.at(i).SetName(table.rows()[slots[i]]);
      plan.files.push_back({menu_path, menu_old, EncodeMenu(menu), true});
    } catch (const Refused& e) {
      throw Refused(Where(menu_path, e.what()));
    }
  }
}

// Merges the patches from the folder's one .lox, .lo1 and .lo2, each read only when exactly one
// file matches its pattern.
void PlanLoadouts(const SwitchRequest& request, const std::vector<std::string>& files, Plan& plan) {
  std::vector<BytePatch> patches;
  auto add = [&](const std::vector<BytePatch>& more) {
    patches.insert(patches.end(), more.begin(), more.end());
  };
  const fs::path& folder = request.plane_folder;
  if (auto lox = OnlyMatch(folder, files, "*.lox")) add(LoxPatches(ReadLines(*lox), *lox));
  if (auto lo1 = OnlyMatch(folder, files, "*.lo1"))
    add(SequencePatches(ReadLines(*lo1), request.offsets[request.slot], kLoadoutRecord,
                        request.slot, *lo1));
  if (auto lo2 = OnlyMatch(folder, files, "*.lo2"))
    add(SequencePatches(ReadLines(*lo2), SecondLoadoutStart(request.slot), kSecondLoadoutRecord,
                        request.slot, *lo2));
  // Without patches, loadout.dat is neither opened nor written.
  if (patches.empty()) return;
  InPlace loadout{ResolveCi(request.eaw_dir, kLoadoutFile), std::move(patches)};
  InPlaceFile file(loadout.path, /*writable=*/false);
  // Every patch position is checked against the file size before any write.
  CheckPatchesInside(loadout.patches, file.size(), loadout.path);
  file.Close();
  plan.loadout = std::move(loadout);
}

void PlanFlightFile(const SwitchRequest& request, const std::vector<std::string>& files,
                    const std::string& code, Plan& plan) {
  auto flt = OnlyMatch(request.plane_folder, files, "*.flt");
  if (!flt) return;
  std::string name = code + ".flt";
  // The file code becomes a file name, so it must be one plain path component.
  if (!IsPlainComponent(name))
    throw Refused("The file code \"" + ShownName(code) +
                  "\" of the aircraft cannot name a flight file.");
  fs::file_type type;
  fs::path target = ResolveCi(request.eaw_dir, name, type);
  // An absent target gives an empty old image and existed false, so the file is written.
  bool existed = type == fs::file_type::regular;
  std::string old = existed ? ReadFile(target) : std::string();
  plan.flight = Replacement{target, old, ReadFile(*flt), existed};
}

// The skins a skins.txt links: each line a skin folder's name as it stands, blank lines none.
std::vector<std::string> LinkedSkins(const fs::path& skins_txt) {
  std::vector<std::string> names;
  for (auto& line : ReadLines(skins_txt)) {
    if (line.empty()) continue;
    if (!IsPlainComponent(line))
      throw Refused("\"" + skins_txt.string() + "\" holds the line \"" + ShownName(line) +
                    "\", which is not one plain skin folder name; nothing was written.");
    names.push_back(std::move(line));
  }
  return names;
}

void Patch(const InPlace& target, const std::vector<BytePatch>& patches) {
  InPlaceFile file(target.path);
  ApplyPatches(file, patches);
  file.Close();
}

// A file whose bytes the switch would leave as they are is not written.
bool Changes(const Replacement& file) {
  // Unchanged bytes of a file that already existed are skipped, and a new file is always written.
  return !(file.old_bytes == file.new_bytes && file.existed);
}

// The files WriteAll writes, in its order.
std::vector<fs::path> FilesToWrite(const Plan& plan) {
  // planes.dat comes first and is listed even when its patches would leave its bytes as they are;
  // loadout.dat is listed whenever it is planned.
  std::vector<fs::path> files = {plan.planes.path};
  for (const auto& file : plan.files)
    if (Changes(file)) files.push_back(file.path);
  if (plan.loadout) files.push_back(plan.loadout->path);
  if (plan.flight && Changes(*plan.flight)) files.push_back(plan.flight->path);
  return files;
}

// Writes in order, as one change: a write that fails undoes the ones before it.
void WriteAll(const Plan& plan, SwitchOutcome& out) {
  // Each path enters out.written only after its write returns, so the list holds just the files
  // actually written.
  Patch(plan.planes, plan.planes.patches);
  out.written.push_back(plan.planes.path);
  auto replace = [&](const Replacement& file) {
    if (!Changes(file)) return;
    WriteFileAtomic(file.path, file.new_bytes);
    out.written.push_back(file.path);
  };
  for (const auto& file : plan.files) replace(file);
  if (plan.loadout) {
    Patch(*plan.loadout, plan.loadout->patches);
    out.written.push_back(plan.loadout->path);
  }
  if (plan.flight) replace(*plan.flight);
}

// Reads and checks every input of the switch; `out` gets all but the files written.
Plan PlanSwitch(const SwitchRequest& request, SwitchOutcome& out) {
  // Checked before the folder is read, so a bad request touches no file.
  if (request.slot < 0 || request.slot >= kSlotCount)
    throw Refused("There is no aircraft slot " + std::to_string(request.slot) +
                  "; the slots are 0 to 29.");
  if (request.file_code && request.file_code->size() != 4)
    throw Refused("A file code has four characters, not \"" + *request.file_code + "\".");
  // One listing of the plane folder serves every file the switch looks for in it.
  const std::vector<std::string> files = ListFiles(request.plane_folder);
  // The first .kex is taken even when there are several, unlike the other files, which must match
  // only once.
  auto kex_path = FirstMatch(request.plane_folder, files, "*.kex");
  if (!kex_path)
    throw Refused("The plane folder \"" + request.plane_folder.string() +
                  "\" holds no .kex aircraft file; nothing was written.");
  KexRecord kex = ParseKex(ReadLines(*kex_path), *kex_path);
  out.aircraft = kex.aircraft;
  Plan plan;
  // PlanRecord must run before PlanFlightFile, since it fills out.file_code, which names the
  // flight file.
  plan.planes = PlanRecord(request, kex, out);
  PlanNames(request, kex.aircraft, plan);
  PlanLoadouts(request, files, plan);
  PlanFlightFile(request, files, out.file_code, plan);
  // Skins are read only when asked for and when the folder holds exactly one skins.txt.
  if (request.read_linked_skins)
    if (auto skins = OnlyMatch(request.plane_folder, files, kSkinsListFile))
      out.linked_skins = LinkedSkins(*skins);
  return plan;
}

}  // namespace

SwitchOutcome SwitchPlaneFolder(const SwitchRequest& request) {
  SwitchOutcome out;
  // Planning first means every Refused is thrown before AsOneChange starts writing.
  Plan plan = PlanSwitch(request, out);
  std::string what = "the switch of \"" + NameOf(request.plane_folder) + "\" into slot " +
                     std::to_string(request.slot);
  // The change's journal is kept in kex_dir, and the text in what names the change.
  AsOneChange(request.eaw_dir, request.kex_dir, what, [&] { WriteAll(plan, out); });
  return out;
}

std::vector<fs::path> CheckSwitch(const SwitchRequest& request) {
  SwitchOutcome out;
  // The outcome filled while planning is discarded; only the paths are returned.
  return FilesToWrite(PlanSwitch(request, out));
}

std::optional<std::vector<std::string>> ReadLinkedSkins(const fs::path& plane_folder) {
  // This overload lists the folder itself, since no listing is passed in.
  if (auto skins = OnlyMatch(plane_folder, kSkinsListFile)) return LinkedSkins(*skins);
  return std::nullopt;
}

}  // namespace kex
