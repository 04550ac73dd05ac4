// The file seam: atomic writes, in-place writes, case-insensitive lookups.
#include "base/fsio.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "base/errors.h"
#include "base/globals.h"
#include "base/instance_lock.h"
#include "base/listings.h"
#include "base/text_lines.h"
#include "support/test_support.h"

namespace kex {
namespace {

// A write fault on eaw.ini must leave its old bytes in place and name the file in the error. The
// single directory entry counted at the end shows that neither the failed write nor the later one
// left a temporary file beside the target.
TEST(FileSeamTest, FailedAtomicWriteLeavesTheTargetAsItWas) {
  test::TempDir dir;
  test::WriteBytes(dir / "eaw.ini", "old");
  {
    // The fault lasts only for this block, so the second write of the same file, made after it,
    // goes through.
    test::ScopedFault fault(FsOp::kWrite, "eaw.ini", std::errc::no_space_on_device);
    try {
      WriteFileAtomic(dir / "eaw.ini", "new");
      // Reached only when no FileError was thrown. FAIL ends the test here.
      FAIL() << "no error";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("eaw.ini"), std::string::npos);
    }
  }
  EXPECT_EQ(test::ReadBytes(dir / "eaw.ini"), "old");
  WriteFileAtomic(dir / "eaw.ini", "new");
  EXPECT_EQ(test::ReadBytes(dir / "eaw.ini"), "new");
  // Exactly one entry means the atomic write replaced eaw.ini and left nothing of its own behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The file is 4 bytes long. Writing "XY" at offset 2 ends at byte 4 and is allowed. "ZZ" at offset
// 3 would end at byte 5, past the end, so it throws. The final "abXY" shows the refused write
// changed nothing.
TEST(FileSeamTest, InPlaceWritesNeverLengthenAFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "f", "abcd");
  InPlaceFile file(dir / "f");
  file.Write(2, "XY");
  EXPECT_THROW(file.Write(3, "ZZ"), FileError);
  file.Close();
  EXPECT_EQ(test::ReadBytes(dir / "f"), "abXY");
}

// ResolveCi gives the spelling that is on disk for a match and the name as asked when there is
// none. The Check calls tell a file from a folder and set the matching Found flag. DeleteIfPresent
// reports whether something was removed.
TEST(FileSeamTest, LookupsIgnoreCaseAndTellFilesFromFolders) {
  test::TempDir dir;
  test::WriteBytes(dir / "PLANES.DAT", "x");
  fs::create_directories(dir / "Savedata");
  EXPECT_EQ(ResolveCi(dir.path(), "planes.dat"), dir / "PLANES.DAT");
  EXPECT_EQ(ResolveCi(dir.path(), "new.dat"), dir / "new.dat");
  Globals g;
  EXPECT_FALSE(g.CheckFolder(dir / "PLANES.DAT"));
  EXPECT_FALSE(g.FolderFound);
  EXPECT_FALSE(g.CheckFile(dir / "Savedata"));
  EXPECT_TRUE(g.CheckFile(dir / "PLANES.DAT"));
  EXPECT_TRUE(g.FileFound);
  EXPECT_FALSE(DeleteIfPresent(dir / "missing"));
  EXPECT_TRUE(DeleteIfPresent(dir / "PLANES.DAT"));
  // Only the first and thirtieth slot codes are checked here.
  FillSlotCodes(g.SlotCodes);
  EXPECT_EQ(g.SlotCodes[0], "p38h");
  EXPECT_EQ(g.SlotCodes[29], "v1v1");
}

// What another program does in a folder, past the seam.
void Outside(const fs::path& path, bool add) {
  // Goes straight through the test helpers and std::filesystem, not through the seam, so the seam
  // can learn of these changes only by looking at the folder again.
  if (add)
    test::WriteBytes(path, "theirs");
  else
    fs::remove(path);
}

TEST(FileSeamTest, LookupsSeeWhatAnotherProgramAddedOrRemovedSinceTheFolderWasListed) {
  // Listings count as whole 30 ms after a change, so the folder's change time is what tells.
  listings::SetSettledAfter(30'000'000);
  test::TempDir dir;
  test::WriteBytes(dir / "Known.dat", "x");
  for (bool within_a_change : {false, true}) {
    // Waiting 60 ms, twice the 30 ms set above, lets the listing made by the next lookups count as
    // whole.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_FALSE(FindCi(dir.path(), "new.tpc"));  // listed: the name is missing
    EXPECT_TRUE(FindCi(dir.path(), "KNOWN.DAT"));
    // A second wait puts the outside changes at a later folder change time than that listing,
    // which is the only thing the seam can go by to notice them.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Outside(dir / "NEW.TPC", true);
    Outside(dir / "Known.dat", false);
    {
      // A session's own round takes what it met as known; the next one checks the time.
      std::optional<ListingsKept> kept;
      // In the first pass no round is open. In the second a ListingsKept round is, and the lookups
      // below must still see the outside changes in both.
      if (within_a_change) kept.emplace();
      EXPECT_EQ(FindCi(dir.path(), "new.tpc"), dir / "NEW.TPC");
      EXPECT_FALSE(FindCi(dir.path(), "known.dat"));
      // Known.dat was removed from outside, so the new name alone is listed.
      EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"NEW.TPC"});
    }
    // The folder is put back as it was, so the second pass starts from the same state as the
    // first.
    Outside(dir / "NEW.TPC", false);
    test::WriteBytes(dir / "Known.dat", "x");
  }
  // The short settle time is replaced again, so tests run after this one do not see it.
  listings::SetSettledAfter(2'000'000'000);
}

