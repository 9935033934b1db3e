#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>

#include "base/sha256.h"
#include "base/text_util.h"
#include "cli/cli.h"
#include "exchange/source_files.h"
#include "support/cli_run.h"
#include "support/shell_output.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using CliRun = testing::CliResult;
constexpr auto Cli = testing::RunQuillon;

const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";

std::vector<std::string> Table(const std::string& command, std::vector<std::string> extra) {
  std::vector<std::string> args{command, "--itable", kSample, "--ip", "6", "--light-source", "HPS",
                                "--run-date", "2026-12-15 10:20:30", "--company", "Acme Lighting", "--job", "Main St"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

constexpr auto Shell = testing::ShellOutput;

// The PDF's text as poppler reads it, a line of the page to a line of text.
std::string PdfText(const std::string& pdf) { return Shell("pdftotext -layout '" + pdf + "' - 2>/dev/null"); }

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Each row of the text report's spacing table ("  6.5 |  31.5   -  ... |")
// as its words, the bars left out.
std::vector<std::vector<std::string>> SpacingRows(const std::string& report) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(report);
  const std::regex row(R"(^\s*\d+\.\d \|.*\|\r?$)");
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_match(line, row)) continue;
    std::vector<std::string> words;
    for (const std::string& w : Words(line)) {
      if (w != "|") words.push_back(w);
    }
    rows.push_back(words);
  }
  return rows;
}

// The numbers of a text: each word read as a number (std::nullopt when one is not).
std::optional<std::vector<double>> Numbers(const std::vector<std::string>& words) {
  std::vector<double> numbers;
  for (const std::string& w : words) {
    if (w.find_first_of("0123456789") == std::string::npos || w.find_first_not_of("-0123456789.") != std::string::npos) {
      return std::nullopt;
    }
    numbers.push_back(std::stod(w));
  }
  return numbers;
}

// True when some line of `text` holds these words in this order, a number
// being the same number however written (".30" and "0.30").
bool HasLineOfFigures(const std::string& text, const std::vector<std::string>& words) {
  const auto same = [](const std::string& a, const std::string& b) {
    const auto x = Numbers({a}), y = Numbers({b});
    return a == b || (x && y && *x == *y);
  };
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> found = Words(line);
    if (found.size() == words.size() && std::equal(found.begin(), found.end(), words.begin(), same)) return true;
  }
  return false;
}

// True when some line of `text` holds exactly these words in this order.
bool HasLineOf(const std::string& text, const std::vector<std::string>& words) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (Words(line) == words) return true;
  }
  return false;
}

