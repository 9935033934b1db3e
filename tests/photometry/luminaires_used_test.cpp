/*
 * Tests the luminaires-used file, a file of fixed-size records in which record 1 holds the number
 * of the last record and each later record holds one I-table path with its luminaire in fixed
 * character columns. The tests check the exact bytes, the round trip through LuminaireRecordText
 * and ParseLuminaireRecord, one record per path matched without regard to case, and recovery when
 * the count record is damaged.
 */
#include "photometry/luminaires_used.h"

#include <gtest/gtest.h>

#include "base/record_file.h"
#include "base/text_util.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Sets every field so that each column of the record holds text.
LuminaireData Sample() {
  LuminaireData lum;
  lum.Description = "Post top";
  lum.LampText = "70W MH";
  lum.StoresCode = "ST-1";
  lum.LampFlux = 3800.0f;
  lum.MaintenanceFactor = 0.7f;
  lum.UpcastAngle = 5.0f;
  lum.LightSource = kOther;
  lum.ClassificationType = 0;
  lum.IpRating = 5;
  return lum;
}

// Each record is kLuminaireRecordSize bytes: a two-byte little-endian length of 256, then 256
// characters, then zero bytes to the end. The first record holds only the count " 2".
TEST(LuminairesUsed, FileLayoutIsByteExact) {
  TempFolder dir;
  const std::string file = dir / "Quillon-LuminairesUsed.dat";
  ASSERT_TRUE(RememberLuminaire(file, "C:/A/X.CIE", Sample()));

  const std::string bytes = ReadBytes(file);
  ASSERT_EQ(bytes.size(), 2u * kLuminaireRecordSize);
  const std::string count("\x00\x01", 2);  // 256 characters, little-endian
  EXPECT_EQ(bytes.substr(0, 2 + 256), count + " 2" + std::string(254, ' '));
  EXPECT_EQ(bytes.substr(2 + 256, 254), std::string(254, '\0'));

  const std::string record = bytes.substr(kLuminaireRecordSize);
  EXPECT_EQ(record.substr(0, 2), count);
  // Each column is left-aligned and padded with spaces. Numbers are written without a leading zero
  // (0.7 becomes ".7"), and the digit codes start at character 237.
  const std::string expected = std::string("C:/A/X.CIE") + std::string(118, ' ') +   // 1-128
                               "Post top" + std::string(32, ' ') +                // 129-168
                               "70W MH" + std::string(34, ' ') +                  // 169-208
                               "ST-1      " +                                     // 209-218
                               "3800  " + ".7    " + "5     " +                   // 219-236
                               "405" + std::string(17, ' ');                      // 237-256
  EXPECT_EQ(record.substr(2, 256), expected);
  EXPECT_EQ(record.substr(2 + 256), std::string(254, '\0'));
}

