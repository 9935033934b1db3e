/*
 * Tests the lighting category table and the user LTP values. It covers the names each calculation
 * mode offers, lookup by name and the row limits, and the Epv switch. It also covers flux
 * de-rating by light source and the notices shown for some rows. For user LTPs, it covers field
 * checks that stop at the first failing field and the two-line file that stores the values; a file
 * that can be read at all switches user LTPs on.
 */
#include "design/categories.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "photometry/luminaire_data.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::RecordingHost;
using testing::TempFolder;

TEST(CategoryTable, ModeListsInRowOrder) {
  // CategoryListPosition maps a table row to its place in the mode's list. Row 17 (P3(NZ)) is the
  // eighth local entry, giving 7. Row 6 (P6) is the fifth pathway entry, giving 4.
  EXPECT_EQ(CategoryNames(kCalcModeLocalRoads),
            (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P3R", "P4R", "P3(NZ)"}));
  EXPECT_EQ(CategoryNames(kCalcModePathways),
            (std::vector<std::string>{"P1", "P2", "P3", "P4", "P6", "P7", "P8"}));
  EXPECT_EQ(CategoryListPosition(kCalcModeLocalRoads, 17), 7);
  EXPECT_EQ(CategoryListPosition(kCalcModePathways, 6), 4);
  // A row the mode does not offer selects the first entry.
  EXPECT_EQ(CategoryListPosition(kCalcModePathways, 5), 0);
  EXPECT_EQ(CategoryListPosition(kCalcModeLocalRoads, 12), 0);
}

TEST(CategoryTable, FindByExactName) {
  // Lookup is exact, so case or a leading space fails. A miss returns 0, which is also the
  // placeholder row.
  EXPECT_EQ(FindCategory("P4"), 4);
  EXPECT_EQ(FindCategory("P3(NZ)"), 17);
  EXPECT_EQ(FindCategory("P11c"), 13);
  EXPECT_EQ(FindCategory("p4"), 0);
  EXPECT_EQ(FindCategory(" P4"), 0);
  EXPECT_EQ(FindCategory(""), 0);
}

TEST(CategoryTable, RowsCarryTheirLimits) {
  EXPECT_FLOAT_EQ(Category(3).Eav, 1.75f);
  EXPECT_FLOAT_EQ(Category(4).Eph, 0.14f);
  EXPECT_FLOAT_EQ(Category(13).Epv, 99.0f);
  // P3(NZ) has an Epv value but never tests it.
  EXPECT_FLOAT_EQ(Category(17).Epv, 0.22f);
  // The switch does not follow whether a row has an Epv value: row 17 has 0.22 yet gives "N".
  EXPECT_EQ(EpvSwitchFor(17), "N");
  EXPECT_EQ(EpvSwitchFor(1), "Y");
  EXPECT_EQ(EpvSwitchFor(4), "N");
  // An index from a damaged record reads the all-zero placeholder row.
  EXPECT_EQ(Category(0).Name, "P?");
  // An index past the table, such as 99, reads the same placeholder as 0.
  EXPECT_EQ(Category(99).Name, "P?");
}

TEST(CategoryTable, FluxDerating) {
  struct Case {
    int row;
    int16_t source;
    float factor;
  };
  const Case cases[] = {
      {4, kHPS, 0.75f}, {6, kHPS, 1.0f},  {17, kLPS, 0.5f}, {15, kHPS, 0.75f},
      {1, kLPS, 1.0f},  {4, kMH, 1.0f},   {5, kLED, 1.0f},  {16, kLightSourceNone, 1.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FluxDeratingFactor(c.row, c.source), c.factor) << c.row << " " << c.source;
  }
  EXPECT_EQ(FluxDeratingNotice(4, kHPS),
            "[ HPS light source in use - Initial Lamp Flux will be de-rated by a factor of 0.75 and then other "
            "Maintenance factors applied. ]");
  // The factor is printed with two decimals (0.50). The cases shown that have no de-rating give
  // empty text.
  EXPECT_EQ(FluxDeratingNotice(5, kLPS),
            "[ LPS light source in use - Initial Lamp Flux will be de-rated by a factor of 0.50 and then other "
            "Maintenance factors applied. ]");
  EXPECT_EQ(FluxDeratingNotice(6, kHPS), "");
  EXPECT_EQ(FluxDeratingNotice(4, kCFL), "");
}

TEST(CategoryTable, EffectiveCriteria) {
  // The fields run Eav, Eph, Up, Epv, as the assertions below read them.
  const UserLtps user{2.5f, 0.5f, 8.0f, 0.0f};
  const Criteria fromRow = EffectiveCriteria(3, false, user);
  EXPECT_EQ(fromRow.Eav, 1.75f);
  EXPECT_EQ(fromRow.Eph, 0.3f);
  EXPECT_EQ(fromRow.Up, 10.0f);
  EXPECT_EQ(fromRow.Epv, 0.3f);
  // With user LTPs on, all four values come from the user, including Epv 0 in place of the row's
  // 0.3.
  const Criteria fromUser = EffectiveCriteria(3, true, user);
  EXPECT_EQ(fromUser.Eav, 2.5f);
  EXPECT_EQ(fromUser.Up, 8.0f);
  EXPECT_EQ(fromUser.Epv, 0.0f);
}

TEST(CategoryNotice, WhenShown) {
  // Notices belong to local rows 1 and 2 and pathway rows 5 to 8.
  for (int row : {1, 2}) EXPECT_TRUE(CategoryNoticeText(kCalcModeLocalRoads, row)) << row;
  for (int row : {3, 4, 5, 15, 16, 17}) EXPECT_FALSE(CategoryNoticeText(kCalcModeLocalRoads, row)) << row;
  for (int row : {5, 6, 7, 8}) EXPECT_TRUE(CategoryNoticeText(kCalcModePathways, row)) << row;
  for (int row : {1, 2, 3, 4}) EXPECT_FALSE(CategoryNoticeText(kCalcModePathways, row)) << row;
}

TEST(CategoryNotice, ShownAsInformationWithValidationTitle) {
  AppState state;
  RecordingHost host;
  ShowCategoryNotice(state.ProductTitle, host, kCalcModePathways, 7);
  // A row without a notice posts nothing, so the three calls leave two messages and no beep.
  ShowCategoryNotice(state.ProductTitle, host, kCalcModePathways, 3);  // nothing
  ShowCategoryNotice(state.ProductTitle, host, kCalcModeLocalRoads, 2);
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Beeps, 0);
  EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Information);
  // The title is the product title followed by " - Data Validation".
  EXPECT_EQ(host.Messages[0].Title, "Wayglow - Data Validation");
  EXPECT_EQ(host.Messages[0].Text,
            "Category P5, P6, P7 or P8 has been selected for a Pathway/Cycleway calculation.\r\rThis is "
            "normally not allowed for in the Code, see Table 2.2, but is provided here as some Local "
            "Authorities have requested their use.  Care should be taken when applying either of these "
            "Categories.");
  EXPECT_EQ(host.Messages[1].Text,
            "Category P1 or P2 has been selected for a Local Road calculation.  This is nominally not allowed "
            "for in the Code across the full road width (see third footnote on Table 2.1).\r\rNevertheless, it "
            "is provided in this software but the VERTICAL ILLUMINANCE (Epv) light technical parameter is NOT "
            "assessed.");
}