// The design report beside the text report: the text report does not change
// by a byte, every row of its spacing table (height and each spacing, "-"
// included) is a row of the document's table, every LTP line is there, and
// the title block, the criteria and the checks are real text.
TEST(DesignReport, HoldsEveryNumberOfTheSpacingTable) {
  const TempFolder folder;
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
  };
  const std::vector<Case> cases = {
      {"local", Table("local", {"--category", "P3", "--heights", "4:6:1", "--widths", "6:30:2", "--list-ltps"})},
      {"pathway", Table("pathway", {"--category", "P3", "--heights", "3:5:1", "--widths", "2:4:1", "--list-ltps"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const CliRun plain = Cli(c.Args);
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    std::vector<std::string> args = c.Args;
    const std::string pdf = folder / (std::string(c.Name) + ".pdf");
    args.insert(args.end(), {"--report-pdf", pdf});
    const CliRun run = Cli(args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, plain.Out);
    EXPECT_EQ(ReadBytes(pdf).compare(0, 5, "%PDF-"), 0);

    const std::string text = PdfText(pdf);
    const auto rows = SpacingRows(run.Out);
    ASSERT_GE(rows.size(), 3u);
    for (const auto& row : rows) EXPECT_TRUE(HasLineOf(text, row)) << "row " << row[0] << " not in:\n" << text;
    std::istringstream report(run.Out);
    bool inLtps = false;
    for (std::string line; std::getline(report, line);) {
      if (line.find("Light Technical Parameters at Maximum Spacing") != std::string::npos) inLtps = true;
      if (inLtps && std::regex_search(line, std::regex(R"(^\s*\d+\.\d\s+\d+\.\d\s)"))) {
        std::vector<std::string> words = Words(line);
        if (line.find("No compliant spacing found") != std::string::npos) {  // the table says it across the row
          words = {words[0], words[1], "No", "compliant", "spacing", "found"};
        }
        EXPECT_TRUE(HasLineOfFigures(text, words)) << line;
      }
    }
    EXPECT_TRUE(inLtps);
    for (const char* expected : {"Acme Lighting", "Main St", "15/12/2026", "Wayglow 3.05", "Sample-PostTop-150W.cie",
                                 "HPS - High Pressure Sodium", "IP6x", "complies", ">= 0.30 lx"}) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(text.find("does not comply"), std::string::npos);
  }
}

// A word's box on its page, in points, as poppler finds it.
struct WordBox {
  int Page;
  double X0, Y0, X1, Y1;
};

std::vector<WordBox> WordBoxes(const std::string& pdf, const std::string& word) {
  const std::string html = Shell("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  const std::regex tag(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<WordBox> boxes;
  int page = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[0].str().starts_with("<page")) {
      ++page;
    } else if (m[5] == word) {
      boxes.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
  }
  return boxes;
}

// A run whose document must say what it was: an I-table converted facing
// away from its throw (its peak in C 180, the second plane of its pair), user
// defined LTPs, the adjacent span ignored, and a spacing table long enough to
// go on to the next page. The document reads as a designer would read it.
TEST(DesignReport, SaysWhatTheRunWas) {
  const TempFolder folder;
  const std::string ies = folder.Write(
      "road.ies",
      "IESNA:LM-63-2002\n[LUMINAIRE] ROAD\n[LAMP] 70W HPS\nTILT=NONE\n2 2900 1 3 4 1 2 0 0 0\n1 1 140\n"
      "0 45 90\n0 90 180 270\n400 900 50\n400 300 10\n400 100 0\n400 300 10\n");
  const std::string itable = folder / "backwards.cie";
  ASSERT_EQ(Cli({"convert", ies, "-o", itable, "--street-side", "180"}).Status, 0);
  const std::string pdf = folder / "d.pdf";
  const CliRun run = Cli({"pathway", "--itable", itable, "--ip", "6", "--light-source", "HPS", "--flux", "5800",
                          "--category", "P3", "--user-ltps", "1.75,0.3,10,0.3", "--ignore-adjacent-span",
                          "--heights", "3:12.8:0.2", "--widths", "2:4:1", "--report-grids", "6:2",
                          "--run-date", "2026-12-15 10:20:30", "--report-pdf", pdf});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string layout = PdfText(pdf);
  // The text with every run of blanks and line breaks made one blank, so a
  // value wrapped within its column reads as one line.
  const std::string text = std::regex_replace(layout, std::regex(R"(\s+)"), " ");
  EXPECT_TRUE(std::regex_search(text, std::regex("C 0 / 180, cd/klm: peak \\d+ cd/klm at gamma \\d+\u00b0 in C 180")))
      << layout;
  for (const char* says : {"P3 - user defined LTPs", "the adjacent span not used",
                           "compliance with the user defined light technical parameters (LTPs) above"}) {
    EXPECT_NE(text.find(says), std::string::npos) << says << "\n" << layout;
  }
  EXPECT_EQ(text.find("Table 2.6"), std::string::npos);

  // The heat map's maximum lies above its average, its average above its minimum.
  const auto lux = [&](const std::string& label) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(layout, m, std::regex(label + R"(: ([\d.]+) lx)"))) << label;
    return m.empty() ? 0.0 : std::stod(m[1]);
  };
  EXPECT_LT(lux(R"(Minimum \(Eph\))"), lux(R"(Average \(Eav\))"));
  EXPECT_LT(lux(R"(Average \(Eav\))"), lux(R"(Maximum \(Emax\))"));

  // Every page that holds rows of the spacing table holds its heading row of widths.
  const std::vector<std::string> heading = {"Mounting", "height", "(m)", "2.0", "3.0", "4.0"};
  const auto rows = SpacingRows(run.Out);
  int pagesOfTheTable = 0;
  std::istringstream pages(layout);
  for (std::string page; std::getline(pages, page, '\f');) {
    if (std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return HasLineOf(page, row); })) continue;
    ++pagesOfTheTable;
    EXPECT_TRUE(HasLineOf(page, heading)) << page;
  }
  EXPECT_GE(pagesOfTheTable, 2);

  // What complies is written in green, never in red (144 dpi: two pixels a point).
  const std::vector<WordBox> complies = WordBoxes(pdf, "complies");
  ASSERT_FALSE(complies.empty());
  long green = 0, red = 0;
  for (const WordBox& box : complies) {
    const std::string page = std::to_string(box.Page), png = folder / ("page" + page);
    if (!std::filesystem::exists(png + ".png")) {
      Shell("pdftoppm -r 144 -singlefile -f " + page + " -l " + page + " -png '" + pdf + "' '" + png + "' 2>/dev/null");
    }
    const QImage image(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(image.isNull());
    for (int y = static_cast<int>(box.Y0 * 2); y < static_cast<int>(box.Y1 * 2) && y < image.height(); ++y) {
      for (int x = static_cast<int>(box.X0 * 2); x < static_cast<int>(box.X1 * 2) && x < image.width(); ++x) {
        const QColor c(image.pixel(x, y));
        green += c.green() > c.red() + 40;
        red += c.red() > c.green() + 40;
      }
    }
  }
  EXPECT_GT(green, 0);
  EXPECT_EQ(red, 0);
}

// The rows of values of the text report's grid pages ("   |  8.84   .91 |"), in order.
std::vector<std::vector<double>> GridPageRows(const std::string& report) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(report);
  const std::regex row(R"(^\s*\|([ \d.]*\d[ \d.]*)\|\r?$)");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, row)) rows.push_back(*Numbers(Words(m[1])));
  }
  return rows;
}