// Every field survives a write and a read. A missing light source is written as a blank at
// character 237.
TEST(LuminairesUsed, RecordTextsReadBack) {
  LuminaireData lum = Sample();
  lum.LampFlux = 100000.0f;
  lum.MaintenanceFactor = 0.65f;
  lum.UpcastAngle = 12.5f;
  lum.LightSource = kMV;
  lum.IpRating = 6;
  const RememberedLuminaire back = ParseLuminaireRecord(LuminaireRecordText("/x/y.cie", lum));
  EXPECT_EQ(back.ItablePath, "/x/y.cie");
  EXPECT_EQ(back.Luminaire.Description, "Post top");
  EXPECT_EQ(back.Luminaire.LampText, "70W MH");
  EXPECT_EQ(back.Luminaire.StoresCode, "ST-1");
  EXPECT_EQ(back.Luminaire.LampFlux, 100000.0f);
  EXPECT_EQ(back.Luminaire.MaintenanceFactor, 0.65f);
  EXPECT_EQ(back.Luminaire.UpcastAngle, 12.5f);
  EXPECT_EQ(back.Luminaire.LightSource, kMV);
  EXPECT_EQ(back.Luminaire.IpRating, 6);

  // No light source: a blank digit. A record converted from the older file
  // has blanks from character 237 on.
  lum.LightSource = kLightSourceNone;
  EXPECT_EQ(LuminaireRecordText("/p", lum).substr(236, 3), " 06");
  // Blanks from character 237 on read as no light source, zero classification, zero IP rating and
  // zero system power, while the earlier columns still parse.
  const std::string converted = LuminaireRecordText("/p", Sample()).substr(0, 236) + std::string(20, ' ');
  const LuminaireData old = ParseLuminaireRecord(converted).Luminaire;
  EXPECT_EQ(old.LightSource, kLightSourceNone);
  EXPECT_EQ(old.ClassificationType, 0);
  EXPECT_EQ(old.IpRating, 0);
  EXPECT_EQ(old.LampFlux, 3800.0f);
  EXPECT_EQ(old.SystemPower, 0.0f);

  // A known system power takes characters 240-245, blanks otherwise (so a
  // record without one is the record it always was).
  lum.SystemPower = 158.5f;
  const std::string withPower = LuminaireRecordText("/p", lum);
  EXPECT_EQ(withPower.size(), 256u);
  EXPECT_EQ(withPower.substr(236, 20), " 06158.5" + std::string(12, ' '));
  EXPECT_EQ(ParseLuminaireRecord(withPower).Luminaire.SystemPower, 158.5f);
  EXPECT_EQ(ParseLuminaireRecord(withPower).Luminaire.IpRating, 6);
}

// A path already present, in any letter case, overwrites its own record, so the file holds record
// 2 as its last. A new path appends record 3, and the count record then reads "3".
TEST(LuminairesUsed, OneRecordPerPathFoundWithoutRegardToCase) {
  TempFolder dir;
  const std::string file = dir / "used.dat";
  EXPECT_FALSE(FindRememberedLuminaire(file, "C:/A/X.CIE").has_value());

  LuminaireData first = Sample();
  ASSERT_TRUE(RememberLuminaire(file, "C:/A/X.CIE", first));
  first.Description = "Changed";
  ASSERT_TRUE(RememberLuminaire(file, "c:/a/x.cie", first));
  EXPECT_EQ(LastLuminaireRecord(file), 2);

  LuminaireData second = Sample();
  second.Description = "Second";
  ASSERT_TRUE(RememberLuminaire(file, "/b/y.cie", second));
  EXPECT_EQ(Trim(ReadFixedRecord(file, kLuminaireRecordSize, 1)), "3");

  EXPECT_EQ(FindRememberedLuminaire(file, "C:/A/x.Cie")->Description, "Changed");
  EXPECT_EQ(FindRememberedLuminaire(file, "/B/Y.CIE")->Description, "Second");
  EXPECT_FALSE(FindRememberedLuminaire(file, "/b/z.cie").has_value());
}

// A count that is not a number, zero, past the end or huge is replaced. The next write finds the
// existing record, appends exactly one more, and leaves the file at three records with both
// luminaires findable.
TEST(LuminairesUsed, DamagedCountLosesNoRecordAndLeavesNoGap) {
  for (const char* recordOne : {"garbage", " 0", " 9", " 40000"}) {
    SCOPED_TRACE(recordOne);
    TempFolder dir;
    const std::string file = dir / "used.dat";
    ASSERT_TRUE(RememberLuminaire(file, "/a.cie", Sample()));
    ASSERT_TRUE(WriteFixedRecord(file, kLuminaireRecordSize, 1, recordOne));

    LuminaireData other = Sample();
    other.Description = "Other";
    ASSERT_TRUE(RememberLuminaire(file, "/other.cie", other));
    EXPECT_EQ(Trim(ReadFixedRecord(file, kLuminaireRecordSize, 1)), "3");
    EXPECT_EQ(ReadBytes(file).size(), 3u * kLuminaireRecordSize);
    EXPECT_EQ(FindRememberedLuminaire(file, "/a.cie")->Description, "Post top");
    EXPECT_EQ(FindRememberedLuminaire(file, "/other.cie")->Description, "Other");
  }
}

}  // namespace
}  // namespace wayglow