// Inside a round, the seam's own copy, write, folder creation, rename and removal update the kept
// index. Lookups then match the disk without listing the folder again.
TEST(FileSeamTest, WithinARoundTheSeamsOwnChangesAreInTheIndex) {
  test::TempDir dir;
  test::WriteBytes(dir / "source", "x");
  ListingsKept kept;
  // This first lookup lists the folder while copy.dat is absent, so each later find must come from
  // the index updates.
  EXPECT_FALSE(FindFileCi(dir.path(), "copy.dat"));
  CopyFileOver(dir / "source", dir / "COPY.DAT");
  WriteFileAtomic(dir / "Written.txt", "y");
  MakeFolder(dir / "Sub");
  EXPECT_EQ(FindFileCi(dir.path(), "copy.dat"), dir / "COPY.DAT");
  EXPECT_EQ(FindFileCi(dir.path(), "written.TXT"), dir / "Written.txt");
  EXPECT_EQ(FindFolderCi(dir.path(), "sub"), dir / "Sub");
  RenamePath(dir / "COPY.DAT", dir / "Moved.dat");
  RemoveFile(dir / "Written.txt");
  EXPECT_FALSE(FindCi(dir.path(), "copy.dat"));
  EXPECT_FALSE(FindCi(dir.path(), "written.txt"));
  // The renamed file appears under its new name, and the removed file is gone from the list.
  EXPECT_EQ(ListFiles(dir.path()), (std::vector<std::string>{"Moved.dat", "source"}));
}

// A folder that does not exist stays a miss for lookups and an error for listing. This holds even
// on the second pass, which is answered from what the round knows, until MakeFolder creates it
// through the seam.
TEST(FileSeamTest, AFolderNotThereStaysAFailureUntilTheSeamMakesIt) {
  test::TempDir dir;
  fs::path store = dir / "Store";
  ListingsKept kept;
  for (int i = 0; i < 2; ++i) {  // the second time from what the round knows
    EXPECT_FALSE(FindFileCi(store, "a.dat"));
    EXPECT_THROW(ListFiles(store), FileError);
  }
  MakeFolder(store);
  WriteFileAtomic(store / "A.dat", "a");
  EXPECT_EQ(FindFileCi(store, "a.dat"), store / "A.dat");
  EXPECT_EQ(ListFiles(store), std::vector<std::string>{"A.dat"});
}

}  // namespace
}  // namespace kex