// Under each heat map the grid is described and its values stand in a table
// laid out as the grid page: a row for each row of the page, its distance
// along first, then the same values. A pathway's vertical grid has its own
// table and counts the luminaires of the span behind, not those ahead.
TEST(DesignReport, GridDescribedAndItsValuesAsTheGridPage) {
  const TempFolder folder;
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    std::vector<const char*> Says;
  };
  const std::vector<Case> cases = {
      {"local",
       Table("local", {"--category", "P3", "--heights", "5:5:1", "--widths", "10:10:1", "--grid", "--report-grids",
                       "5:10"}),
       {"11 across x 20 along (220 points)", "across 1.00 m, along", "First point across 0.00 m, along",
        "Last point across 10.00 m, along", "on the line of L2, is not included in determining compliance",
        "Luminaires counted 2: L1 at across 7.50 m, along", "L2 at across 7.50 m, along 0.00 m"}},
      {"pathway",
       Table("pathway", {"--category", "P3", "--user-ltps", "1.75,0.3,10,0.3", "--heights", "4:4:1", "--widths",
                         "3:3:1", "--grid", "--report-grids", "4:3"}),
       {"2 across x", "in each grid", "across 1.50 m, along", "First point across 0.75 m, along",
        "Last point across 2.25 m, along", "on the line of L1, is not included",
        "Luminaires counted horizontal grid, 2: L1 at across", "vertical grid, 2: L1 at across",
        "Vertical illuminance (lx) at the grid points"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> args = c.Args;
    const std::string pdf = folder / (std::string(c.Name) + ".pdf");
    args.insert(args.end(), {"--report-pdf", pdf});
    const CliRun run = Cli(args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string layout = PdfText(pdf);
    const std::string text = std::regex_replace(layout, std::regex(R"(\s+)"), " ");
    for (const char* says : c.Says) EXPECT_NE(text.find(says), std::string::npos) << says << "\n" << layout;
    if (std::string(c.Name) == "pathway") {
      // The span behind lights the vertical grid only: L3 stands at -S.
      EXPECT_TRUE(std::regex_search(text, std::regex(R"(vertical grid, 2: L1 at across [\d.]+ m, along 0.00 m; L3 at across [\d.]+ m, along -[\d.]+ m)")))
          << layout;
      EXPECT_FALSE(std::regex_search(text, std::regex(R"(horizontal grid, [^v]*L3)"))) << layout;
    }
    const auto pageRows = GridPageRows(run.Out);
    ASSERT_GE(pageRows.size(), 4u);
    std::vector<std::vector<double>> pdfRows;
    std::istringstream lines(layout.substr(layout.find("at the grid points")));
    for (std::string line; std::getline(lines, line);) {
      if (const auto numbers = Numbers(Words(line)); numbers && numbers->size() == pageRows.front().size() + 1) {
        pdfRows.emplace_back(numbers->begin() + 1, numbers->end());
      }
    }
    // The table's rows are the page's rows, in order (the vertical grid's after the horizontal).
    EXPECT_EQ(pdfRows, pageRows) << layout;
  }
}

// The page flow: no page ends with a heading (it goes over with its text),
// and a section goes on below the front page when its start fits there
// instead of leaving that page mostly empty.
TEST(DesignReport, HeadingsStayWithTheirTextAndSectionsFollowOn) {
  const TempFolder folder;
  const std::vector<std::vector<std::string>> runs = {
      Table("local", {"--category", "P3", "--heights", "4:7:1", "--widths", "6:30:2", "--list-ltps",
                      "--report-grids", "4:6,5:10,6:14,7:30"}),
      Table("pathway", {"--category", "P3", "--user-ltps", "1.75,0.3,10,0.3", "--heights", "3:6:1", "--widths",
                        "2:4:1", "--list-ltps", "--report-grids", "3:2,4:3,5:4,6:4"}),
  };
  const std::vector<std::string> headings = {
      "Chosen design", "Sign-off", "Luminaire", "Photometry data sheet", "Category, criteria and arrangement",
      "Spacing table", "Polar curves (cd per 1000 lamp lumens)", "Plan views of one luminaire",
      "Grid heat maps at the maximum spacing", "Calculation grid", "Horizontal illuminance (lx) at the grid points",
      "Vertical illuminance (lx) at the grid points", "Energy at compliance",
      "Light technical parameters at maximum spacing"};
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i][0]);
    std::vector<std::string> args = runs[i];
    const std::string pdf = folder / ("flow" + std::to_string(i) + ".pdf");
    args.insert(args.end(), {"--report-pdf", pdf});
    const CliRun run = Cli(args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string layout = PdfText(pdf);
    std::istringstream pages(layout);
    int number = 0;
    for (std::string page; std::getline(pages, page, '\f');) {
      ++number;
      std::string last;  // the page's last line above its footer
      std::istringstream lines(page);
      for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> words = Words(line);
        if (words.empty() || line.find("Page " + std::to_string(number) + " of ") != std::string::npos) continue;
        last = line.substr(line.find_first_not_of(' '));
      }
      const bool heading = std::find(headings.begin(), headings.end(), last) != headings.end() ||
                           last.starts_with("Local road spacing table:") || last.starts_with("Pathway spacing table:");
      EXPECT_FALSE(heading) << "page " << number << " ends with its heading \"" << last << "\"";
    }
    const std::string firstPage = layout.substr(0, layout.find('\f'));
    EXPECT_TRUE(firstPage.find("spacing table: Sample-PostTop-150W.cie") != std::string::npos) << firstPage;
  }
}

