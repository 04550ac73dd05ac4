/*
 * Tests the reading and writing of picture menu files: a header of kMenuHeaderSize bytes followed
 * by entries. Each entry is a stored length byte (name size plus one), three further bytes, the
 * zero-terminated name and a trailer of kMenuTrailerSize bytes. DecodeMenu takes the expected
 * entry count and refuses a file that ends early, while EncodeMenu rebuilds the bytes, so a
 * renamed entry shifts every later one. PictureMenus reads and writes one menu per country and
 * finds the file whatever the case of its name. The helpers build files from seeded byte patterns
 * so that each header and trailer can be told apart.
 */
#include "gamedata/picture_menu.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

namespace kex {
namespace {

using test::PatternBytes;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// One entry as a file holds it, with `junk` in bytes 1..3.
std::string EntryBytes(const std::string& name, const std::string& trailer, char junk = 0) {
  // The stored length counts the terminating zero, so "Hurricane" gives 10.
  std::string entry(1, static_cast<char>(name.size() + 1));
  entry.append(3, junk);
  return entry + name + '\0' + trailer;
}

// Each trailer gets its own pattern seed, so a trailer moved to the wrong entry would not compare
// equal.
std::string Trailer(int i) { return PatternBytes(kMenuTrailerSize, 100 + i); }
std::string Header() { return PatternBytes(kMenuHeaderSize, 7); }

// A menu file of `count` entries named "Plane 0", "Plane 1" ...
std::string MenuBytes(int count, char junk = 0) {
  std::string data = Header();
  for (int i = 0; i < count; ++i)
    data += EntryBytes("Plane " + std::to_string(i), Trailer(i), junk);
  return data;
}

TEST(PictureMenu, HurricaneEntryIs29Bytes) {
  Menu menu{Header(), {}};
  menu.entries.emplace_back().SetName("Hurricane");
  menu.entries[0].trailer = Trailer(0);
  std::string image = EncodeMenu(menu);
  EXPECT_EQ(menu.entries[0].mlen(), 10);
  EXPECT_EQ(image, Header() + EntryBytes("Hurricane", Trailer(0)));
  // 29 = 1 length byte + 3 bytes + 9 letters + 1 zero, plus the trailer, which puts the trailer at
  // 15 bytes.
  EXPECT_EQ(image.size() - kMenuHeaderSize, 29u);
}

TEST(PictureMenu, WritingBackUnchangedKeepsAllButEntryBytesOneToThree) {
  // Junk 'z' fills bytes 1..3 and text follows the 11th entry; the encoded menu has zeros in those
  // bytes and ends at the last entry.
  std::string file = MenuBytes(11, 'z') + "after the last entry";
  Menu menu = DecodeMenu(file, 11);
  EXPECT_EQ(EncodeMenu(menu), MenuBytes(11, 0));
  EXPECT_EQ(menu.entries[3].name(), "Plane 3");
  EXPECT_EQ(menu.entries[3].trailer, Trailer(3));
}

TEST(PictureMenu, ALongerNameMovesLaterEntriesAndKeepsHeaderAndTrailers) {
  std::string file = Header() + EntryBytes("Spit IX", Trailer(0)) +
                     EntryBytes("Typhoon", Trailer(1)) + EntryBytes("Tempest", Trailer(2));
  Menu menu = DecodeMenu(file, 3);
  menu.entries[1].SetName("Typhoon Mk I");
  std::string image = EncodeMenu(menu);
  EXPECT_EQ(image, Header() + EntryBytes("Spit IX", Trailer(0)) +
                       EntryBytes("Typhoon Mk I", Trailer(1)) + EntryBytes("Tempest", Trailer(2)));
  // The name grows from 7 to 12 letters, so the file grows by 5, and the last entry ("Tempest", 1
  // + 3 + 8 + 15 = 27 bytes) is moved unchanged.
  EXPECT_EQ(image.size(), file.size() + 5);
  EXPECT_EQ(image.substr(image.size() - 27), file.substr(file.size() - 27));
}

TEST(PictureMenu, NameEndsAtTheFirstZeroOfItsField) {
  // The first field's stored length is 6, but its name stops at the first zero. The second field
  // has length 3 and no zero at all; its name is cut to the first two bytes, with the last byte
  // taken as the terminator's place.
  std::string field_with_zero = std::string(1, 6) + std::string(3, 0) + std::string("Ab\0cd\0", 6);
  std::string field_without_zero = std::string(1, 3) + std::string(3, 0) + "xyz";
  Menu menu =
      DecodeMenu(Header() + field_with_zero + Trailer(0) + field_without_zero + Trailer(1), 2);
  EXPECT_EQ(menu.entries[0].name(), "Ab");
  // mlen is worked out from the name (2 + 1), not kept from the stored 6.
  EXPECT_EQ(menu.entries[0].mlen(), 3);
  EXPECT_EQ(menu.entries[1].name(), "xy");
  // The next trailer is read after the whole stored field, not after the name.
  EXPECT_EQ(menu.entries[1].trailer, Trailer(1));
}

struct TruncationCase {
  const char* what;
  std::string data;
  const char* message;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TruncationCase& c, std::ostream* os) { *os << c.what; }

class MenuDamage : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(MenuDamage, IsRefused) {
  const TruncationCase& c = GetParam();
  try {
    // Each case asks for 9 entries, and the message must say where the file ends.
    DecodeMenu(c.data, 9);
    FAIL() << c.what << " was accepted";
  } catch (const Refused& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// InsideTheName takes 35 as the header size: 35 header bytes, 4 before the name and 3 letters of
// "Plane 0" end the file inside entry 1's name. StoredLength0 puts an entry of 1 + 3 + 15 zero
// bytes first, so its length byte is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuDamage,
    ::testing::Values(
        TruncationCase{"Empty", "", "header"},
        TruncationCase{"InsideTheHeader", Header().substr(0, 34), "header"},
        TruncationCase{"BeforeAnEntry", MenuBytes(8), "before entry 9"},
        TruncationCase{"InsideTheName", MenuBytes(9).substr(0, 35 + 4 + 3), "inside entry 1"},
        TruncationCase{"InsideTheTrailer", MenuBytes(9).substr(0, MenuBytes(9).size() - 1),
                       "inside entry 9"},
        TruncationCase{"StoredLength0", Header() + std::string(19, '\0') + MenuBytes(8),
                       "length of 0"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PictureMenu, NamesLongerThan254CharactersAreRefused) {
  MenuEntry entry;
  entry.SetName(std::string(254, 'a'));
  // 254 letters plus the zero give 255, the largest value a length byte holds; 255 letters would
  // need 256.
  EXPECT_EQ(entry.mlen(), 255);
  EXPECT_THROW(entry.SetName(std::string(255, 'a')), Refused);
  EXPECT_EQ(entry.name().size(), 254u) << "a refused name leaves the entry as it was";
  EXPECT_THROW(CheckMenuName(std::string(255, 'a')), Refused);
}

TEST(PictureMenu, ByteNumbersPutASpaceBeforeEachValue) {
  // Bytes 12, 0 and 255 come out in decimal, each after one space, so the text starts with a
  // space.
  EXPECT_EQ(ByteNumbers(std::string("\x0c\x00\xff", 3)), " 12 0 255");
}

class PictureMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each file name uses a different case, because the lookup must ignore case.
    WriteBytes(dir_ / "PICPLNB.MNU", MenuBytes(9, 'j'));
    WriteBytes(dir_ / "picplna.mnu", MenuBytes(9));
    WriteBytes(dir_ / "Picplng.mnu", MenuBytes(11));
  }
  TempDir dir_;
};

TEST_F(PictureMenusTest, EachCountryReadsItsOwnFileAndEntryCount) {
  PictureMenus menus;
  // Countries 0, 1 and 2 read PICPLNB, picplna and Picplng with 9, 9 and 11 entries.
  const std::pair<int, std::size_t> expected[] = {{0, 9}, {1, 9}, {2, 11}};
  for (auto [country, count] : expected) {
    menus.Pmensee(dir_.path(), country);
    EXPECT_EQ(menus.country(), country);
    EXPECT_EQ(menus.menu().entries.size(), count);
  }
}

TEST_F(PictureMenusTest, RenamedEntryIsWrittenToTheExistingFileWhateverItsCase) {
  PictureMenus menus;
  menus.Pmensee(dir_.path(), 0);
  menus.SetName(2, "Spitfire Mk IX");
  // The menu is written back into PICPLNB.MNU; a separate lowercase file would mean the name was
  // not matched.
  menus.pmenwrite(dir_.path(), 0);
  EXPECT_FALSE(test::HasExactName(dir_.path(), "picplnb.mnu")) << "the write created a second file";
  Menu written = DecodeMenu(ReadBytes(dir_ / "PICPLNB.MNU"), 9);
  EXPECT_EQ(written.entries[2].name(), "Spitfire Mk IX");
  EXPECT_EQ(written.entries[8].name(), "Plane 8");
  // Entries are numbered 0..8 for this menu, so 9 is past the end.
  EXPECT_THROW(menus.SetName(9, "x"), Refused) << "a British menu has 9 entries";
}

TEST_F(PictureMenusTest, MissingOrTruncatedMenuIsReportedAndLeftAlone) {
  PictureMenus menus;
  menus.Pmensee(dir_.path(), 1);
  fs::remove(dir_ / "PICPLNB.MNU");
  try {
    menus.Pmensee(dir_.path(), 0);
    FAIL() << "a missing menu was read";
  } catch (const FileError& e) {
    // The error names the file in lower case, since no file of any case was found.
    EXPECT_NE(e.path().find("picplnb.mnu"), std::string::npos) << e.what();
  }
  std::string truncated = MenuBytes(11).substr(0, 200);
  WriteBytes(dir_ / "Picplng.mnu", truncated);
  try {
    menus.Pmensee(dir_.path(), 2);
    FAIL() << "a truncated menu was read";
  } catch (const Refused& e) {
    // A damaged file is named as it stands on disk.
    EXPECT_NE(std::string(e.what()).find("Picplng.mnu"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(dir_ / "Picplng.mnu"), truncated);
  // Both failures leave country 1's menu held; writing it as country 2 is refused, so the
  // truncated file is not overwritten.
  EXPECT_EQ(menus.country(), 1) << "the menu read before is kept";
  EXPECT_THROW(menus.pmenwrite(dir_.path(), 2), Refused);
  EXPECT_EQ(ReadBytes(dir_ / "Picplng.mnu"), truncated);
}

TEST_F(PictureMenusTest, FailedWriteLeavesTheMenuWhole) {
  PictureMenus menus;
  menus.Pmensee(dir_.path(), 1);
  menus.SetName(0, "P-51D Mustang");
  {
    // The write fails, and the file must keep all its old bytes rather than be left half written.
    test::ScopedFault full(FsOp::kWrite, "picplna.mnu", std::errc::no_space_on_device);
    EXPECT_THROW(menus.pmenwrite(dir_.path(), 1), FileError);
  }
  EXPECT_EQ(ReadBytes(dir_ / "picplna.mnu"), MenuBytes(9));
}

}  // namespace
}  // namespace kex
