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
      {{"polar"}, "Peak 172 cd/klm at C = 0\u00b0, gamma = 55\u00b0", ""},
      {{"polar", "--candela"}, "Peak 458 cd at C = 0\u00b0, gamma = 55\u00b0", ""},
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
                           "--pathway", "--vertical", "--rotate"}) {
    EXPECT_NE(out.str().find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace wayglow