// The pages are drawn, not blank: the page of the pictures holds the colours
// of the plan views and heat maps.
// The title block prints typed texts as the text report does: a form feed is
// a blank; the designer's note keeps its lines.
TEST(DesignReport, TypedTextsPrintAsTheReportsPrintThem) {
  const TempFolder folder;
  const std::string pdf = folder / "n.pdf";
  const CliRun run = Cli(Table("local", {"--heights", "5:5:1", "--widths", "10:10:2", "--lamp", "150W\fHPS",
                                         "--save-job", folder / "n.wayglow", "--note", "first line\nsecond line",
                                         "--report-pdf", pdf}));
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("150W HPS"), std::string::npos) << text;
  EXPECT_NE(text.find("first line"), std::string::npos) << text;
  EXPECT_EQ(text.find("first line second line"), std::string::npos) << text;
}

TEST(DesignReport, PicturesArePaintedOnThePages) {
  const TempFolder folder;
  const std::string pdf = folder / "d.pdf";
  const CliRun run = Cli(Table("local", {"--category", "P3", "--heights", "5:5:1", "--widths", "10:12:2",
                                      "--report-pdf", pdf}));
  ASSERT_EQ(run.Status, 0) << run.Err;
  Shell("pdftoppm -r 30 -png '" + pdf + "' '" + folder.path() + "page' 2>/dev/null");
  double mostColour = 0;
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().extension() != ".png") continue;
    ++pages;
    const QImage page(QString::fromStdString(entry.path().string()));
    ASSERT_FALSE(page.isNull());
    long coloured = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) coloured += QColor(page.pixel(x, y)).hsvSaturation() > 60;
    }
    mostColour = std::max(mostColour, static_cast<double>(coloured) / (page.width() * page.height()));
  }
  EXPECT_GE(pages, 2);
  EXPECT_GT(mostColour, 0.02);  // a blank page has none
}

// The plan views' colour fields print at print resolution: every image of
// the document holds 300 pixels or more to the inch as it lies on the page;
// the shared scales are stated, and under each plan view the flux behind it.
TEST(DesignReport, PlanViewsPrintAtPrintResolutionOnSharedScales) {
  const TempFolder folder;
  const std::string pdf = folder / "r.pdf";
  const CliRun run = Cli(Table("local", {"--heights", "5:6:1", "--widths", "10:10:2", "--report-pdf", pdf}));
  ASSERT_EQ(run.Status, 0) << run.Err;
  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
  std::istringstream list(Shell("pdfimages -list '" + pdf + "' 2>/dev/null"));
  int images = 0;
  for (std::string line; std::getline(list, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.size() < 14 || w[2] != "image") continue;
    ++images;
    SCOPED_TRACE(line);
    EXPECT_GE(std::stoi(w[12]), 299);
    EXPECT_GE(std::stoi(w[13]), 299);
  }
  EXPECT_GT(images, 0);
  const std::string text = PdfText(pdf);
  for (const char* says : {"Both plane pairs are drawn on one radial scale, to 200 cd/klm.",
                           "The colour scale of the plan views runs from 0.0096 to 9.56 lx"}) {
    EXPECT_NE(text.find(says), std::string::npos) << says;
  }
  size_t bases = 0;
  for (size_t at = text.find("lx for 3800 lm lamp flux"); at != std::string::npos; at = text.find("lx for 3800", at + 1)) ++bases;
  EXPECT_EQ(bases, 2u);  // one under each plan view
}

// A run in which no spacing complies still gives the document, which says
// so in the table and where each heat map would be.
TEST(DesignReport, WithoutACompliantSpacingSaysSo) {
  const TempFolder folder;
  const std::string pdf = folder / "none.pdf";
  const CliRun run = Cli(Table("local", {"--flux", "100", "--category", "P1", "--heights", "5:6:1", "--widths",
                                         "8:10:2", "--report-pdf", pdf}));
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("No compliant spacing was found at any mounting height and width"), std::string::npos) << text;
  EXPECT_NE(text.find("P1 (Local Area Roads"), std::string::npos);
  size_t placeholders = 0;
  for (size_t at = text.find("No compliant spacing was found at this"); at != std::string::npos;
       at = text.find("No compliant spacing was found at this", at + 1)) {
    ++placeholders;
  }
  EXPECT_EQ(placeholders, 4u);  // the smallest and largest width at each of the two heights
}

// The heat maps asked for, and one document for a batch with a section per I-table.
TEST(DesignReport, ChosenHeatMapsAndOneDocumentForABatch) {
  const TempFolder folder;
  const std::string a = folder.Write("a.cie", ReadBytes(kSample));
  const std::string b = folder.Write("b.cie", ReadBytes(kSample));
  const std::string pdf = folder / "batch.pdf";
  const CliRun run = Cli({"batch", "local", a, b, "--description", "Post top", "--ip", "6", "--light-source", "HPS",
                       "--category", "P3", "--heights", "5:6:1", "--widths", "8:12:2", "--report-grids", "6:10",
                       "--report-pdf", pdf});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Local road spacing table: a.cie"), std::string::npos) << text;
  EXPECT_NE(text.find("Local road spacing table: b.cie"), std::string::npos);
  const std::regex heatMap(R"(Mounting height \d+\.\d m, road reserve \d+\.\d m, spacing)");
  const auto maps = std::distance(std::sregex_iterator(text.begin(), text.end(), heatMap), std::sregex_iterator());
  EXPECT_EQ(maps, 2);  // 6 m by 10 m in each section
  EXPECT_NE(text.find("Mounting height 6.0 m, road reserve 10.0 m, spacing"), std::string::npos);
}