TEST(UserLtpChecks, FirstFailureInFieldOrder) {
  struct Case {
    UserLtpTexts texts;
    int16_t mode;
    UserLtpField field;
    ValidationCode code;
  };
  const int16_t L = kCalcModeLocalRoads, P = kCalcModePathways;
  using F = UserLtpField;
  // Checks run Eav, Eph, Up, Epv and report the first failure. Code 6 marks a blank field, 30 a
  // value out of range, and 31 an Up in range but not whole. The ranges are Eav 0.1 to 50, Eph
  // 0.01 to 20, Up 5 to 20, and Epv 0 to 20 on pathways only.
  const Case cases[] = {
      {{"2", ".5", "10", ""}, L, F::None, 0},
      {{" 0.1", "0.01", "5", ""}, L, F::None, 0},      // lower bounds are inclusive
      {{"50", "20", "20", "20"}, P, F::None, 0},        // upper bounds too
      {{"  ", "0.5", "10", ""}, L, F::Eav, 6},
      {{"0.09", "0.5", "10", ""}, L, F::Eav, 30},
      {{"abc", "0.5", "10", ""}, L, F::Eav, 30},        // no number reads as 0
      {{"50.5", "", "10", ""}, L, F::Eav, 30},
      {{"2", "", "10", ""}, L, F::Eph, 6},
      {{"2", "20.01", "", ""}, L, F::Eph, 30},
      {{"2", "0.5", "", ""}, L, F::Up, 6},
      {{"2", "0.5", "7.5", ""}, L, F::Up, 31},          // in range, but not whole
      {{"2", "0.5", "4", ""}, L, F::Up, 30},
      {{"2", "0.5", "21", ""}, L, F::Up, 30},
      {{"2", "0.5", "8lx", ""}, L, F::None, 0},         // leading number
      {{"2", "0.5", "10", ""}, P, F::None, 0},          // empty Epv counts as 0
      {{"2", "0.5", "10", "-0.1"}, P, F::Epv, 30},
      {{"2", "0.5", "10", "20.5"}, P, F::Epv, 30},
      {{"2", "0.5", "10", "20.5"}, L, F::None, 0},      // local roads never check Epv
  };
  for (const Case& c : cases) {
    const UserLtpCheck r = CheckUserLtps(c.texts, c.mode);
    EXPECT_EQ(r.Field, c.field) << c.texts.Eav << "|" << c.texts.Eph << "|" << c.texts.Up << "|" << c.texts.Epv;
    EXPECT_EQ(r.Code, c.code) << c.texts.Eav << "|" << c.texts.Eph << "|" << c.texts.Up << "|" << c.texts.Epv;
  }
}