namespace kex {
namespace {

// An empty file name lets the fault match writes to any file, and an nth of 2 fails only the
// second write. The count of 3 shows the fault saw every write, including the one after the
// failure.
TEST(FaultSeamTest, TheNthCallFailsAndTheOthersGoThrough) {
  test::TempDir dir;
  test::ScopedFault fault(FsOp::kWrite, "", std::errc::no_space_on_device, 2);
  WriteFileAtomic(dir / "a.txt", "a");
  // ThrowsWith requires a FileError whose message contains each of the listed texts.
  auto text = test::ThrowsWith<FileError>([&] { WriteFileAtomic(dir / "b.txt", "b"); },
                                          {"b.txt", "No space left on device"});
  WriteFileAtomic(dir / "c.txt", "c");
  EXPECT_EQ(fault.calls(), 3);
  EXPECT_FALSE(fs::exists(dir / "b.txt"));
  // No temporary file stays behind a failed write.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(FaultSeamTest, FailedSyncOrRenameLeavesTheOldFileAndNoTemporary) {
  // Each of opening, syncing and renaming is failed in turn on a synced atomic write. In every
  // case the old content stays and the folder holds one entry.
  for (FsOp op : {FsOp::kOpen, FsOp::kSync, FsOp::kRename}) {
    test::TempDir dir;
    test::WriteBytes(dir / "FoldersLoaded.txt", "old");
    {
      test::ScopedFault fault(op, "FoldersLoaded.txt", std::errc::io_error);
      try {
        WriteFileAtomic(dir / "FoldersLoaded.txt", "new", Durability::kSynced);
        ADD_FAILURE() << "no error for op " << static_cast<int>(op);
      } catch (const FileError& e) {
        // The error carries the injected code, not one from a later cleanup step.
        EXPECT_EQ(e.code(), std::make_error_code(std::errc::io_error));
      }
    }
    EXPECT_EQ(test::ReadBytes(dir / "FoldersLoaded.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
}

TEST(FaultSeamTest, ACopyCanFailHalfWayThroughTheFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "big.dat", test::PatternBytes(1000));
  // The midway fault stops the copy partway. As checked below, copy.dat is left holding the first
  // 500 of the 1000 bytes.
  test::ScopedFault fault(FsOp::kCopyMidway, "copy.dat", std::errc::no_space_on_device);
  test::ThrowsWith<FileError>([&] { CopyFileOver(dir / "big.dat", dir / "copy.dat"); },
                              {"copy.dat"});
  EXPECT_EQ(test::ReadBytes(dir / "copy.dat"), test::PatternBytes(1000).substr(0, 500));
}

TEST(FileSeamTest, InPlaceFilesPastTwoGigabytesAreReadAndWrittenAtTheirOffsets) {
  // `long` offsets end at 2 GB on Windows. Sparse: only the last byte is written.
  test::TempDir dir;
  // 2^31 + 16 = 2147483664 bytes, just past 2^31 − 1, the largest offset a 32-bit signed long
  // holds.
  const std::uint64_t size = (std::uint64_t{1} << 31) + 16;
  std::FILE* f = platform::OpenFile(dir / "big.dat", "wb");
  ASSERT_NE(f, nullptr);
  // Seeking to size − 1 and writing one byte gives the file its full size, without writing the
  // bytes before it.
  ASSERT_EQ(platform::SeekFile(f, static_cast<std::int64_t>(size - 1), SEEK_SET), 0);
  std::fputc('z', f);
  ASSERT_EQ(std::fclose(f), 0);
  InPlaceFile file(dir / "big.dat");
  EXPECT_EQ(file.size(), size);
  // "abc" covers offsets size − 4 through size − 2. Reading 5 bytes from size − 5 then gives the
  // unwritten zero, then abc, then the z at the last byte.
  file.Write(size - 4, "abc");
  EXPECT_EQ(file.Read(size - 5, 5), std::string("\0abcz", 5));
  // Two bytes at size − 1 would end at size + 1, one past the end, so the write is refused.
  EXPECT_THROW(file.Write(size - 1, "yy"), FileError);
  file.Close();
}

// "\xC3\x84" is UTF-8 for "Ä": fs::u8path makes the names through UTF-16 on Windows.
TEST(FileSeamTest, ListedNamesBeyondAsciiFindTheirEntriesAgain) {
  test::TempDir dir;
  // The folder and file names hold a character beyond ASCII.
  const fs::path folder = dir.path() / fs::u8path("\xC3\x84-Set");
  test::WriteBytes(folder / fs::u8path("\xC3\x84rger.dat"), "data");
  // The core's text: the file system's bytes on POSIX, what path(std::string) reads on Windows.
  const std::string name = test::kWindows ? "\xC4-Set" : "\xC3\x84-Set";
  // On Windows the core's text holds that character as the single Latin-1 byte 0xC4. On POSIX it
  // holds the two UTF-8 bytes.
  const std::string file = test::kWindows ? "\xC4rger.dat" : "\xC3\x84rger.dat";
  EXPECT_EQ(ListFolders(dir.path()), std::vector<std::string>{name});
  EXPECT_EQ(ListFiles(folder), std::vector<std::string>{file});
  EXPECT_EQ(NameOf(folder), name);
  EXPECT_EQ(FindFolderCi(dir.path(), name), folder);
  // A DirIndex built on the folder finds the file again by that same text.
  EXPECT_EQ(DirIndex(folder).Find(file), file);
  // Copied by name as a load does: the same name arrives, not a look-alike.
  CopyFileOver(dir.path() / name / file, dir.path() / file);
  // The copy is read back under the UTF-8 name, so the text given to the copy reached the original
  // name.
  EXPECT_EQ(test::ReadBytes(dir.path() / fs::u8path("\xC3\x84rger.dat")), "data");
  // Kept in a record and read back.
  EXPECT_EQ(ReadFile(fs::path(DirText(folder)) / file), "data");
}

TEST(FileSeamTest, ANameTheCoresTextCannotHoldIsNeverTakenForAnother) {
  // "\xCE\xA9" is an omega, which Windows' best fit would turn into "O".
  test::TempDir dir;
  // Both names are created, so any look-alike conversion would make the omega file collide with
  // O.txt.
  test::WriteBytes(dir.path() / fs::u8path("\xCE\xA9.txt"), "omega");
  test::WriteBytes(dir / "O.txt", "o");
  const std::vector<std::string> files = ListFiles(dir.path());
  if (test::kWindows) {
    // Outside Latin-1 on Windows: listed with '?', and refused by that name.
    EXPECT_EQ(files, (std::vector<std::string>{"?.txt", "O.txt"}));
    test::ThrowsWith<FileError>([&] { ReadFile(dir / "?.txt"); }, {"?.txt"});
  } else {
    // On POSIX the raw UTF-8 name sorts after "O.txt", because its first byte 0xCE is above 'O',
    // and it reads back its own content.
    EXPECT_EQ(files, (std::vector<std::string>{"O.txt", "\xCE\xA9.txt"}));
    EXPECT_EQ(ReadFile(dir / files[1]), "omega");
  }
  // A folder is kept in records by its short name when it has one.
  const fs::path folder = dir.path() / fs::u8path("\xCE\xA9-Set");
  fs::create_directories(folder);
  // A '?' in the text means DirText could not express the folder. Otherwise the text must reach
  // the very same folder.
  std::string text = DirText(folder);
  if (text.find('?') != std::string::npos) GTEST_SKIP() << "no short names on this volume";
  EXPECT_TRUE(fs::equivalent(fs::path(text), folder)) << text;
}

TEST(FileSeamTest, DirTextDropsTrailingSeparatorsButKeepsARoot) {
  // The root is "/" on POSIX and a drive with its backslash on Windows, where "C:" alone would
  // name the current folder of that drive.
  const fs::path root = fs::temp_directory_path().root_path();
  // For a root, DirText keeps the trailing separator.
  EXPECT_EQ(DirText(root), root.string());
  // A trailing empty element, which ends the path in a separator, is dropped for any other folder.
  EXPECT_EQ(DirText(root / "Games" / "EAW" / ""), (root / "Games" / "EAW").string());
}

}  // namespace
}  // namespace kex

namespace kex {
namespace {

// For each name, FindFileCi, the listing's FindFile, FindFolderCi and the typed ResolveCi must
// agree with FindCi followed by IsFile or IsFolder. Names differing only in case get the same
// answers.
TEST(LookupTest, OneLookUpFindsWhatFindCiThenIsFileOrIsFolderFind) {
  test::TempDir dir;
  test::WriteBytes(dir / "PLANES.DAT", "p");
  test::WriteBytes(dir / "Skins.ini", "s");
  fs::create_directories(dir / "Savedata");
  // Link creation failures are ignored. Where links cannot be made, those names are simply missing
  // and the comparisons still hold.
  std::error_code no_links;
  fs::create_symlink(dir / "Skins.ini", dir / "linked.ini", no_links);
  // A link to a missing target, which the loop compares like the other names.
  fs::create_symlink(dir / "gone.txt", dir / "dangling.txt", no_links);
  const FolderListing listing(dir.path());
  for (const char* name : {"planes.dat", "PLANES.DAT", "skins.INI", "savedata", "Savedata",
                           "linked.ini", "dangling.txt", "DANGLING.TXT", "missing.txt"}) {
    SCOPED_TRACE(name);
    auto found = FindCi(dir.path(), name);
    auto file = found && IsFile(*found) ? found : std::nullopt;
    auto folder = found && IsFolder(*found) ? found : std::nullopt;
    EXPECT_EQ(FindFileCi(dir.path(), name), file);
    EXPECT_EQ(listing.FindFile(name), file);
    EXPECT_EQ(FindFolderCi(dir.path(), name), folder);
    fs::file_type type;
    // The overload that also reports the type must return the same path as the plain one. It
    // reports regular only for a file and directory only for a folder.
    EXPECT_EQ(ResolveCi(dir.path(), name, type), ResolveCi(dir.path(), name));
    EXPECT_EQ(type == fs::file_type::regular, file.has_value());
    EXPECT_EQ(type == fs::file_type::directory, folder.has_value());
  }
  EXPECT_EQ(FindFileCi(dir.path(), "planes.dat"), dir / "PLANES.DAT");
  EXPECT_EQ(FindFolderCi(dir.path(), "SAVEDATA"), dir / "Savedata");
  // The name matches a folder, so a file lookup finds nothing.
  EXPECT_FALSE(FindFileCi(dir.path(), "savedata"));
}

TEST(LookupTest, AListingServesTheFilesAndFoldersListFilesAndListFoldersGive) {
  test::TempDir dir;
  for (const char* name : {"b.kex", "A.lo1", "skins.txt"}) test::WriteBytes(dir / name, "x");
  fs::create_directories(dir / "P-09 Hurricane");
  fs::create_directories(dir / "a-set");
  std::error_code no_links;
  // A link whose target is missing is left out of both the file list and the folder list.
  fs::create_symlink(dir / "none", dir / "dangling", no_links);  // neither a file nor a folder
  const FolderListing listing(dir.path());
  // Names sort without regard to case: "a-set" comes before "P-09 Hurricane", although 'P' comes
  // before 'a' as a byte.
  EXPECT_EQ(listing.Files(), (std::vector<std::string>{"A.lo1", "b.kex", "skins.txt"}));
  EXPECT_EQ(listing.Files(), ListFiles(dir.path()));
  EXPECT_EQ(listing.Folders(), (std::vector<std::string>{"a-set", "P-09 Hurricane"}));
  EXPECT_EQ(listing.Folders(), ListFolders(dir.path()));
  // Listing a folder that does not exist throws, and the message contains "list" and the folder's
  // name.
  test::ThrowsWith<FileError>([&] { FolderListing(dir / "gone"); }, {"list", "gone"});
}

// A file read whole has a limit fitting its kind: one over it, or what is no regular file at all
// (a device that never ends, a folder), is refused with its name before it is read.
TEST(FileSeamTest, AFileOverItsLimitOrNoRegularFileIsRefusedWithItsName) {
  test::TempDir dir;
  test::WriteBytes(dir / "eaw.ini", "");
  // Resized to one byte over the text limit without writing its content.
  fs::resize_file(dir / "eaw.ini", kTextFileLimit + 1);
  const std::string over_text = "(" + std::to_string(kTextFileLimit + 1) + " bytes)";
  test::ThrowsWith<FileError>([&] { ReadLines(dir / "eaw.ini"); },
                              {"eaw.ini", "is larger than", over_text});
  test::ThrowsWith<FileError>([&] { ReadTextFile(dir / "eaw.ini"); }, {"eaw.ini", over_text});
  // ReadFile applies the binary limit instead, which this size is under, so it reads the whole
  // file.
  EXPECT_EQ(ReadFile(dir / "eaw.ini").size(), kTextFileLimit + 1);  // as a binary it may be
  test::WriteBytes(dir / "eaw.exe", "");
  fs::resize_file(dir / "eaw.exe", kBinaryFileLimit + 1);
  test::ThrowsWith<FileError>([&] { ReadFile(dir / "eaw.exe"); },
                              {"eaw.exe", "is larger than", std::to_string(kBinaryFileLimit + 1)});
  // A folder is refused by ReadFile as no regular file, before any read.
  fs::create_directories(dir / "Savedata");
  test::ThrowsWith<FileError>([&] { ReadFile(dir / "Savedata"); },
                              {"Savedata", "is not a regular file"});
  // /dev/zero exists only on POSIX systems. It never ends, so it must be refused before any read
  // begins.
  if (fs::exists("/dev/zero"))
    test::ThrowsWith<FileError>([&] { ReadLines("/dev/zero"); },
                                {"/dev/zero", "is not a regular file"});
}

TEST(FileSeamTest, WholeFilesAreReadWhateverTheirSize) {
  test::TempDir dir;
  // Sizes include zero, one, either side of 65536 and well past it, and each must come back byte
  // for byte.
  for (std::size_t size : {0, 1, 65535, 65536, 65537, 200000}) {
    test::WriteBytes(dir / "f.dat", test::PatternBytes(size));
    EXPECT_EQ(ReadFile(dir / "f.dat"), test::PatternBytes(size)) << size;
  }
}

}  // namespace
}  // namespace kex

namespace kex {
namespace {

// Each operation of the seam, failed on its first call: the error names the file and gives the
// reason of that failure, not of something tried after it.
struct FaultCase {
  // Label shown by SCOPED_TRACE for the case.
  const char* name;
  FsOp op;
  // Code injected by the fault and expected back in the FileError.
  std::errc error;
  const char* file;  // the file the message names
  // Runs the operation in a fresh temporary folder, passed in as its argument.
  std::function<void(const fs::path& dir)> action;
};

TEST(FaultSeamTest, EveryFailedOperationSaysWhichFileAndWhy) {
  const FaultCase cases[] = {
      {"OpenToRead", FsOp::kOpen, std::errc::permission_denied, "game.dat",
       [](const fs::path& d) { ReadFile(d / "game.dat"); }},
      {"Read", FsOp::kRead, std::errc::io_error, "game.dat",
       [](const fs::path& d) { ReadFile(d / "game.dat"); }},
      {"OpenInPlace", FsOp::kOpen, std::errc::device_or_resource_busy, "game.dat",
       [](const fs::path& d) { InPlaceFile file(d / "game.dat"); }},
      {"ReadInPlace", FsOp::kRead, std::errc::io_error, "game.dat",
       [](const fs::path& d) { InPlaceFile(d / "game.dat", false).Read(0, 2); }},
      {"WriteInPlace", FsOp::kWrite, std::errc::no_space_on_device, "game.dat",
       [](const fs::path& d) { InPlaceFile(d / "game.dat").Write(0, "x"); }},
      {"Write", FsOp::kWrite, std::errc::no_space_on_device, "eaw.ini",
       [](const fs::path& d) { WriteFileAtomic(d / "eaw.ini", "x"); }},
      {"Sync", FsOp::kSync, std::errc::io_error, "eaw.ini",
       [](const fs::path& d) { WriteFileAtomic(d / "eaw.ini", "x", Durability::kSynced); }},
      {"RenameIntoPlace", FsOp::kRename, std::errc::device_or_resource_busy, "eaw.ini",
       [](const fs::path& d) { WriteFileAtomic(d / "eaw.ini", "x"); }},
      {"Copy", FsOp::kCopy, std::errc::permission_denied, "copy.dat",
       [](const fs::path& d) { CopyFileOver(d / "game.dat", d / "copy.dat"); }},
      {"CopyMidway", FsOp::kCopyMidway, std::errc::no_space_on_device, "copy.dat",
       [](const fs::path& d) { CopyFileOver(d / "game.dat", d / "copy.dat"); }},
      {"CopyReplacingSync", FsOp::kSync, std::errc::io_error, "copy.dat",
       [](const fs::path& d) { CopyFileReplacing(d / "game.dat", d / "copy.dat"); }},
      {"Remove", FsOp::kRemove, std::errc::device_or_resource_busy, "game.dat",
       [](const fs::path& d) { RemoveFile(d / "game.dat"); }},
      {"RemoveCi", FsOp::kRemove, std::errc::permission_denied, "GAME.DAT",
       [](const fs::path& d) {
         // An empty optional index is passed, as RemoveFileCi's signature requires.
         std::optional<DirIndex> index;
         RemoveFileCi(d, "GAME.DAT", index);
       }},
      {"Rename", FsOp::kRename, std::errc::permission_denied, "game.dat",
       [](const fs::path& d) { RenamePath(d / "game.dat", d / "moved.dat"); }},
      {"CreateFolder", FsOp::kCreateDir, std::errc::permission_denied, "Savedata",
       [](const fs::path& d) { MakeFolder(d / "Savedata"); }},
      {"List", FsOp::kList, std::errc::permission_denied, "Music",
       [](const fs::path& d) { ListFiles(d / "Music"); }},
      {"Attributes", FsOp::kAttributes, std::errc::permission_denied, "ro.dat",
       [](const fs::path& d) { SetNormalAttributes(d / "ro.dat"); }},
      {"Lock", FsOp::kLock, std::errc::device_or_resource_busy, "kex.lock",
       [](const fs::path& d) { InstanceLock::TryAcquireAt(d / "kex.lock"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    // Every case gets the same fresh folder, so each action finds the files and folder it expects.
    test::WriteBytes(dir / "game.dat", "game");
    test::WriteBytes(dir / "ro.dat", "ro");
    // Made read-only so the Attributes case has a file whose attributes to change.
    test::SetReadOnly(dir / "ro.dat", true);
    fs::create_directories(dir / "Music");
    const std::error_code want = std::make_error_code(c.error);
    // With an empty name and an nth of 1, the very first call of the operation fails, whatever
    // file it is for.
    test::ScopedFault fault(c.op, "", c.error, 1);
    try {
      c.action(dir.path());
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      // Code, file name and the code's own message together show the error reports the injected
      // failure.
      EXPECT_EQ(e.code(), want) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(want.message()), std::string::npos) << e.what();
    }
  }
}

// Permissions bite neither the superuser nor, for folders, Windows: the test then says so.
bool FolderRefusesNewFiles(const fs::path& folder) {
  // Tries to create and then remove a probe file in the folder.
  const fs::path probe = folder / "probe";
  // In a folder that refuses writes, the stream fails to open and nothing is created.
  std::ofstream(probe).put('x');
  std::error_code ec;
  // fs::remove returns false when there was nothing to remove, so true here means the probe was
  // never made.
  return !fs::remove(probe, ec);
}

TEST(FileSeamTest, ChangesInAReadOnlyFolderSayPermissionDenied) {
  test::TempDir dir;
  const fs::path eaw = dir / "EAW";
  test::WriteBytes(eaw / "planes.dat", "planes");
  test::WriteBytes(dir / "sound.cat", "sound");
  // Removing every write bit makes the folder refuse new names, removals and renames where
  // permissions are enforced.
  fs::permissions(eaw, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  if (!FolderRefusesNewFiles(eaw)) GTEST_SKIP() << "a read-only folder takes new files here";
  const struct {
    const char* name;
    const char* file;
    std::function<void()> action;
  } cases[] = {
      {"Copy", "sound.cat", [&] { CopyFileOver(dir / "sound.cat", eaw / "sound.cat"); }},
      {"CopyReplacing", "sound.cat",
       [&] { CopyFileReplacing(dir / "sound.cat", eaw / "sound.cat"); }},
      {"Write", "eaw.ini", [&] { WriteFileAtomic(eaw / "eaw.ini", "x"); }},
      {"Remove", "planes.dat", [&] { RemoveFile(eaw / "planes.dat"); }},
      {"Rename", "planes.dat", [&] { RenamePath(eaw / "planes.dat", eaw / "p.dat"); }},
      {"CreateFolder", "Savedata", [&] { MakeFolder(eaw / "Savedata"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ThrowsWith<FileError>(c.action, {c.file, "Permission denied"});
  }
  // Owner write is given back so the temporary folder can be cleaned up afterwards.
  fs::permissions(eaw, fs::perms::owner_write, fs::perm_options::add);
  // Only planes.dat remains, so none of the refused operations added, removed or renamed anything.
  EXPECT_EQ(ListFiles(eaw), std::vector<std::string>{"planes.dat"});
}

TEST(FileSeamTest, AFileThatShrankUnderAnInPlaceReadSaysSo) {
  test::TempDir dir;
  test::WriteBytes(dir / "planes.dat", test::PatternBytes(100));
  InPlaceFile file(dir / "planes.dat", false);
  // The file shrinks after it was opened, so the open handle now sees 10 bytes.
  fs::resize_file(dir / "planes.dat", 10);  // another program cut it short
  // A stale ENOENT must not become the reason given. The message has to come from the short read
  // itself.
  errno = ENOENT;                           // what an earlier look-up may have left
  // Reading 20 bytes at offset 50 needs bytes up to 70, but only 10 remain.
  test::ThrowsWith<FileError>([&] { file.Read(50, 20); }, {"planes.dat", "ended before byte 70"});
}

// A name that is a hard link to a file elsewhere (a library file, a player's own) is replaced
// by a file of its own when written: the other name keeps its content and its read-only state.
TEST(FileSeamTest, WritesNeverReachTheOtherNamesOfAHardLinkedFile) {
  const struct {
    const char* name;
    std::function<void(const fs::path& target, const fs::path& source)> write;
    const char* written;
  } cases[] = {
      {"CopyOver", [](const fs::path& t, const fs::path& s) { CopyFileOver(s, t); }, "new bytes"},
      {"CopyReplacing", [](const fs::path& t, const fs::path& s) { CopyFileReplacing(s, t); },
       "new bytes"},
      {"WriteAtomic", [](const fs::path& t, const fs::path&) { WriteFileAtomic(t, "new bytes"); },
       "new bytes"},
      {"InPlace",
       [](const fs::path& t, const fs::path&) {
         InPlaceFile file(t);
         file.Write(0, "NEW");
         file.Close();
       },
       "NEW bytes"},
  };
  // Each write is tried once with the other name writable and once with it read-only.
  for (bool read_only : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (read_only ? " read-only" : ""));
      test::TempDir dir;
      const fs::path outside = dir / "library" / "desert.sve";
      const fs::path target = dir / "EAW" / "desert.sve";
      test::WriteBytes(outside, "old bytes");
      test::WriteBytes(dir / "new.sve", "new bytes");
      fs::create_directories(target.parent_path());
      if (read_only) test::SetReadOnly(outside, true);
      std::error_code ec;
      // The target and the library file become two names for one file.
      fs::create_hard_link(outside, target, ec);
      // Where hard links cannot be made, the whole test is skipped.
      if (ec) GTEST_SKIP() << "no hard links here: " << ec.message();
      c.write(target, dir / "new.sve");
      EXPECT_EQ(test::ReadBytes(target), c.written);
      // The library name still reads "old bytes", so the write gave the target a file of its own.
      EXPECT_EQ(test::ReadBytes(outside), "old bytes") << "written through the link";
      EXPECT_EQ(test::IsReadOnly(outside), read_only) << "the other name's mode changed";
      // The target's new file is writable even when the name it was linked to is read-only.
      EXPECT_FALSE(test::IsReadOnly(target));
    }
  }
}

}  // namespace
}  // namespace kex