// The value a data sheet's row holds in the section of `file` ("" when the
// section or the row is missing): the words after the label, with the lines
// it wraps onto.
std::string SheetRow(const std::string& text, const std::string& file, const std::string& label) {
  const size_t section = text.find("spacing table: " + file);
  if (section == std::string::npos) return "";
  std::istringstream in(text.substr(section));
  std::string value;
  bool found = false;
  for (std::string line; std::getline(in, line);) {
    const size_t indent = line.find_first_not_of(' ');
    if (found) {
      // A wrapped value goes on under itself, the label's column blank.
      if (indent == std::string::npos || indent < 20) break;
      value += " " + Trim(line);
    } else if (indent != std::string::npos && line.compare(indent, label.size() + 2, label + "  ") == 0) {
      found = true;
      value = Trim(line.substr(indent + label.size()));
    }
  }
  return value;
}

// A batch of an IES file, a EULUMDAT file, an I-table and a file that cannot
// be converted: each converted file's data sheet gives what the file says of
// the luminaire and its test, the flux its intensities integrate to, the LOR,
// the power and the conversion's warnings; the I-table says what it does not
// give; the broken file has a section of its own with the reason, in the
// order of the run.
TEST(DesignReport, DataSheetOfEachFileAndASectionForAFileNotConverted) {
  const TempFolder folder;
  // 200 cd over the lower half of the sphere from a lamp of 2000 lm, falling
  // to 0 at 95 degrees: 2 pi 200 = 1257 lm and 2 pi 200 x 0.0436 = 55 lm
  // above the horizontal, a LOR of 65.6 %.
  const auto hemisphere = [](double level) { return [level](double, double g) { return g <= 90 ? level : 0.0; }; };
  const std::string ies = folder.Write(
      "a-road.ies", testing::IesFile({0, 90, 180, 270}, testing::Steps(0, 180, 5), hemisphere(200), 2000,
                                     "[MANUFAC] Acme Optics\n[LUMCAT] AO-1234\n[TESTLAB] Photometric Lab One\n"
                                     "[TESTDATE] 2026-03-04\n[_CCT] 3000 K\n[LUMINAIRE] ROAD LED\n[LAMP] LED module\n"));
  const std::string broken = folder.Write("b-broken.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 x\n");
  // Per 1000 lm, stating a LOR of 80 % its intensities do not give.
  const std::string ldt =
      folder.Write("c-post.ldt", testing::LdtFile(1, 90, testing::Steps(0, 180, 5), hemisphere(100), 1, 5000));
  const std::string cie = folder.Write("d-plain.cie", ReadBytes(kSample));
  const std::string pdf = folder / "batch.pdf";
  const CliRun run = Cli({"batch", "local", ies, broken, ldt, cie, "--ip", "6", "--light-source", "HPS",
                          "--description", "Catalogue", "--category", "P3", "--heights", "6:6:1", "--widths",
                          "10:10:1", "--report-pdf", pdf});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = PdfText(pdf);

  struct Row {
    const char* file;
    const char* label;
    const char* value;  // the whole value, or its start when it ends in "..."
  };
  for (const Row& r : std::vector<Row>{
           {"a-road.ies", "Maker", "Acme Optics"},
           {"a-road.ies", "Catalogue number", "AO-1234"},
           {"a-road.ies", "Test laboratory", "Photometric Lab One"},
           {"a-road.ies", "Test report number", "T-1"},
           {"a-road.ies", "Test date", "2026-03-04"},
           {"a-road.ies", "Issue date", "not given"},
           {"a-road.ies", "Colour temperature", "3000 K"},
           {"a-road.ies", "System power", "60 W"},
           {"a-road.ies", "Plausibility warnings", "none"},
           {"c-post.ldt", "Maker", "ACME LIGHTING"},
           {"c-post.ldt", "Catalogue number", "SL-100"},
           {"c-post.ldt", "Test laboratory", "not given"},
           {"c-post.ldt", "Test report number", "REPORT 7"},
           {"c-post.ldt", "Issue date", "2026-01-01"},
           {"c-post.ldt", "Colour temperature", "4000"},
           {"c-post.ldt", "System power", "50 W"},
           {"c-post.ldt", "Plausibility warning", "The file states a light output ratio of 80 %; its intensities..."},
           {"d-plain.cie", "Maker", "not given"},
           {"d-plain.cie", "Colour temperature", "not given"},
           {"d-plain.cie", "System power", "not given"},
           {"d-plain.cie", "Plausibility warnings", "not applicable: the I-table was not converted"},
       }) {
    const std::string value = SheetRow(text, r.file, r.label);
    const std::string expected = r.value;
    if (expected.ends_with("...")) {
      EXPECT_TRUE(value.starts_with(expected.substr(0, expected.size() - 3))) << r.file << " " << r.label << ": " << value;
    } else {
      EXPECT_EQ(value, expected) << r.file << " " << r.label;
    }
  }
  // The flux and the LOR the intensities integrate to, at each file's own flux.
  for (const auto& [file, lamps] : {std::pair{"a-road.ies", 2000.0f}, std::pair{"c-post.ldt", 5000.0f}}) {
    const std::string lor = SheetRow(text, file, "Light output ratio (LOR)");
    const std::string flux = SheetRow(text, file, "Luminaire flux (integrated)");
    ASSERT_FALSE(lor.empty() || flux.empty()) << file << "\n" << text;
    const float ratio = std::stof(lor) / 100.0f;
    EXPECT_NEAR(ratio, 0.656f, 0.005f) << lor;
    EXPECT_NEAR(std::stof(flux), ratio * lamps, lamps * 0.001f) << flux;
    EXPECT_NE(flux.find("initial lamp flux of " + std::to_string(static_cast<int>(lamps)) + " lm"), std::string::npos) << flux;
  }
  EXPECT_NE(SheetRow(text, "c-post.ldt", "Light output ratio (LOR)").find("the file states 80 %"), std::string::npos);
  EXPECT_TRUE(SheetRow(text, "d-plain.cie", "Light output ratio (LOR)").ends_with("% (integrated from the I-table)"));

  // The file that could not be converted: its section in its place, with the reason.
  const size_t a = text.find("Local road spacing table: a-road.ies");
  const size_t b = text.find("Not calculated: b-broken.ies");
  const size_t c = text.find("Local road spacing table: c-post.ldt");
  ASSERT_NE(b, std::string::npos) << text;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  const std::string section = text.substr(b, c - b);
  EXPECT_NE(section.find("b-broken.ies, line 3"), std::string::npos) << section;
  EXPECT_NE(section.find(Sha256Hex(ReadBytes(broken))), std::string::npos) << section;
  EXPECT_NE(section.find("not known: the file could not be read"), std::string::npos) << section;
}

