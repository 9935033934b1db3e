#include "app/multi_file_mode.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

MultiFileModeRecord SampleRecord() {
  MultiFileModeRecord r;
  r.Folder = "/data/itables/";
  r.Luminaire.LampFlux = 3800.0f;
  r.Luminaire.MaintenanceFactor = 0.7f;
  r.Luminaire.UpcastAngle = 5.0f;
  r.Luminaire.Description = "Post top, 150W, clear";
  r.Luminaire.LampText = "150W HPS";
  r.Luminaire.StoresCode = "ST-1";
  r.Luminaire.LightSource = 2;
  r.Luminaire.ClassificationType = 3;
  r.Luminaire.IpRating = 6;
  return r;
}

TEST(MultiFileModeFile, WritesTheSevenLinesLaidOut) {
  TempFolder dir;
  const std::string path = dir / "Quillon-MultiFileMode.dat";
  ASSERT_TRUE(WriteMultiFileModeFile(path, SampleRecord()));
  EXPECT_EQ(ReadBytes(path),
            "/data/itables/\r\n"
            " 3800  .7  5 \r\n"
            "Post top, 150W, clear\r\n"
            "150W HPS\r\n"
            "ST-1\r\n"
            " 2             3 \r\n"  // the second number's sign place is column 15
            " 6 \r\n");
}

TEST(MultiFileModeFile, RoundTripKeepsCommasAndNegativeCodes) {
  TempFolder dir;
  const std::string path = dir / "m.dat";
  MultiFileModeRecord in = SampleRecord();
  in.Luminaire.Description = ",lead, inner,, and trailing,";
  in.Luminaire.LightSource = -1;
  in.Luminaire.LampFlux = 0.0f;
  in.Luminaire.MaintenanceFactor = 0.65f;
  ASSERT_TRUE(WriteMultiFileModeFile(path, in));
  const auto out = ReadMultiFileModeFile(path);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->Folder, in.Folder);
  EXPECT_EQ(out->Luminaire.Description, in.Luminaire.Description);
  EXPECT_EQ(out->Luminaire.LampText, in.Luminaire.LampText);
  EXPECT_EQ(out->Luminaire.StoresCode, in.Luminaire.StoresCode);
  EXPECT_EQ(out->Luminaire.LampFlux, 0.0f);
  EXPECT_EQ(out->Luminaire.MaintenanceFactor, 0.65f);
  EXPECT_EQ(out->Luminaire.UpcastAngle, 5.0f);
  EXPECT_EQ(out->Luminaire.LightSource, -1);
  EXPECT_EQ(out->Luminaire.ClassificationType, 3);
  EXPECT_EQ(out->Luminaire.IpRating, 6);
}

TEST(MultiFileModeFile, MissingTrailingLinesKeepDefaults) {
  TempFolder dir;
  const std::string path = dir.Write("m.dat", "/x/\r\n 2000  .8  0 \r\nDesc\r\nLamp\r\n\r\n");
  const auto out = ReadMultiFileModeFile(path);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->Luminaire.LampFlux, 2000.0f);
  EXPECT_EQ(out->Luminaire.MaintenanceFactor, 0.8f);
  EXPECT_EQ(out->Luminaire.UpcastAngle, 0.0f);
  EXPECT_EQ(out->Luminaire.StoresCode, "");
  EXPECT_EQ(out->Luminaire.LightSource, -1);
  EXPECT_EQ(out->Luminaire.ClassificationType, 0);
  EXPECT_EQ(out->Luminaire.IpRating, 0);
}

TEST(MultiFileModeFile, MissingOrDamagedFileReadsAsNothing) {
  TempFolder dir;
  EXPECT_FALSE(ReadMultiFileModeFile(dir / "absent.dat").has_value());
  EXPECT_FALSE(ReadMultiFileModeFile(dir.Write("short.dat", "/x/\r\n 1 2 3 \r\n")).has_value());
  EXPECT_FALSE(ReadMultiFileModeFile(dir.Write("two.dat", "/x/\r\n 1  2 \r\nd\r\nl\r\ns\r\n")).has_value());
}

}  // namespace
}  // namespace wayglow
