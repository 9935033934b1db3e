/*
 * Builds the report text of the spacing tables: the heading with the luminaire, setup and
 * criteria, the table of maximum spacings in blocks of 11 widths, the closing notes, the lines of
 * the LTP working file and one grid page per height and width. Each line is fixed-width text,
 * padded with FormatRight patterns and literal blanks so that columns line up under their
 * headings. The mode picks between local road and pathway wording. The heading reads the luminaire
 * and setup from AppState plus a SpacingHeading filled by the caller, and each grid page closes
 * with WriteRunFooter.
 */
#include "design/spacing_report.h"

#include "app/app_state.h"
#include "base/text_codec.h"
#include "base/text_util.h"
#include "design/categories.h"
#include "photometry/luminaire_data.h"
#include "reports/report_file.h"

namespace wayglow {

std::string ShortNumber(float value) { return TrimLeft(NumberText(value)); }

namespace {

// 26 blanks, the width of the heading's label column ("Upward Waste Light Ratio: " is 26
// characters), so a note line starts under the values.
const char* const kIndent26 = "                          ";

// Only HPS and LPS sources get the note; any other source returns without writing. The
// continuation lines start with 27 blanks, one past kIndent26, so they sit under the text after
// the opening parenthesis.
void WriteDeratingNote(ReportFile& report, int16_t lightSource) {
  if (lightSource != kHPS && lightSource != kLPS) return;
  report.Line(std::string(kIndent26) + "(During the calculations the Initial Lamp Flux");
  report.Line(lightSource == kHPS ? "                           was de-rated by a factor of 0.75 before"
                                  : "                           was de-rated by a factor of 0.50 before");
  report.Line("                           applying the Maintenance factor above)");
}

}  // namespace

void WriteSpacingHeading(ReportFile& report, const AppState& state, SpacingMode mode, const SpacingHeading& heading) {
  const LuminaireData& lum = state.Luminaire;
  const DesignSetup& setup = state.Setup;
  const CategoryRow& category = Category(setup.CategoryIndex);
  const bool local = mode == SpacingMode::LocalRoads;

  WriteTitleBlock(report, state);
  report.Line(" ");
  // A long I-table path is split in two; the remainder, when present, goes on its own line
  // indented by 29 blanks.
  const auto [first, rest] = SplitLongPath(heading.ItablePath);
  report.Line("        I-table Filename: " + first);
  if (!rest.empty()) report.Line(std::string(29, ' ') + rest);
  for (const std::string& note : heading.Notes) report.Line(note);
  report.Line(" ");
  report.Line("                Job Name: " + state.JobName);
  report.Line(" ");
  report.Line("   Luminaire Description: " + lum.Description);
  report.Line("     Lamp Wattage & Type: " + lum.LampText);
  report.Line("       Initial Lamp Flux: " + ShortNumber(lum.LampFlux) + " lms");
  std::string mf = ShortNumber(lum.MaintenanceFactor);
  // When the number text starts with '.', a '0' is put in front, so ".8" prints as "0.8"; empty
  // text is left as it is.
  if (!mf.empty() && mf[0] == '.') mf = "0" + mf;
  report.Line("      Maintenance Factor: " + mf);
  report.Line("             Stores Code: " + lum.StoresCode);
  report.Line("            Upcast Angle: " + ShortNumber(lum.UpcastAngle) + " degrees");
  report.Line("             Arrangement: " + setup.ArrangementText);
  std::string offset = "         Offset Distance: " + setup.OffsetText;
  // Only pathways with an offset other than "0 m" get the note. A '-' anywhere in the offset text
  // selects "away from Path edge", otherwise "over Path".
  if (!local && setup.OffsetText != "0 m") {
    offset += setup.OffsetText.find('-') != std::string::npos ? " [ ie. away from Path edge ]" : " [ ie. over Path ]";
  }
  report.Line(offset);
  report.Line("Upward Waste Light Ratio: " + TrimLeft(FormatRight("###.0", heading.Uwlr)) + " %");
  // A UWLR above 10 % adds a warning line; exactly 10 prints none.
  if (heading.Uwlr > 10.0f) report.Line(std::string(kIndent26) + "(UWLR may be excessive - Refer to Table 2.10)");
  report.Line("            Light Source: " + LightSourceName(lum.LightSource));
  // Local roads take the derating flag from the category row, while pathways derate only for
  // category indices 4 and 5. Even then, the note appears only for HPS and LPS.
  const bool derate = local ? category.DeRateFlux : (setup.CategoryIndex == 4 || setup.CategoryIndex == 5);
  if (derate) WriteDeratingNote(report, lum.LightSource);
  // A classification type below 1 prints "Not specified"; otherwise "Type" is followed by the type
  // number's text.
  report.Line("Luminaire Classification: " +
              (lum.ClassificationType < 1 ? std::string("Not specified")
                                          : "Type" + NumberText(static_cast<int>(lum.ClassificationType))));
  report.Line(" ");
  const std::string userNote = " *** User Defined LTPs as below ***";
  if (local) {
    report.Line("@B       Lighting Category: " + std::string(category.Name) +
                (setup.UserLtpsOn ? userNote : " (Local Area Roads - Tables 2.1 & 2.6)"));
    if (ReducedNzLtps(setup.CategoryIndex)) {
      report.Line(std::string(kIndent26) + "(Reduced LTPs for New Zealand reticulation");
      report.Line("                           pole installation have been used)");
    }
  } else {
    // The pathway category prints as "P" followed by its index, so index 3 gives "P3".
    report.Line("@B       Lighting Category: P" + ShortNumber(static_cast<float>(setup.CategoryIndex)) +
                (setup.UserLtpsOn ? userNote : " (Pathways - Tables 2.2 & 2.6)"));
  }
  report.Line(" ");

  // The three criteria lines end their operators in one column.
  const int shift = local ? 0 : 2;
  // The shift lines up the criteria operators. The tab value plus the text length is 56 in each
  // line: 27 + 29 for Eph, 28 + 28 for Eav and 26 + 30 for Up. The 2 added for pathways makes 58,
  // which matches the Epv line's 29 + 29.
  const Criteria& c = heading.Limits;
  report.Text("    Illuminance Criteria: ").Tab(27 + shift);
  report.Text(" Minimum Illuminance (Eph) >=" + FormatRight("#0.00", c.Eph) + " lux").EndLine();
  report.Text("    (Maintained values)").Tab(28 + shift);
  report.Text("Average Illuminance (Eav) >=" + FormatRight("#0.00", c.Eav) + " lux").EndLine();
  report.Tab(26 + shift).Text("Illuminance Uniformity (Up) <=" + FormatRight("##0", c.Up)).EndLine();
  // The Epv block appears only for pathways that assess Epv. The adjacent-span wording depends on
  // IgnoreAdjacentSpan being exactly "Y".
  if (!local && heading.EpvAssessed) {
    report.Tab(29).Text("Vertical Illuminance (Epv) >=" + FormatRight("#0.00", c.Epv) + " lux").EndLine();
    report.Tab(31).Text("(Epv calculated on plane 1.5m above ground").EndLine();
    report.Tab(31).Text(" and contribution from luminaire in adjacent").EndLine();
    report.Tab(31)
        .Text(setup.IgnoreAdjacentSpan == "Y" ? " span NOT used in calculations)" : " span used in calculations)")
        .EndLine();
  }
  report.Line(" ");
  if (local) {
    report.Line("        Calculation Grid:" + NumberText(20) + " x" + NumberText(11) +
                " points - Figure 3.7 of AS/NZS 1158.2");
  } else {
    report.Line("        Calculation Grid: Dependant on Path width (refer Figure 3.8");
    report.Line(std::string(54, ' ') + "of AS/NZS 1158.2)");
  }
}

// A zero spacing formats to either "   .0 " or "  0.  ". Both are replaced by a dash of the same
// six-character width, so rows stay aligned.
std::string SpacingCellText(float spacing) {
  std::string cell = FormatRight("###.0 ", spacing);
  if (cell == "   .0 " || cell == "  0.  ") cell = "   -  ";
  return cell;
}

std::string SpacingWidthText(float width) { return FormatRight(" ###.0", width); }

std::string SpacingHeightText(float height) { return FormatRight(" #0.0", height); }

void WriteSpacingBlocks(ReportFile& report, SpacingMode mode, const std::vector<float>& heights,
                        const std::vector<float>& widths, const std::vector<std::vector<float>>& spacing) {
  const size_t nw = widths.size();
  // Widths are printed 11 per block; for example, 25 widths give blocks 0-10, 11-21 and 22-24.
  // Only the first block carries the three heading lines, while every block repeats its own width
  // header and border.
  for (size_t first = 0; first < nw; first += 11) {
    const size_t last = std::min(nw, first + 11);
    report.Line("");
    if (first == 0) {
      report.Line("@B Mounting                 Maximum Spacing for different");
      report.Line(mode == SpacingMode::LocalRoads ? "@B Height                        Road Reserve Widths"
                                                  : "@B Height                            Path Widths");
      report.Line("@B --------                 -----------------------------");
    }
    report.Line("");
    std::string header = "       ";
    std::string border = "      +-";
    for (size_t w = first; w < last; ++w) {
      header += SpacingWidthText(widths[w]);
      // Six dashes per width match the six-character width of each header and cell text.
      border += "------";
    }
    border += "+";
    report.Line(header);
    report.Line(border);
    for (size_t h = 0; h < heights.size(); ++h) {
      std::string row = SpacingHeightText(heights[h]) + " | ";
      for (size_t w = first; w < last; ++w) {
        // A height row with fewer spacings than widths prints the missing cells as 0, which shows
        // as the dash.
        row += SpacingCellText(w < spacing[h].size() ? spacing[h][w] : 0.0f);
      }
      report.Line(row + "|");
    }
    report.Line(border);
  }
}

// The closing wording depends on user LTPs: it names the user-defined LTPs or Table 2.6 of the
// given standard. The listLtps and showGridValues flags each add a pointer line to a following
// page.
void SubTitle(ReportFile& report, const std::string& standardName, bool listLtps, bool showGridValues,
              bool userLtpsOn) {
  report.Line("");
  report.Line("  Value/s in above table are all in metres.");
  report.Line("  The table contains maximum spacings which, for the specified luminaire");
  if (userLtpsOn) {
    report.Line("  and lamp combination, provide compliance with the user defined");
    report.Line("  light technical parameters (LTPs) nominated above.");
  } else {
    report.Line("  and lamp combination, provide compliance with the light technical");
    report.Line("  parameters (LTPs) of Table 2.6 of " + standardName + ".");
  }
  report.Line("");
  if (listLtps) {
    report.Line("  Refer next page for list of LTP's at compliant maximum spacings.");
    report.Line("");
  }
  if (showGridValues) {
    report.Line("  Refer following page/s for illuminance values at grid points.");
    report.Line("");
  }
}

// Both headings begin with a form feed, so the LTP list starts on a new page. The pathway heading
// adds the Ev column.
std::vector<std::string> LtpListHeading(SpacingMode mode) {
  if (mode == SpacingMode::LocalRoads) {
    return {"\f", "", "", "          Light Technical Parameters at Maximum Spacing",
            "          *********************************************", "",
            "    Mounting Road     Maximum  Eav      Eph      Up       Emax",
            "    Height   Reserve  Spacing                (Emax/Eav)",
            "    (m)      (m)      (m)      (lux)   (lux)              (lux)",
            "    -----------------------------------------------------------", ""};
  }
  return {"\f", "", "", "         Light Technical Parameters at Maximum Spacing",
          "         *********************************************", "",
          " Mounting Path     Maximum  Eav       Eph     Up       Emax     Ev",
          " Height   Width    Spacing                (Emax/Eav)",
          " (m)      (m)      (m)      (lux)    (lux)             (lux)   (lux)",
          " -------------------------------------------------------------------", ""};
}

namespace {
// The height field is 9 characters wide for local roads and 5 for pathways, and the width field is
// 9 characters; this matches the indent of each heading's "Mounting" column.
std::string LtpLead(SpacingMode mode, float height, float width) {
  const size_t heightWidth = mode == SpacingMode::LocalRoads ? 9 : 5;
  return FormatRight("###0.0", height, heightWidth) + FormatRight("####.0", width, 9);
}
}  // namespace

// Emin is printed in the Eph column. Up takes an 8-character field plus a blank before Emax.
// Pathways append Ev, or "N/A" right-aligned in the same 9 characters when Ev was not calculated.
std::string LtpLine(SpacingMode mode, float height, float width, float spacing, const TrialLtps& ltps,
                    bool evCalculated) {
  std::string line = LtpLead(mode, height, width) + FormatRight("####.0", spacing, 9) +
                     FormatRight("####.#0", ltps.Eav, 9) + FormatRight("###0.00", ltps.Emin, 9) +
                     FormatRight("###0", ltps.Up, 8) + " " + FormatRight("######.#0", ltps.Emax, 9);
  if (mode == SpacingMode::Pathways) line += evCalculated ? FormatRight("#####0.0", ltps.Ev, 9) : "      N/A";
  return line;
}

// The height and width lead matches LtpLine's, so the message starts where the spacing column
// would.
std::string NoCompliantLtpLine(SpacingMode mode, float height, float width) {
  return LtpLead(mode, height, width) + "  -  No compliant spacing found !!!";
}

void WriteLocalGridPage(ReportFile& file, const AppState& state, float height, float width, float spacing,
                        const GridValues& grid) {
  const std::string dashes = "     ----------------------------------------------------------------";
  file.Line("\f").Line("").Line("");
  file.Line("           Horizontal Illuminance Values over Calculation Grid");
  file.Line("           ***************************************************");
  file.Line("");
  file.Line(dashes);
  file.Line("     Mounting Height =" + FormatRight("##0.0", height) + "m   Road Reserve =" +
            FormatRight("###.0", width) + "m   Spacing =" + FormatRight("####.0", spacing, 5) + "m");
  file.Line(dashes).Line("");
  file.Line("                       <---- Grid across road ---->").Line("");
  file.Line("   |                                                                   |");
  file.Line("   |                                                   (Luminaire 2)   |");
  file.Line("   |   .     .     .     .     .     .     .     .     .     .     .   |");
  // Rows form the outer loop, so each printed line runs across the road, one 6-character field per
  // column; 11 columns match the 11 dots of the marker line above.
  for (int j = 1; j <= grid.Rows; ++j) {
    std::string row = "   |";
    for (int i = 1; i <= grid.Columns; ++i) row += FormatRight("####.00", grid.At(i, j), 6);
    file.Line(row + " |");
  }
  file.Line("   |                                                   (Luminaire 1)   |");
  file.Line("   |                                                                   |");
  file.Line("");
  file.Line("       NOTE: Values in above table are in Lux (rounded to 2 decimal places).");
  file.Line("             Line of grid points across road, at Luminaire 2, not");
  file.Line("             included in determining compliance (refer Figure 3.7");
  file.Line("             of AS/NZS 1158.2.");
  file.Line("");
  WriteRunFooter(file, state);
}

namespace {
// The luminaire label is indented 6 * Columns - 10 blanks, or 3 blanks when that is negative. For
// example, 3 columns give 8 blanks, and 1 column gives -4, so 3 are used. Luminaire 1 is labelled
// above the grid rows and Luminaire 2 below them.
void WritePathTable(ReportFile& file, const GridValues& grid, const std::string& pattern) {
  const int b = 6 * grid.Columns - 10;
  // The check for a negative count comes before the cast, because a negative int cast to size_t
  // would become a huge string length.
  const std::string lead(static_cast<size_t>(b < 0 ? 3 : b), ' ');
  file.Line(lead + "(Luminaire 1)");
  std::string dots = "   |";
  for (int c = 1; c <= grid.Columns; ++c) dots += "   .  ";
  file.Line(dots + " |");
  for (int r = 1; r <= grid.Rows; ++r) {
    std::string row = "   |";
    for (int c = 1; c <= grid.Columns; ++c) row += FormatRight(pattern, grid.At(c, r), 6);
    file.Line(row + " |");
  }
  file.Line(lead + "(Luminaire 2)");
}
}  // namespace

// A null vertical grid prints only the horizontal table. The vertical table uses a pattern one '#'
// shorter than the horizontal one.
void WritePathGridPage(ReportFile& file, const AppState& state, float height, float width, float spacing,
                       const GridValues& horizontal, const GridValues* vertical) {
  const std::string dashes = "     ----------------------------------------------------------------";
  file.Line("\f").Line("").Line("");
  file.Line("           Horizontal Illuminance Values over Calculation Grid");
  file.Line("           ***************************************************");
  file.Line("");
  file.Line(dashes);
  file.Line("     Mounting Height =" + FormatRight("##0.0", height, 5) + "m     Path Width =" +
            FormatRight("###.0", width, 5) + "m   Spacing =" + FormatRight("####.0", spacing, 5) + "m");
  file.Line(dashes).Line("");
  file.Line("                       <---- Grid across path ---->").Line("");
  WritePathTable(file, horizontal, "#####.00");
  if (vertical) {
    file.Line("");
    file.Line("            Vertical Illuminance Values over Calculation Grid");
    file.Line("            *************************************************");
    file.Line("");
    WritePathTable(file, *vertical, "####.00");
  }
  file.Line("");
  file.Line("       NOTE: Values in above table are in Lux (rounded to 2 decimal places).");
  file.Line("             Line of grid points across path, at Luminaire 1, not");
  file.Line("             included in determining compliance (refer Figure 3.8");
  file.Line("             AS/NZS 1158.2.");
  file.Line("");
  WriteRunFooter(file, state);
}

}  // namespace wayglow