// The chosen designs on the first page, each with its verdict and governing
// criterion; a document without one says so. The LTP list's line of 7 m by
// 16 m gives the maximum the check and the report name.
TEST(DesignReport, FirstPageStatesTheChosenDesigns) {
  const TempFolder folder;
  const std::string none = folder / "none.pdf", chosen = folder / "chosen.pdf";
  const std::vector<std::string> table = Table("local", {"--category", "P3", "--heights", "7:7:1", "--widths",
                                                         "16:16:1", "--list-ltps"});
  std::vector<std::string> args = table;
  args.insert(args.end(), {"--report-pdf", none});
  ASSERT_EQ(Cli(args).Status, 0);
  EXPECT_NE(PdfText(none).find("No design was chosen"), std::string::npos);

  args = table;
  args.insert(args.end(), {"--report-pdf", chosen, "--design", "7:16:38,7:16:45"});
  const CliRun run = Cli(args);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = PdfText(chosen);
  const std::string firstPage = text.substr(0, text.find('\f'));
  for (const char* expected :
       {"Chosen designs", "Mounting height 7.0 m, road reserve 16.0 m, Single Side, offset 4.00 m",
        "38.0 m; maximum compliant spacing 41.3 m", "45.0 m; maximum compliant spacing 41.3 m", "Complies;",
        "Does not comply; governing criterion: Eph (minimum illuminance), margin -23.9 %"}) {
    EXPECT_NE(firstPage.find(expected), std::string::npos) << expected << " not in\n" << firstPage;
  }
  EXPECT_EQ(text.find("No design was chosen"), std::string::npos);
}

