/*
 * Checks the UWLR calculation. Tables built from intensity formulas test UwlrOfTable's known
 * ratios, tilt behaviour and exact agreement between a half table and its full twin. The quick
 * cone directions and cell lookups must match the library and walking versions bit for bit. A
 * fixture then drives CalcUwlr on I-tables written to a temporary folder and covers its error
 * messages, its result cache keyed per file, angle and modification stamp, and damaged caches. The
 * range dialog's open, accept and cancel paths are checked last, against AppState fields.
 */
#include "tools/uwlr.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "base/file_util.h"
#include "base/text_util.h"
#include "reports/report_file.h"
#include "support/recording_host.h"
#include "tools/tool_fixtures.h"

namespace wayglow::testing {
namespace {

// The ratio as the reports print it.
std::string OneDecimal(float v) { return FormatNumber("##0.0", v); }

// A narrow beam thrown towards the file azimuth 90 at gamma 80.
double BeamTowards90(float gamma, float azimuth) {
  // Gives 500 only inside a box of azimuths 60 to 120 and gammas 70 to 85, so untilted all of the
  // light stays below the horizon and the ratio is exactly 0.
  return (azimuth >= 60.0f && azimuth <= 120.0f && gamma >= 70.0f && gamma <= 85.0f) ? 500.0 : 0.0;
}

// A symmetric distribution that differs from plane to plane, given for the
// front half (file azimuths 270 through 0 to 90) ...
double Lopsided(float gamma, float azimuth) {
  // Turns 270..360 into -90..0 so the formula runs on without a jump across azimuth 0: azimuth 300
  // becomes -60, and at gamma 0 gives 300 - 180 = 120, while azimuth 60 gives 480.
  const float a = azimuth >= 270.0f ? azimuth - 360.0f : azimuth;  // -90 .. 90
  // Past gamma 105 the intensity is a flat 10, so light can reach the upper half even untilted.
  return gamma <= 105.0f ? 300.0 + 3.0 * a + 2.0 * gamma : 10.0;
}
// ... and its twin with all 52 planes, the back half written out as the mirror
// image about the 90-270 plane (azimuth a looks like azimuth 180 - a).
double LopsidedTwin(float gamma, float azimuth) {
  if (azimuth > 90.0f && azimuth < 270.0f) return Lopsided(gamma, 180.0f - azimuth);
  return Lopsided(gamma, azimuth);
}

TEST(UwlrOfTable, FiguresOfKnownDistributions) {
  struct Case {
    const char* name;
    IntensityFormula f;
    float angle;
    const char* uwlr;
  };
  // Uniform light leaves half the flux above the horizon at any tilt. The cosine lamp sends none
  // up untilted, half at 90 and all when turned over at 180, and the same figure for +20 and -20.
  const Case cases[] = {
      {"uniform", Uniform, 0.0f, "50.0"},     {"uniform", Uniform, 20.0f, "50.0"},
      {"uniform", Uniform, -45.0f, "50.0"},   {"uniform", Uniform, 90.0f, "50.0"},
      {"uniform", Uniform, 180.0f, "50.0"},   {"cosine", CosineDown, 0.0f, "0.0"},
      {"cosine", CosineDown, 20.0f, "3.0"},   {"cosine", CosineDown, -20.0f, "3.0"},
      {"cosine", CosineDown, 45.0f, "14.7"},  {"cosine", CosineDown, 90.0f, "50.0"},
      {"cosine", CosineDown, 180.0f, "100.0"},
  };
  for (const auto& c : cases) {
    // The true argument builds a symmetric table from the formula, in the order a file would hold
    // it.
    const UwlrResult r = UwlrOfTable(MakeFileOrderTable(true, c.f), c.angle);
    EXPECT_EQ(OneDecimal(r.Uwlr), c.uwlr) << c.name << " at " << c.angle;
  }
  // 4 pi x 100 whatever the tilt.
  for (float angle : {0.0f, 30.0f, -90.0f}) {
    // Uniform intensity 100 over the full sphere is 400 pi, about 1256.6 lm, and tilting only
    // moves the flux around.
    EXPECT_NEAR(UwlrOfTable(MakeFileOrderTable(true, Uniform), angle).TotalFlux, 1256.6f, 0.1f);
  }
}

TEST(UwlrOfTable, TiltIsSymmetricInSignForASymmetricLuminaire) {
  const auto cosine = MakeFileOrderTable(true, CosineDown);
  for (float angle : {5.0f, 20.0f, 37.5f}) {
    // The cosine distribution has rotational symmetry, so tilting either way must agree within
    // 1e-4 and print the same decimal.
    const float up = UwlrOfTable(cosine, angle).Uwlr, down = UwlrOfTable(cosine, -angle).Uwlr;
    EXPECT_NEAR(up, down, 1e-4f) << angle;
    EXPECT_EQ(OneDecimal(up), OneDecimal(down)) << angle;
  }
}

TEST(UwlrOfTable, PositiveUpcastRaisesTheSideOfAzimuth90) {
  const auto beam = MakeFileOrderTable(false, BeamTowards90);
  // Untilted, no part of the beam is above gamma 90.
  EXPECT_EQ(UwlrOfTable(beam, 0.0f).Uwlr, 0.0f);
  EXPECT_GT(UwlrOfTable(beam, 20.0f).Uwlr, 30.0f);
  // A negative tilt turns the beam further down, so nothing rises.
  EXPECT_EQ(UwlrOfTable(beam, -20.0f).Uwlr, 0.0f);
}

TEST(UwlrOfTable, SymmetricTableEqualsItsMirrored52PlaneTwin) {
  const auto half = MakeFileOrderTable(true, Lopsided);
  const auto twin = MakeFileOrderTable(false, LopsidedTwin);
  for (float angle : {0.0f, 10.0f, 45.0f, 90.0f}) {
    const UwlrResult a = UwlrOfTable(half, angle), b = UwlrOfTable(twin, angle);
    // Exact float equality is required here, not nearness.
    EXPECT_EQ(a.Uwlr, b.Uwlr) << angle;
    EXPECT_EQ(a.TotalFlux, b.TotalFlux) << angle;
  }
}

TEST(UwlrOfTable, NoLightGivesZeroNotNaN) {
  // With no light both the upward and the total flux are zero, and the ratio must come out 0
  // rather than 0/0.
  const UwlrResult r = UwlrOfTable(MakeFileOrderTable(true, [](float, float) { return 0.0; }), 10.0f);
  EXPECT_EQ(r.Uwlr, 0.0f);
  EXPECT_EQ(r.TotalFlux, 0.0f);
}

// The directions of every cone, worked out with the quick elementary
// functions (the library where they cannot vouch), are bit for bit those of
// the library alone, over upcast angles from -180 to 180 degrees.
TEST(UwlrOfTable, ConesOfTheQuickFunctionsAreTheLibrarys) {
  // Signed zero, tiny values and values one float step either side of 90 and 180 are where the
  // quick functions are most likely to differ.
  std::vector<float> upcasts = {-0.0f, 1e-6f, 89.99999f, 90.00001f, 179.99998f, -179.99998f, 12.3456789f};
  // Odd whole angles get a 0.37 offset in the sign of i, because i % 2 is -1 for negative odd i:
  // -3 becomes -3.37 and 5 becomes 5.37.
  for (int i = -180; i <= 180; ++i) upcasts.push_back(static_cast<float>(i) + 0.37f * static_cast<float>(i % 2));
  for (const float upcast : upcasts) {
    for (int gamma = 0; gamma <= 180; ++gamma) {
      // The third argument true makes the calculation use only the library's functions.
      const auto quick = UwlrConeDirections(gamma, upcast), library = UwlrConeDirections(gamma, upcast, true);
      for (size_t i = 0; i < quick.size(); ++i) {
        // Compares raw bits, so +0 against -0 or any last-place difference fails; the message
        // takes cone index i to be azimuth C = 10 i.
        ASSERT_TRUE(std::bit_cast<uint32_t>(quick[i].Gamma) == std::bit_cast<uint32_t>(library[i].Gamma) &&
                    std::bit_cast<uint32_t>(quick[i].C) == std::bit_cast<uint32_t>(library[i].C))
            << "upcast " << upcast << ", cone " << gamma << ", C " << i * 10 << ": " << quick[i].Gamma << ", "
            << quick[i].C << " against " << library[i].Gamma << ", " << library[i].C;
      }
    }
  }
}

// The looked-up cells of the file's grid are the cells the walks over the
// angles find: every angle of the grid and of the bands, their float
// neighbours, a fine sweep past both ends, and what lies outside.
TEST(UwlrCells, LookUpsFindTheCellsOfTheWalks) {
  // Signed zeros, denormal-sized values, huge values, infinities and NaN must all land in the same
  // cell both ways.
  std::vector<float> angles = {-0.0f, 1e-30f, -1e-30f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  // i from -20 to 160 steps through the multiples of 2.5 from -50 to 400, which takes in every
  // grid and band angle and runs past both ends.
  for (int i = -20; i <= 160; ++i) {  // multiples of 2.5 from -50 to 400
    float a = static_cast<float>(i) * 2.5f;
    angles.push_back(a);
    for (int step = 0; step < 3; ++step) {
      a = std::nextafter(a, -1e9f);
      angles.push_back(a);
    }
    a = static_cast<float>(i) * 2.5f;
    for (int step = 0; step < 3; ++step) {
      a = std::nextafter(a, 1e9f);
      angles.push_back(a);
    }
  }
  // A sweep in steps of 0.001 from -2 to 364, about 366,000 angles.
  for (int i = -2000; i <= 364000; ++i) angles.push_back(static_cast<float>(i) * 0.001f);
  for (const float a : angles) {
    // The lookups must agree with the walks on the row and on the azimuth cell's position and both
    // bounding planes.
    ASSERT_EQ(UwlrGammaRow(a), UwlrGammaRowByWalk(a)) << a;
    const UwlrAzimuthCell look = UwlrAzimuthCellOf(a), walk = UwlrAzimuthCellByWalk(a);
    ASSERT_EQ(look.Position, walk.Position) << a;
    ASSERT_EQ(look.C1, walk.C1) << a;
    ASSERT_EQ(look.C2, walk.C2) << a;
  }
}

// ------------------------------------------------------------------ CalcUwlr

class CalcUwlrTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Each test gets a fresh state rooted in its own folder, so cache files never carry over between
  // tests.
  AppState state = ToolState(folder);
  RecordingHost host;
  // The cache path comes from the same stem that Calc passes to CalcUwlr.
  std::string cache = UwlrCacheFile(state.UwlrResultStem);

  std::string WriteTable(const std::string& name, bool symmetric, const IntensityFormula& f) {
    return folder.Write(name, ItableText(symmetric, f));
  }
  UwlrResult Calc(const std::string& path, float angle) {
    return CalcUwlr(state, host, state.UwlrResultStem, path, angle);
  }
  // A cache that has not been written yet reads as no lines.
  std::vector<std::string> CacheLines() { return ReadTextLines(cache).value_or(std::vector<std::string>{}); }
  // Only the cache and the I-tables may be left in the folder.
  void ExpectNoTemporaryFiles() {
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
      // A .tmp file left behind means a write did not finish or was not cleaned up.
      EXPECT_EQ(e.path().extension().string() == ".tmp", false) << e.path();
    }
  }
};

TEST_F(CalcUwlrTest, RealTablesMatchTheirFileOrderFigures) {
  const std::string sym = folder.Write("lop.cie", ItableText(true, Lopsided));
  const std::string asym = folder.Write("twin.cie", ItableText(false, LopsidedTwin));
  // The symmetric file and its 52-plane twin both go through reading from disk and then the
  // calculation.
  const UwlrResult a = Calc(sym, 15.0f), b = Calc(asym, 15.0f);
  ASSERT_TRUE(a.Ok() && b.Ok());
  // Reading the file back loses nothing: the result equals the in-memory table's exactly.
  EXPECT_EQ(a.Uwlr, UwlrOfTable(MakeFileOrderTable(true, Lopsided), 15.0f).Uwlr);
  EXPECT_EQ(a.Uwlr, b.Uwlr);
  EXPECT_TRUE(host.Messages.empty());
  ExpectNoTemporaryFiles();
}

// Exact figures of the shared I-tables, as the cache keeps them, recorded from
// the calculation done one sample at a time with the library's functions. At
// each of these angles some samples fall back on the library.
TEST_F(CalcUwlrTest, SharedTablesGiveTheirRecordedFigures) {
  // The figures are hexadecimal float literals, so the comparisons below are exact to the bit.
  const struct {
    const char* file;
    float angle, uwlr, upward, total;
  } cases[] = {
      {"01-cobrahead-hps150-type2.cie", 0.3f, 0x1.d0ebccp-5f, 0x1.b1373ap-2f, 0x1.74b8d2p+9f},
      {"01-cobrahead-hps150-type2.cie", 90.0f, 0x1.4174f4p+6f, 0x1.2d5488p+9f, 0x1.76f4a8p+9f},
      {"01-cobrahead-hps150-type2.cie", 179.75f, 0x1.8fd11cp+6f, 0x1.748fd6p+9f, 0x1.74bb88p+9f},
      {"04-area-mh100-type4.cie", 0.3f, 0.0f, 0.0f, 0x1.2476b8p+9f},
      {"04-area-mh100-type4.cie", -90.0f, 0x1.9ab3b2p+4f, 0x1.2bef3ap+7f, 0x1.241e6ep+9f},
      {"04-area-mh100-type4.cie", 179.75f, 0x1.9p+6f, 0x1.24753ep+9f, 0x1.24753ep+9f},
      {"07-posttop-hps150-type5-square.cie", 0.3f, 0x1.fff10ep-5f, 0x1.9eba5ep-2f, 0x1.440b0ep+9f},
      {"07-posttop-hps150-type5-square.cie", 90.0f, 0x1.8e280ep+5f, 0x1.45a368p+8f, 0x1.472566p+9f},
      {"07-posttop-hps150-type5-square.cie", -90.0f, 0x1.91fe48p+5f, 0x1.48bfcap+8f, 0x1.471e7cp+9f},
      {"10-led-step-light-low-level.cie", 90.0f, 0x1.35f3c6p+6f, 0x1.821288p+9f, 0x1.f23c14p+9f},
      {"10-led-step-light-low-level.cie", 179.75f, 0x1.8fdfd4p+6f, 0x1.f2f31ep+9f, 0x1.f31b42p+9f},
      {"13-led-roadway-60w.cie", 0.3f, 0x1.41bebcp-1f, 0x1.921fb6p+2f, 0x1.f3edb6p+9f},
      {"13-led-roadway-60w.cie", -90.0f, 0x1.1d7872p+5f, 0x1.63a08cp+8f, 0x1.f24d9ep+9f},
      {"13-led-roadway-60w.cie", 179.75f, 0x1.8d7c84p+6f, 0x1.f0c9f4p+9f, 0x1.f3ee34p+9f},
  };
  for (const auto& c : cases) {
    // WAYGLOW_FIXTURES is the folder of shared test data; the tables sit in its photometry
    // subfolder.
    const UwlrResult r = Calc(std::string(WAYGLOW_FIXTURES) + "/photometry/" + c.file, c.angle);
    ASSERT_TRUE(r.Ok()) << c.file;
    EXPECT_EQ(r.Uwlr, c.uwlr) << c.file << " at " << c.angle;
    EXPECT_EQ(r.UpwardFlux, c.upward) << c.file << " at " << c.angle;
    EXPECT_EQ(r.TotalFlux, c.total) << c.file << " at " << c.angle;
  }
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(CalcUwlrTest, ErrorsShowTheirMessageAndLeaveTheCacheAlone) {
  const std::string good = WriteTable("good.cie", true, Uniform);
  // An IESNA header is a file that opens but is not an I-table.
  const std::string iesna = folder.Write("iesna.ies", "IESNA:LM-63-1995\r\nTILT=NONE\r\n");
  // Whole lines of 68 characters, but too few of them; then a value that is not a number.
  std::string text = ItableText(true, Uniform);
  // Cuts the text just after the first line end found at or after byte 1400, so it ends on a whole
  // line but has too few lines.
  const std::string truncated = folder.Write("short.cie", text.substr(0, text.find("\r\n", 20 * 70) + 2));
  // Overwrites four characters that start 20 bytes into the second line with "  ab".
  text.replace(text.find("\r\n") + 2 + 4 * 5, 4, "  ab");
  const std::string notNumber = folder.Write("letters.cie", text);
  struct Case {
    std::string path;
    float angle;
    int16_t error;
  };
  // Both a missing file and a folder fail at opening; the angle limits are exclusive at plus and
  // minus 180.01, and NaN fails the range check.
  const Case cases[] = {
      {folder / "missing.cie", 0.0f, kUwlrCannotOpen},
      {folder.path(), 0.0f, kUwlrCannotOpen},  // a folder is not an I-table
      {good, 180.01f, kUwlrAngleOutOfRange},
      {good, -180.01f, kUwlrAngleOutOfRange},
      {good, std::numeric_limits<float>::quiet_NaN(), kUwlrAngleOutOfRange},
      {iesna, 0.0f, kUwlrPrepareFailed},
      {truncated, 0.0f, kUwlrReadFailed},
      {notNumber, 0.0f, kUwlrReadFailed},
  };
  for (const auto& c : cases) {
    // Cleared for each case so that each error must show exactly one message.
    host.Messages.clear();
    const UwlrResult r = Calc(c.path, c.angle);
    EXPECT_EQ(r.Error, c.error) << c.path;
    ASSERT_EQ(host.Messages.size(), 1u) << c.path;
    EXPECT_EQ(host.Messages[0].Icon, MsgIcon::None);
    // The message holds the numeric error code; it is shown with no icon.
    EXPECT_EQ(host.Messages[0].Text, "Error" + std::string(" ") + std::to_string(c.error) +
                                         " encountered during calculation of UWLR");
  }
  // Failed calculations must not create a cache.
  EXPECT_FALSE(FileExists(cache));
  ExpectNoTemporaryFiles();
  EXPECT_EQ(UwlrErrorText(3), "Error 3 encountered during calculation of UWLR");
}

TEST_F(CalcUwlrTest, TheWholeCircleOfUpcastAnglesIsAccepted) {
  const std::string good = WriteTable("good.cie", true, Uniform);
  // Both ends of the range are accepted: a uniform lamp turned a half circle still gives 50.
  for (float angle : {-180.0f, 180.0f}) {
    const UwlrResult r = Calc(good, angle);
    EXPECT_TRUE(r.Ok()) << angle;
    EXPECT_EQ(OneDecimal(r.Uwlr), "50.0");
  }
}

TEST_F(CalcUwlrTest, RepeatedRequestIsAnsweredFromTheCache) {
  const std::string path = WriteTable("Post-Top.cie", true, CosineDown);
  float angle = 0.0f;
  // Adding 0.1f three times gives an angle with no short decimal form, so the second request only
  // hits the cache if the key matches that angle.
  for (int i = 0; i < 3; ++i) angle = angle + 0.1f;  // not a short decimal

  const UwlrResult first = Calc(path, angle);
  ASSERT_TRUE(first.Ok());
  // DoEventsCalls counts once for each computed request here, so it shows whether the cache was
  // used.
  EXPECT_EQ(host.DoEventsCalls, 1);
  ASSERT_EQ(CacheLines().size(), 1u);
  // The record begins with the file name in quotes and upper case, followed by a comma.
  EXPECT_EQ(CacheLines()[0].rfind("\"POST-TOP.CIE\",", 0), 0u) << CacheLines()[0];

  const UwlrResult again = Calc(path, angle);
  // Still one: the second answer came from the cache.
  EXPECT_EQ(host.DoEventsCalls, 1);  // nothing computed
  EXPECT_EQ(CacheLines().size(), 1u);
  EXPECT_EQ(again.Uwlr, first.Uwlr);
  EXPECT_EQ(again.TotalFlux, first.TotalFlux);
  EXPECT_EQ(again.UpwardFlux, first.UpwardFlux);

  // A different angle means a different key, so the record is appended rather than replaced.
  Calc(path, 20.0f);  // another angle is another record
  EXPECT_EQ(CacheLines().size(), 2u);
}

TEST_F(CalcUwlrTest, ASavedFileIsComputedAgain) {
  const std::string path = WriteTable("lum.cie", true, Uniform);
  Calc(path, 5.0f);
  // Moving the modification time forward an hour changes the stamp in the key, so the same file
  // and angle are computed again and get a second record.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
  Calc(path, 5.0f);
  EXPECT_EQ(host.DoEventsCalls, 2);
  EXPECT_EQ(CacheLines().size(), 2u);
}

// A modification time the calendar cannot print in four digits gives no stamp
// (so no caching), never an overflowing year.
TEST(UwlrCacheStamp, OutOfRangeYearsGiveNoStamp) {
  // The epoch is in range and gives a 19-character stamp.
  EXPECT_TRUE(UwlrCacheStamp(0).has_value());
  EXPECT_EQ(UwlrCacheStamp(0)->size(), 19u);
  const std::time_t year = 31556952;  // seconds of an average year
  // Two days past the bound given in the comment, a year count that pushes tm_year near the int
  // limit, and the extremes of time_t.
  for (const std::time_t when : {std::time_t{253402300800} + 2 * 86400,  // after 9999
                                 std::time_t{(2147483647LL - 1000) * year},  // tm_year near the int limit
                                 std::numeric_limits<std::time_t>::max(), std::numeric_limits<std::time_t>::min()}) {
    EXPECT_FALSE(UwlrCacheStamp(when).has_value()) << when;
  }
}

TEST_F(CalcUwlrTest, CachedFiguresAreReturnedAsStored) {
  const std::string path = WriteTable("lum.cie", true, Uniform);
  Calc(path, 5.0f);
  // Keep the key of the computed record, change its figures.
  const std::string line = CacheLines()[0];
  size_t keyEnd = 0;
  // Moves past four commas, so the first four fields, which make up the key, are kept.
  for (int comma = 0; comma < 4; ++comma) keyEnd = line.find(',', keyEnd) + 1;
  // Leaves the key as it was and replaces the three figures with 12.5, 7 and 56.
  WriteTextLines(cache, {line.substr(0, keyEnd) + "12.5,7,56"});
  const UwlrResult r = Calc(path, 5.0f);
  // Still one: the second request read the edited record instead of computing.
  EXPECT_EQ(host.DoEventsCalls, 1);
  // The figures come back exactly as the cache text gives them, with no checking against the
  // table.
  EXPECT_EQ(r.Uwlr, 12.5f);
  EXPECT_EQ(r.UpwardFlux, 7.0f);
  EXPECT_EQ(r.TotalFlux, 56.0f);
}

TEST_F(CalcUwlrTest, DamagedCacheIsIgnored) {
  const std::string path = WriteTable("lum.cie", true, Uniform);
  const UwlrResult fresh = Calc(path, 5.0f);
  const std::string record = CacheLines()[0];
  std::string garbage;
  // 4000 bytes; because 7919 is odd, i * 7919 % 256 runs through every byte value.
  for (int i = 0; i < 4000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  const struct {
    const char* name;
    std::string content;
    // 0 means the cache already held a usable record; 2 means the first request had to compute.
    int computations;  // how many of the two requests compute
  } cases[] = {
      {"garbage only", garbage, 2},
      {"garbage, then the record", garbage + "\r\n" + record + "\r\n", 0},
      {"bad quoting and fields", "\"LUM.CIE,5\r\n\"A\",x,\"B\",\"C\",1,2,3\r\n\"A\",1,\"B\",\"C\",1,2\r\n", 2},
      {"not-a-number figures", record.substr(0, record.rfind(',')) + ",nan\r\n", 2},
      {"torn last line", "\"LUM.CIE\",5,\"01/", 2},
  };
  for (const auto& c : cases) {
    // Replaces the whole cache content before each case.
    folder.Write("Quillon-Uwlr104.dat", c.content);
    // Reset so that each case counts its own computations and messages.
    host.DoEventsCalls = 0;
    host.Messages.clear();
    const UwlrResult a = Calc(path, 5.0f);
    const UwlrResult b = Calc(path, 5.0f);
    // A damaged cache is passed over without a word to the user.
    EXPECT_TRUE(host.Messages.empty()) << c.name;
    EXPECT_EQ(a.Uwlr, fresh.Uwlr) << c.name;
    EXPECT_EQ(b.Uwlr, fresh.Uwlr) << c.name;
    // The first computation appends a record on a line of its own, which the
    // second request then finds.
    EXPECT_EQ(host.DoEventsCalls, c.computations == 0 ? 0 : 1) << c.name;
  }
}

// ------------------------------------------------------------------ range dialog

TEST(UwlrRangeForm, OpensWithTheStoredRange) {
  AppState state;
  UwlrRangeForm form;
  form.Open(state);
  // Zero values are shown with a leading space.
  EXPECT_EQ(form.Text1, " 0");
  EXPECT_EQ(form.Text2, " 0");
  EXPECT_EQ(form.Text3, " 0");
  state.UwlrRangeStart = 2.5f;
  state.UwlrRangeFinish = 40;
  state.UwlrRangeIncrement = 0.5f;
  form.Open(state);
  EXPECT_EQ(form.Text1, " 2.5");
  EXPECT_EQ(form.Text2, " 40");
  // Numbers under 1 lose their leading zero, so 0.5 is shown as " .5".
  EXPECT_EQ(form.Text3, " .5");
}

TEST(UwlrRangeForm, ChecksInOrder) {
  using F = UwlrRangeForm::Field;
  // The checks run in this order: the increment, the start, the finish, start before finish, then
  // the number of steps. Each failure names the field to return to.
  const std::string inc = "Increment Angle must be greater than 0° and less than 45°, try again";
  const std::string start = "Starting Angle must be greater than 0° and less than 90°, try again";
  const std::string finish = "Finishing Angle must be greater than 0° and less than 90°, try again";
  const std::string order = "Starting Angle must be less than Finishing Angle, try again";
  const std::string count = "Total number of increment angles cannot exceed 100, try again";
  // An unparsable text reads as 0, so "abc", "" and "x" fail first on the increment. Equal start
  // and finish pass, while 0.89 gives more than 100 steps and returns to Text1.
  const struct {
    const char *t1, *t2, *t3;
    F field;
    std::string message;
  } cases[] = {
      {" 0", " 0", " 0", F::Text3, inc},         // the first opening
      {"0", "90", "0.9", F::None, ""},           // (90 - 0) / 0.9 is 100 in single precision
      {"0", "90", "0.89", F::Text1, count},
      {"0", "90", "45", F::None, ""},
      {"0", "90", "45.01", F::Text3, inc},
      {"0", "90", "-1", F::Text3, inc},
      {"-1", "90", "5", F::Text1, start},
      {"91", "95", "5", F::Text1, start},
      {"0", "90.5", "5", F::Text2, finish},
      {"10", "-2", "5", F::Text2, finish},
      {"50", "40", "5", F::Text1, order},
      {"40", "40", "5", F::None, ""},
      {"5 degrees", "25abc", "5°", F::None, ""},  // leading numbers
      {"abc", "", "x", F::Text3, inc},
  };
  for (const auto& c : cases) {
    AppState state;
    RecordingHost host;
    UwlrRangeForm form;
    form.Text1 = c.t1;
    form.Text2 = c.t2;
    form.Text3 = c.t3;
    // Accept returns the field to focus, or None when every check passes.
    EXPECT_EQ(form.Accept(state, host), c.field) << c.t1 << " " << c.t2 << " " << c.t3;
    if (c.message.empty()) {
      EXPECT_TRUE(host.Messages.empty());
    } else {
      ASSERT_EQ(host.Messages.size(), 1u);
      EXPECT_EQ(host.Messages[0].Text, c.message);
      EXPECT_EQ(host.Messages[0].Title, "Validation of Range of Angles");
      EXPECT_EQ(host.Messages[0].Icon, MsgIcon::None);
    }
    // Stored before the checks, valid or not.
    EXPECT_EQ(state.UwlrRangeStart, static_cast<float>(LeadingNumber(c.t1)));
    EXPECT_EQ(state.UwlrRangeFinish, static_cast<float>(LeadingNumber(c.t2)));
    EXPECT_EQ(state.UwlrRangeIncrement, static_cast<float>(LeadingNumber(c.t3)));
  }
}

TEST(UwlrRangeForm, CancelIsRemembered) {
  AppState state;
  // Cancel needs only the state: a temporary form sets the flag.
  UwlrRangeForm().Cancel(state);
  EXPECT_TRUE(state.UwlrRangeCancelled);
}

}  // namespace
}  // namespace wayglow::testing
