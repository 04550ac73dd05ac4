// The platform file: copies that never change the source nor write through a link, replacing and
// deleting read-only files, wide names, starting programs. Run on Linux and, cross-built, under
// Wine; where the systems differ the test says which one it is about.
#include "base/platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "support/test_support.h"

#ifdef _WIN32
#include <windows.h>
// after <windows.h>, which it needs
#include <shellapi.h>
// <windows.h> renames these to their A/W forms, which would rename ours too.
#undef CopyFile
#undef ReplaceFile
#endif

namespace kex {
namespace {

using test::IsReadOnly;
using test::ReadBytes;
using test::SetReadOnly;
using test::WriteBytes;

// What lies at the target before the copy.
enum class Target { kNone, kFile, kReadOnlyFile, kLinkToFile, kDanglingLink };

struct CopyCase {
  const char* name;
  Target target;
  bool read_only_source;
};

class CopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyTest, CopyIsWritableAndLeavesSourceAndLinkTargetsAlone) {
  const CopyCase& c = GetParam();
  test::TempDir dir;
  const fs::path from = dir / "from.dat", to = dir / "to.dat", other = dir / "other.dat";
  WriteBytes(from, test::PatternBytes(70000));
  if (c.read_only_source) SetReadOnly(from, true);
  WriteBytes(other, "not to be touched");
  switch (c.target) {
    case Target::kNone:
      break;
    case Target::kFile:
    case Target::kReadOnlyFile:
      WriteBytes(to, "old content, longer than nothing");
      if (c.target == Target::kReadOnlyFile) SetReadOnly(to, true);
      break;
    case Target::kLinkToFile:
    case Target::kDanglingLink:
      if (!test::MakeSymlink(c.target == Target::kLinkToFile ? other : dir / "nowhere", to))
        GTEST_SKIP() << "no symbolic links here (Wine makes none; Windows needs the right to)";
      break;
  }
  bool source_failed = true;
  ASSERT_EQ(platform::CopyFile(from, to, source_failed), 0);
  EXPECT_EQ(ReadBytes(to), test::PatternBytes(70000));
  EXPECT_FALSE(IsReadOnly(to)) << "the copy has the normal attributes";
  EXPECT_FALSE(fs::is_symlink(to)) << "a link at the target is replaced by a file";
  EXPECT_EQ(IsReadOnly(from), c.read_only_source) << "a library file is read, never changed";
  EXPECT_EQ(ReadBytes(other), "not to be touched") << "the copy wrote through the link";
  EXPECT_FALSE(fs::exists(dir / "nowhere")) << "the copy made the dangling link's target";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CopyTest,
    ::testing::Values(CopyCase{"New", Target::kNone, false},
                      CopyCase{"OverFile", Target::kFile, false},
                      CopyCase{"OverReadOnlyFile", Target::kReadOnlyFile, false},
                      CopyCase{"ReadOnlySourceOverReadOnlyFile", Target::kReadOnlyFile, true},
                      CopyCase{"OverLinkToFile", Target::kLinkToFile, false},
                      CopyCase{"OverDanglingLink", Target::kDanglingLink, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformTest, CopyTellsWhichSideFailed) {
  test::TempDir dir;
  bool source_failed = false;
  EXPECT_EQ(platform::CopyFile(dir / "missing", dir / "to", source_failed), ENOENT);
  EXPECT_TRUE(source_failed);
  WriteBytes(dir / "from", "x");
  EXPECT_NE(platform::CopyFile(dir / "from", dir / "no folder" / "to", source_failed), 0);
  EXPECT_FALSE(source_failed);
}

TEST(PlatformTest, ReplaceAndUnlinkAlsoTakeReadOnlyFiles) {
  // POSIX does both by itself; Windows refuses a read-only file until its attribute is cleared.
  test::TempDir dir;
  WriteBytes(dir / "eaw.ini", "old");
  SetReadOnly(dir / "eaw.ini", true);
  WriteBytes(dir / "eaw.ini.tmp", "new");
  ASSERT_EQ(platform::ReplaceFile(dir / "eaw.ini.tmp", dir / "eaw.ini"), 0);
  EXPECT_EQ(ReadBytes(dir / "eaw.ini"), "new");
  EXPECT_FALSE(fs::exists(dir / "eaw.ini.tmp"));

  WriteBytes(dir / "locked.dat", "x");
  SetReadOnly(dir / "locked.dat", true);
  EXPECT_EQ(platform::UnlinkFile(dir / "locked.dat"), 0);
  EXPECT_FALSE(fs::exists(dir / "locked.dat"));
  EXPECT_EQ(platform::UnlinkFile(dir / "locked.dat"), ENOENT);
  fs::create_directory(dir / "Savedata");
  EXPECT_EQ(platform::UnlinkFile(dir / "Savedata"), EPERM) << "a folder is never deleted";
  EXPECT_TRUE(fs::is_directory(dir / "Savedata"));
}

TEST(PlatformTest, AFileHeldOpenIsBusyOnWindowsOnly) {
  // Windows will not delete or replace a file another program holds open (eaw.exe while the game
  // runs) and says it is busy; POSIX does both and the holder keeps the old content.
  test::TempDir dir;
  WriteBytes(dir / "eaw.exe", "x");
  WriteBytes(dir / "eaw.exe.tmp", "y");
  std::FILE* held = platform::OpenFile(dir / "eaw.exe", "rb");
  ASSERT_NE(held, nullptr);
  const int replaced = platform::ReplaceFile(dir / "eaw.exe.tmp", dir / "eaw.exe");
  const int deleted = platform::UnlinkFile(dir / "eaw.exe");
  std::fclose(held);
  EXPECT_EQ(replaced, test::kWindows ? EBUSY : 0);
  EXPECT_EQ(deleted, test::kWindows ? EBUSY : 0);
}

TEST(PlatformTest, NamesOutsideTheCodePageWork) {
  // On Windows these reach the system as UTF-16; a narrow (code page) call could not name them.
  test::TempDir dir;
  const fs::path name = dir.path() / fs::u8path("Spitfire \xC3\xA9\xE4\xB8\xAD\xCE\xA9.dat");
  const fs::path copy = dir.path() / fs::u8path("\xD0\x96 copy.dat");
  std::FILE* f = platform::OpenFile(name, "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("wide", f);
  std::fclose(f);
  bool source_failed = false;
  ASSERT_EQ(platform::CopyFile(name, copy, source_failed), 0);
  EXPECT_EQ(ReadBytes(copy), "wide");
  EXPECT_EQ(platform::UnlinkFile(name), 0);
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(platform::OpenFile(name, "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST(PlatformTest, StoredNameSpellsTheEntryAsTheFileSystemDoes) {
  test::TempDir dir;
  WriteBytes(dir / "PLANES.DAT", "x");
  // Windows finds the entry whatever the case asked for; POSIX names are exact.
  const fs::path want = test::kWindows ? dir / "PLANES.DAT" : dir / "planes.dat";
  EXPECT_EQ(platform::StoredName(dir / "planes.dat"), want);
  EXPECT_EQ(platform::StoredName(dir / "missing.dat"), dir / "missing.dat");
}

TEST(PlatformTest, StartedProgramRunsInItsFolderWithItsWordsIntact) {
  test::TempDir dir;
  fs::create_directories(dir / "work dir");
#ifdef _WIN32
  const std::string program = "cmd.exe";
  const std::vector<std::string> args = {"/c", "echo hi>out.txt"};
  const std::string want = "hi\r\n";
#else
  const std::string program = "/bin/sh";
  const std::vector<std::string> args = {"-c", "printf '%s|' \"$@\" > out.txt", "sh", "a b", "it's",
                                         ""};
  const std::string want = "a b|it's||";
#endif
  ASSERT_EQ(platform::StartProcess(program, args, dir / "work dir"), 0);
  // It runs on its own: wait for what it writes.
  const fs::path out = dir / "work dir" / "out.txt";
  for (int i = 0; i < 1000 && ReadBytes(out) != want; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadBytes(out), want);
}

TEST(PlatformTest, MissingProgramOrFolderIsReported) {
  test::TempDir dir;
  EXPECT_EQ(platform::StartProcess("kex-no-such-program", {}, dir.path()), ENOENT);
  EXPECT_EQ(platform::StartProcess((dir / "missing.exe").string(), {}, dir.path()), ENOENT);
  const std::string shell = test::kWindows ? "cmd.exe" : "/bin/sh";
  EXPECT_NE(platform::StartProcess(shell, {test::kWindows ? "/c" : "-c", "exit"}, dir / "missing"),
            0);
}

struct CommandLineCase {
  std::vector<std::wstring> words;
  std::wstring line;
};

TEST(PlatformTest, WindowsCommandLineKeepsEveryWord) {
  const CommandLineCase cases[] = {
      {{L"eaw.exe"}, L"eaw.exe"},
      {{L"C:\\Games\\EAW\\eaw.exe", L"-x"}, L"C:\\Games\\EAW\\eaw.exe -x"},
      {{L"C:\\Program Files\\EAW\\eaw.exe", L""}, L"\"C:\\Program Files\\EAW\\eaw.exe\" \"\""},
      {{L"p", L"say \"hi\""}, L"p \"say \\\"hi\\\"\""},
      {{L"p", L"C:\\my dir\\"}, L"p \"C:\\my dir\\\\\""},
      {{L"p", L"a\\\\\"b"}, L"p \"a\\\\\\\\\\\"b\""},
      {{L"p", L"a\\b"}, L"p a\\b"},
  };
  for (const auto& c : cases) {
    std::wstring line = platform::WindowsCommandLine(c.words);
    EXPECT_EQ(line, c.line);
#ifdef _WIN32
    // The system's own parser gives the words back (the first is the program: never quoted
    // inside, as Windows file names hold no quotes).
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(argv, nullptr);
    std::vector<std::wstring> back(argv, argv + count);
    LocalFree(argv);
    EXPECT_EQ(back, c.words);
#endif
  }
}

}  // namespace
}  // namespace kex