TEST(UserLtpFile, WritesPrintZones) {
  TempFolder folder;
  const std::string path = folder / "Quillon-UserLTPs.dat";
  ASSERT_TRUE(WriteUserLtps(path, {2.0f, 0.5f, 10.0f, 0.0f}));
  // Each number takes a 14-column print zone: a sign space, no leading zero (.5), then padding.
  // The first line holds Eav, Eph and Up, and the second holds Epv, each closing with a space and
  // CRLF.
  EXPECT_EQ(ReadBytes(path), " 2" + std::string(12, ' ') + " .5" + std::string(11, ' ') + " 10 \r\n 0 \r\n");
  ASSERT_TRUE(WriteUserLtps(path, {12.25f, 0.07f, 8.0f, 1.5f}));
  EXPECT_EQ(ReadBytes(path), " 12.25" + std::string(8, ' ') + " .07" + std::string(10, ' ') + " 8 \r\n 1.5 \r\n");
}

TEST(UserLtpFile, RoundTripAndReading) {
  TempFolder folder;
  const std::string path = folder / "Quillon-UserLTPs.dat";
  // A missing file gives an empty result, which leaves user LTPs off.
  EXPECT_FALSE(ReadUserLtps(path));  // no file: switched off

  ASSERT_TRUE(WriteUserLtps(path, {3.5f, 0.7f, 10.0f, 0.22f}));
  auto read = ReadUserLtps(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Eav, 3.5f);
  EXPECT_EQ(read->Eph, 0.7f);
  EXPECT_EQ(read->Up, 10.0f);
  EXPECT_EQ(read->Epv, 0.22f);

  // A file of one line has no Epv.
  folder.Write("one-line.dat", " 2             .5            10 \r\n");
  read = ReadUserLtps(folder / "one-line.dat");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Eav, 2.0f);
  EXPECT_EQ(read->Eph, 0.5f);
  EXPECT_EQ(read->Up, 10.0f);
  EXPECT_EQ(read->Epv, 0.0f);

  // Commas separate as well; a damaged file still switches user LTPs on, with
  // zeros the set-up checks refuse.
  folder.Write("commas.dat", "4,1.5,12,2");
  read = ReadUserLtps(folder / "commas.dat");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Up, 12.0f);
  EXPECT_EQ(read->Epv, 2.0f);
  folder.Write("garbage.dat", "xyz");
  read = ReadUserLtps(folder / "garbage.dat");
  // Unreadable text still gives a value, with all zeros, which CheckUserLtps would then refuse.
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Eav, 0.0f);
  EXPECT_EQ(read->Up, 0.0f);

  DeleteUserLtps(path);
  EXPECT_FALSE(ReadUserLtps(path));
  // Deleting a file that is already gone raises no error.
  DeleteUserLtps(path);  // already gone: no error
}

TEST(UserLtpFile, LocalRoadFormWritesEpvZero) {
  TempFolder folder;
  const std::string path = folder / "u.dat";
  // An empty Epv text becomes 0, so the last five bytes are " 0 \r\n".
  const UserLtps values = UserLtpsFromTexts({" 2", " .5", " 10", ""});
  ASSERT_TRUE(WriteUserLtps(path, values));
  EXPECT_EQ(ReadBytes(path).substr(ReadBytes(path).size() - 5), " 0 \r\n");
}

TEST(UserLtpFile, UnwritableFolderFails) {
  // A folder that does not exist makes the write return false.
  EXPECT_FALSE(WriteUserLtps("/nonexistent-folder/u.dat", {2, 0.5f, 10, 0}));
}

}  // namespace
}  // namespace wayglow