// The front page a reviewer signs: the job's details, the sign-off block and
// the chosen design's verdict; every page's footer has its number of the
// whole and the document number; the properties and the outline (a bookmark
// per section) are the document's own.
TEST(DesignReport, FrontPageFootersPropertiesAndOutline) {
  const TempFolder folder;
  const std::string pdf = folder / "signed.pdf";
  const CliRun run = Cli(Table("local", {"--category", "P3", "--heights", "7:7:1", "--widths", "16:16:1",
                                         "--design", "7:16:45", "--project", "Smith Street upgrade", "--site",
                                         "Smith St, ch 0 to 420", "--client", "Shire of Example", "--designer",
                                         "J. Designer", "--checker", "K. Checker", "--approver", "L. Approver",
                                         "--document-number", "LD-0042", "--revision", "B", "--report-pdf", pdf}));
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = PdfText(pdf);
  const std::string firstPage = text.substr(0, text.find('\f'));
  for (const char* expected : {"Smith Street upgrade", "Smith St, ch 0 to 420", "Shire of Example", "LD-0042, revision B",
                               "AS/NZS 1158.3.1:2005 and AS/NZS 1158.2:2005", "Sign-off", "Signature", "J. Designer",
                               "K. Checker", "L. Approver", "45.0 m", "Does not comply; governing criterion: Eph",
                               "Page 1 of"}) {
    EXPECT_NE(firstPage.find(expected), std::string::npos) << expected << " not in\n" << firstPage;
  }
  // The data sheet names the file the photometry came from and its SHA-256.
  for (const std::string& expected : {std::string("Photometry data sheet"), std::string("Sample-PostTop-150W.cie"),
                                      Sha256Hex(ReadBytes(kSample)), std::string("SAMPLE POST TOP 150W HPS TYPE III"),
                                      std::string("entered by the designer")}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // Every page: "Page N of M" with the one M, the document and revision, the product named once.
  const int pages = std::stoi(Shell("pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p'"));
  ASSERT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    const std::string one = Shell("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                  " '" + pdf + "' -");
    EXPECT_NE(one.find("Page " + std::to_string(page) + " of " + std::to_string(pages)), std::string::npos) << one;
    EXPECT_NE(one.find("LD-0042 rev B - Wayglow 3.05 - AS/NZS"), std::string::npos) << one;
    EXPECT_EQ(one.find("Wayglow 3.05 - Wayglow"), std::string::npos);
  }
  const std::string info = Shell("pdfinfo '" + pdf + "'");
  for (const char* expected : {"Title:           Design Report: Smith Street upgrade", "Author:          Acme Lighting",
                               "Subject:         P category lighting design", "Keywords:        street lighting;"}) {
    EXPECT_NE(info.find(expected), std::string::npos) << expected << " not in\n" << info;
  }
  const std::string outline = Shell("pdftohtml -xml -i -stdout '" + pdf + "' 2>/dev/null");
  for (const char* expected : {"<item page=\"1\">Design Report</item>", "<item page=\"1\">Chosen design</item>",
                               ">Local road spacing table: Sample-PostTop-150W.cie</item>",
                               ">Grid heat maps at the maximum spacing</item>"}) {
    EXPECT_NE(outline.find(expected), std::string::npos) << expected;
  }
  // The details go into the job and come back with it.
  const std::string job = folder / "signed.wayglow";
  ASSERT_EQ(Cli(Table("local", {"--category", "P3", "--heights", "7:7:1", "--widths", "16:16:1", "--design",
                                 "7:16:38", "--project", "Smith Street upgrade", "--revision", "C", "--save-job", job}))
                .Status,
            0);
  const std::string fromJob = folder / "from-job.pdf";
  const CliRun rerun = Cli({"run", job, "--report-pdf", fromJob, "--checker", "M. Other"});
  ASSERT_EQ(rerun.Status, 0) << rerun.Err;
  const std::string again = PdfText(fromJob);
  for (const char* expected : {"Smith Street upgrade", "Revision C", "M. Other", "38.0 m; maximum compliant spacing 41.3 m"}) {
    EXPECT_NE(again.find(expected), std::string::npos) << expected << " not in\n" << again;
  }
}

// Long texts stay whole: a note of 200 lines flows over the pages, a name
// without a blank wraps instead of being clipped, and the controls that
// reorder bidirectional text are taken out of typed text.
TEST(DesignReport, LongTextsFlowAndWrapAndCannotReorder) {
  const TempFolder folder;
  std::string note;
  for (int i = 1; i <= 200; ++i) note += "Note line " + std::to_string(i) + ".\n";  // within a job's 4000 characters
  const std::string unbroken(120, 'W');  // as long as a job keeps a company name
  const std::string pdf = folder / "long.pdf";
  std::vector<std::string> args = Table("local", {"--category", "P3", "--heights", "7:7:1", "--widths", "16:16:1",
                                                  "--save-job", folder / "long.wayglow", "--note", note,
                                                  "--project", "abc\u202Edef", "--report-pdf", pdf});
  args[std::find(args.begin(), args.end(), "--company") - args.begin() + 1] = unbroken;
  const CliRun run = Cli(args);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = PdfText(pdf);
  for (int i = 1; i <= 200; ++i) {
    EXPECT_NE(text.find("Note line " + std::to_string(i) + "."), std::string::npos) << i;
  }
  std::string joined;
  for (const char ch : text) {
    if (!std::isspace(static_cast<unsigned char>(ch))) joined += ch;
  }
  EXPECT_NE(joined.find(unbroken), std::string::npos);
  EXPECT_NE(text.find("abcdef"), std::string::npos);
  EXPECT_EQ(text.find("\u202E"), std::string::npos);
}

// check: the verdict in the text and exit 0 either way; at the table's
// maximum it complies, 0.1 m above it does not.
TEST(CheckCommand, VerdictInTheTextExitZero) {
  const std::vector<std::string> base{"check", "--itable", kSample, "--ip", "6", "--light-source", "HPS",
                                      "--category", "P3", "--height", "7", "--width", "16"};
  // The LTP list's maximum at 7 m by 16 m, to the bit the table found.
  const CliRun table = Cli(Table("local", {"--category", "P3", "--heights", "7:7:1", "--widths", "16:16:1",
                                           "--list-ltps"}));
  ASSERT_EQ(table.Status, 0);
  ASSERT_NE(table.Out.find("7.0     16.0     41.3     1.78     0.30       4      6.43"), std::string::npos) << table.Out;
  struct Case {
    std::string Spacing;
    std::string Verdict;
  };
  for (const Case& c : {Case{"41.2", "Complies: yes"}, Case{"41.4", "Complies: no"}, Case{"45", "Complies: no"}}) {
    SCOPED_TRACE(c.Spacing);
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--spacing", c.Spacing});
    const CliRun run = Cli(args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("\n" + c.Verdict + "\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Maximum compliant spacing: 41.3 m"), std::string::npos) << run.Out;
  }
  std::vector<std::string> grid = base;
  grid.insert(grid.end(), {"--spacing", "40", "--grid"});
  const CliRun withGrid = Cli(grid);
  EXPECT_NE(withGrid.Out.find("Horizontal illuminance (lux), 20 rows along x 11 columns across:"), std::string::npos);

  std::vector<std::string> pathway{"check", "--itable", kSample, "--ip", "6", "--light-source", "HPS", "--pathway",
                                   "--category", "P3", "--height", "4", "--width", "3", "--spacing", "20"};
  const CliRun path = Cli(pathway);
  EXPECT_EQ(path.Status, 0) << path.Err;
  EXPECT_NE(path.Out.find("Epv (minimum vertical illuminance)"), std::string::npos) << path.Out;

  struct Refusal {
    std::vector<std::string> Args;
    std::string Err;
  };
  const std::vector<Refusal> refusals = {
      {{"check", "--itable", kSample, "--height", "7", "--width", "16"}, "check needs --height H, --width W and --spacing S"},
      {{"check", "--itable", kSample, "--ip", "6", "--height", "7", "--width", "16", "--spacing", "0.5"},
       "--spacing must lie between 1 and 300 m"},
      {{"local", "--itable", kSample, "--spacing", "30"}, "--spacing belongs to check"},
      {{"uwlr", "--itable", kSample, "--range", "0:10:5", "--design", "7:16:45"}, "--design goes with"},
      {Table("local", {"--design", "7:16"}), "--design: \"7:16\" is no design"},
  };
  for (const Refusal& r : refusals) {
    const CliRun run = Cli(r.Args);
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.Err.find(r.Err), std::string::npos) << run.Err;
  }
}

