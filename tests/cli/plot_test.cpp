#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";

struct PlotResult {
  int Status;
  std::string Out, Err;
};

PlotResult Plot(std::vector<std::string> args) {
  args.insert(args.begin(), "plot");
  args.insert(args.end(), {"--itable", kSample, "--ip", "6", "--light-source", "HPS"});
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

// Each picture into each format: the file is whole and nothing else is
// written (the spacing report of plot grid is set aside).
TEST(Plot, WritesEachPictureInTheFormatOfItsEnding) {
  const TempFolder folder;
  struct Case {
    std::vector<std::string> Args;
    const char* Name;
    std::string Magic;
  };
  const std::vector<Case> cases = {
      {{"polar"}, "polar.svg", "<?xml"},
      {{"polar", "--planes", "90,270", "--candela"}, "polar.png", "\x89PNG"},
      {{"plan", "--height", "7.5", "--upcast", "10", "--rotate", "90"}, "plan.pdf", "%PDF"},
      {{"grid", "--height", "7.5", "--width", "12"}, "grid.png", "\x89PNG"},
      {{"grid", "--pathway", "--category", "P3", "--vertical", "--height", "5", "--width", "3"}, "path.svg", "<?xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"-o", folder.path() + c.Name});
    const PlotResult r = Plot(args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    const std::string bytes = ReadBytes(folder.path() + c.Name);
    EXPECT_EQ(bytes.compare(0, c.Magic.size(), c.Magic), 0);
    EXPECT_GT(bytes.size(), 2000u);
  }
}

// The caption of the plan view's upright (left) axis: the one drawn in a
// group turned a quarter turn, "" when there is none.
std::string UprightCaption(const std::string& svg) {
  for (size_t end = svg.find(" road, m</text>"); end != std::string::npos; end = svg.find(" road, m</text>", end + 1)) {
    const size_t group = svg.rfind("<g ", end);
    const size_t tagEnd = svg.find('>', group);
    if (svg.substr(group, tagEnd - group).find("transform=\"matrix(0,-1,1,0,") == std::string::npos) continue;
    const size_t begin = svg.rfind('>', end) + 1;
    return svg.substr(begin, end + 8 - begin);
  }
  return "";
}

// What the options change in the picture, read from the SVG's text: the
// polar peak in cd/klm or, with --candela, in cd for the luminaire; the
// upcast and, after a turn, the captions of the axes.
TEST(Plot, PicturesSayWhatTheOptionsAsk) {
  const TempFolder folder;
  struct Case {
    std::vector<std::string> Args;
    std::string Says, Upright;
  };
  const std::vector<Case> cases = {
      {{"polar"}, "Peak of the planes shown: 172 cd/klm at C = 0\u00b0, gamma = 55\u00b0 (C = 0\u00b0 is the front)", ""},
      {{"polar", "--candela"}, "Peak of the planes shown: 458 cd at C = 0\u00b0, gamma = 55\u00b0 (C = 0\u00b0 is the front)", ""},
      {{"plan", "--height", "7.5"}, "H 7.5 m, upcast 5\u00b0", "along the road, m"},
      {{"plan", "--height", "7.5", "--upcast", "10", "--rotate", "90"}, "H 7.5 m, upcast 10\u00b0",
       "across the road, m"},
      {{"plan", "--height", "7.5", "--rotate", "180"}, "H 7.5 m, upcast 5\u00b0", "along the road, m"},
      {{"plan", "--height", "7.5", "--rotate", "270"}, "H 7.5 m, upcast 5\u00b0", "across the road, m"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.Args) shown += arg + " ";
    SCOPED_TRACE(shown);
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"-o", folder / "p.svg"});
    const PlotResult r = Plot(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string svg = ReadBytes(folder / "p.svg");
    EXPECT_NE(svg.find(">" + c.Says + "<"), std::string::npos) << c.Says;
    if (c.Args[0] == "plan") {
      EXPECT_EQ(UprightCaption(svg), c.Upright);
    }
  }
}

// A PNG picture has the resolution asked for (the polar page is 150 mm
// wide); the titles name the luminaire with the file under them, and the
// plan and the candela curves state the flux behind their values.
TEST(Plot, ResolutionTitlesAndTheFluxBehindTheValues) {
  const TempFolder folder;
  for (const auto& [dpi, pixels] : {std::pair{"100", 591}, std::pair{"300", 1772}}) {
    const std::string file = folder.path() + "polar-" + dpi + ".png";
    ASSERT_EQ(Plot({"polar", "--dpi", dpi, "-o", file}).Status, 0);
    const std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 24u);
    // The PNG header holds the width big-endian at byte 16.
    const auto byte = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    EXPECT_EQ((byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19), pixels) << dpi;
  }
  const std::string polar = folder.path() + "polar.svg";
  // 1200 dpi, the top of the range, is taken (an SVG has no pixels to make).
  ASSERT_EQ(Plot({"polar", "--candela", "--description", "Post top 150", "--flux", "14500", "--mf", "0.8",
                  "--dpi", "1200", "-o", polar}).Status, 0);
  const std::string svg = ReadBytes(polar);
  for (const char* text : {"Polar curves of Post top 150", "Sample-PostTop-150W.cie",
                           "cd for 14500 lm lamp flux x maintenance factor 0.8 x de-rating 1 (11600 lm)", "peak "}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  const std::string plan = folder.path() + "plan.svg";
  ASSERT_EQ(Plot({"plan", "--height", "6", "--width", "12", "-o", plan}).Status, 0);
  const std::string planSvg = ReadBytes(plan);
  for (const char* text : {"lx for 3800 lm lamp flux x maintenance factor 0.7 x de-rating 1 (2660 lm)",
                           "reserve boundary"}) {
    EXPECT_NE(planSvg.find(text), std::string::npos) << text;
  }
}

// Bad input: each its own message and status, and never a file.
TEST(Plot, RefusalsLeaveNoFile) {
  const TempFolder folder;
  const std::string file = folder.path() + "p.svg";
  struct Case {
    std::vector<std::string> Args;
    int Status;
    std::string Err;
  };
  const std::vector<Case> cases = {
      {{"-o", file}, 1, "plot needs polar, plan or grid"},
      {{"bars", "-o", file}, 1, "plot needs polar, plan or grid"},
      {{"polar"}, 1, "plot needs -o FILE.svg, FILE.png or FILE.pdf"},
      {{"plan", "-o", file}, 1, "plot plan needs --height H"},
      {{"grid", "--height", "7.5", "-o", file}, 1, "plot grid needs --width W"},
      {{"polar", "--planes", "0,360", "-o", file}, 2, "--planes must be two angles C1,C2"},
      {{"plan", "--height", "7,5", "-o", file}, 2, "--height must be a number of metres"},
      {{"plan", "--height", "25", "-o", file}, 2,
       "The mounting height must be from 0.5 to 20 m for a plan view (25 m was asked)."},
      {{"plan", "--height", "8", "--rotate", "45", "-o", file}, 2, "--rotate must be 0, 90, 180 or 270"},
      {{"grid", "--height", "7.5", "--width", "12", "--flux", "100", "--category", "P1", "-o", file}, 2,
       "No compliant spacing was found for a mounting height of 7.5 m and a width of 12 m."},
      {{"grid", "--height", "7.5", "--width", "12", "--vertical", "-o", file}, 2,
       "The vertical illuminance was not calculated in this run."},
      {{"polar", "--dpi", "49", "-o", file}, 2, "--dpi must be a whole number of dots per inch from 50 to 1200"},
      {{"polar", "--dpi", "150.5", "-o", file}, 2, "--dpi must be a whole number"},
      {{"polar", "--dpi", "1201", "-o", file}, 2, "--dpi must be a whole number of dots per inch from 50 to 1200"},
      {{"plan", "--height", "8", "--width", "0", "-o", file}, 2, "--width must be a number of metres above 0"},
      {{"polar", "-o", folder.path() + "p.jpg"}, 1, "must end in .png, .svg or .pdf."},
      {{"polar", "-o", folder.path() + "no/such/p.png"}, 1, "Cannot write the picture to '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Err);
    const PlotResult r = Plot(c.Args);
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(Plot, HelpDescribesIt) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"--help"}, out, err), 0);
  for (const char* part : {"plot polar|plan|grid", "--planes C1,C2", "--candela", "--height H", "--width W",
                           "--pathway", "--vertical", "--rotate", "--dpi N"}) {
    EXPECT_NE(out.str().find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace wayglow
