#pragma once
// Report text of the spacing tables: heading, table of maximum spacings,
// closing notes, LTP lines and grid pages, for local roads and pathways.
#include <string>
#include <vector>

#include "design/spacing_calc.h"

namespace wayglow {

struct AppState;
class ReportFile;

enum class SpacingMode { LocalRoads, Pathways };

// What the heading prints besides the state: the I-table in hand, its UWLR,
// the criteria and whether Epv is assessed (pathways).
struct SpacingHeading {
  std::string ItablePath;
  std::vector<std::string> Notes;  // lines under the file name (a converted file's)
  float Uwlr = 0;
  Criteria Limits;
  bool EpvAssessed = false;
};
void WriteSpacingHeading(ReportFile& report, const AppState& state, SpacingMode mode, const SpacingHeading& heading);

// The table of maximum spacings, in blocks of 11 widths. `spacing[h][w]` is 0
// where no compliant spacing was found.
void WriteSpacingBlocks(ReportFile& report, SpacingMode mode, const std::vector<float>& heights,
                        const std::vector<float>& widths, const std::vector<std::vector<float>>& spacing);

// The texts of the table's cells, as wide as the table prints them: a
// spacing ("  31.5 ", "   -  " where none complies), a width, a height.
std::string SpacingCellText(float spacing);
std::string SpacingWidthText(float width);
std::string SpacingHeightText(float height);

// The closing notes shared by both tables.
void SubTitle(ReportFile& report, const std::string& standardName, bool listLtps, bool showGridValues,
              bool userLtpsOn);

// The heading lines of the LTP working file.
std::vector<std::string> LtpListHeading(SpacingMode mode);
// The LTP line of one height and width (pathways: `epvAssessed` tells whether Ev is printed).
std::string LtpLine(SpacingMode mode, float height, float width, float spacing, const TrialLtps& ltps,
                    bool evCalculated);
std::string NoCompliantLtpLine(SpacingMode mode, float height, float width);

// The grid page of one height and width.
void WriteLocalGridPage(ReportFile& file, const AppState& state, float height, float width, float spacing,
                        const GridValues& grid);
void WritePathGridPage(ReportFile& file, const AppState& state, float height, float width, float spacing,
                       const GridValues& horizontal, const GridValues* vertical);

// NumberText without its leading blank.
std::string ShortNumber(float value);

}  // namespace wayglow