// A document that cannot be written: its reason, status 1, and no file (nor
// a side file) left behind; options that make no sense are refused first.
TEST(DesignReport, RefusalsLeaveNoFile) {
  const TempFolder folder;
  const std::string plain = folder.Write("plain", "x");
  std::filesystem::create_directory(folder / "folder.pdf");
  std::string manyPairs;
  for (int i = 0; i < 14000; ++i) manyPairs += (i ? ",6.5:" : "6.5:") + std::to_string(8 + 2 * (i % 11));
  struct Case {
    std::vector<std::string> Extra;
    std::string Err;
    std::string Path;  // what must not have been made
  };
  const std::vector<Case> cases = {
      {{"--report-pdf", folder / "missing/d.pdf"}, "No such file or directory", folder / "missing"},
      {{"--report-pdf", plain + "/d.pdf"}, "Not a directory", plain + "/d.pdf"},
      {{"--report-pdf", "/dev/full"}, "Cannot write the design report to '/dev/full': No space left on device",
       "/dev/full.part"},
      {{"--report-pdf", folder / "folder.pdf"}, "it is a folder", folder / "folder.pdf.part"},
      {{"--report-pdf", kSample}, "--report-pdf names the input file", kSample + ".part"},
      {{"--report-pdf", folder / "same.txt", "-o", folder / "same.txt"}, "--report-pdf and -o name one file",
       folder / "same.txt"},
      {{"--report-pdf", folder / "g.pdf", "--report-grids", "6x10"}, "--report-grids must be HEIGHT:WIDTH pairs",
       folder / "g.pdf"},
      // The table is of heights 6.5 and 7.5 m and widths 8 to 28 m: 22 cells.
      {{"--report-pdf", folder / "g.pdf", "--report-grids", "nan:inf,6.5:8"}, "--report-grids must be HEIGHT:WIDTH pairs",
       folder / "g.pdf"},
      {{"--report-pdf", folder / "g.pdf", "--report-grids", "6.5:8,99:99,-1:-0"},
       "--report-grids 99:99 is not calculated: the mounting heights of the table are 6.5, 7.5 m, the widths 8, 10, "
       "12, 14, 16, 18, 20, 22, 24, 26, 28 m", folder / "g.pdf"},
      {{"--report-pdf", folder / "g.pdf", "--report-grids", "6.5:8,7.5:10,6.50:8.0"}, "--report-grids names 6.5:8 twice",
       folder / "g.pdf"},
      {{"--report-pdf", folder / "g.pdf", "--report-grids", manyPairs},
       "--report-grids gives 14000 pairs; the table has 22 heights and widths", folder / "g.pdf"},
      {{"--report-grids", "6:10"}, "--report-pdf needs a file name", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Err);
    const CliRun run = Cli(Table("local", c.Extra));
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
    if (!c.Path.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.Path)) << c.Path;
    }
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  const CliRun wrongCommand = Cli({"uwlr", "--itable", kSample, "--range", "0:10:5", "--report-pdf", folder / "u.pdf"});
  EXPECT_EQ(wrongCommand.Status, 1);
  EXPECT_NE(wrongCommand.Err.find("--report-pdf and --report-grids go with local, pathway, batch and run"),
            std::string::npos);
}

}  // namespace
}  // namespace wayglow
