/*
 * Turns one compliant grid from the spacing run into a picture's numbers. MakeGridPicture first
 * copies the places and gives them page numbers. When the chosen grid exists and holds points, it
 * lays out the columns and rows, marks the luminaires the grid counts, finds the statistics and
 * the lowest point, and tests the run's limits. ExcludedRowLuminaires and CriterionText describe a
 * finished picture. FindCompliantGrid picks a grid by height and width.
 */
#include "pictures/grid_picture.h"

#include <algorithm>
#include <cmath>

#include "app/app_state.h"
#include "base/text_util.h"
#include "pictures/picture_text.h"
#include "reports/report_file.h"

namespace wayglow {

GridPicture MakeGridPicture(const CompliantGrid& grid, bool vertical) {
  GridPicture picture;
  picture.Mode = grid.Mode;
  picture.Vertical = vertical;
  picture.Height = grid.Height;
  picture.Width = grid.Width;
  picture.Spacing = grid.Spacing;
  picture.Places = grid.Places;
  for (size_t i = 0; i < grid.Places.size(); ++i) {
    // Places come in pairs at y = 0 and y = S; a local road's page numbers
    // each pair the other way round.
    const size_t page = grid.Mode == SpacingMode::LocalRoads ? (i ^ 1u) : i;
    // On a local road the index is swapped within its pair, so places 0, 1, 2, 3 get numbers 2, 1,
    // 4, 3; a pathway's places get 1, 2, 3, 4.
    picture.Numbers.push_back(static_cast<int>(page) + 1);
  }
  // Places and Numbers are filled before either early return, so a picture with an Error still
  // numbers its luminaires.
  if (vertical && !grid.Vertical) {
    picture.Error = "The vertical illuminance was not calculated in this run.";
    return picture;
  }
  picture.Values = vertical ? *grid.Vertical : grid.Horizontal;
  const GridValues& v = picture.Values;
  if (v.Columns <= 0 || v.Rows <= 0) {
    picture.Error = "The grid holds no points.";
    return picture;
  }
  // Where the spacing run placed its points.
  for (int c = 1; c <= v.Columns; ++c) {
    // A local road's columns lie a tenth of the width apart: a 6 m road gives 0, 0.6, 1.2 and so
    // on.
    picture.X.push_back(grid.Mode == SpacingMode::LocalRoads
                            ? static_cast<float>(c - 1) * grid.Width / 10.0f
                            : PathColumnX(grid.Width, v.Columns, c));
  }
  const float dy = grid.Spacing / static_cast<float>(v.Rows);
  const bool local = grid.Mode == SpacingMode::LocalRoads;
  picture.StepX = local ? grid.Width / 10.0f : grid.Width / static_cast<float>(v.Columns);
  // With a 30 m spacing a local road steps 1.5 m along; a pathway steps its spacing divided by its
  // rows.
  picture.StepY = local ? grid.Spacing / 20.0f : dy;
  for (const LuminairePlace& place : grid.Places) {
    // The vertical grid counts the span behind, so its far line is at -S instead of S.
    const float line = vertical ? -grid.Spacing : grid.Spacing;
    picture.Counted.push_back(place.Present && (local || place.Y == 0.0f || place.Y == line));
  }
  for (int r = 1; r <= v.Rows; ++r) {
    // Rows start one step after y = 0, so the row on the luminaires' line is not in the grid: with
    // 1.5 m steps, row 1 lies at 1.5 m.
    picture.Y.push_back(grid.Mode == SpacingMode::LocalRoads ? static_cast<float>(r) * grid.Spacing / 20.0f
                                                             : static_cast<float>(r) * dy);
  }
  const TrialLtps stats = HorizontalStatistics(v);
  picture.Emin = stats.Emin;
  picture.Eav = stats.Eav;
  picture.Emax = stats.Emax;
  // The outer loop stops at the first match; MinColumn and MinRow stay 0 if no value equals Emin
  // exactly.
  for (int c = 1; c <= v.Columns && picture.MinColumn == 0; ++c) {
    for (int r = 1; r <= v.Rows; ++r) {
      if (v.At(c, r) == stats.Emin) {
        picture.MinColumn = c;
        picture.MinRow = r;
        break;
      }
    }
  }
  if (grid.Limits) {
    const TestedCriteria t = MakeTestedCriteria(*grid.Limits);
    // A value passes unless, rounded to the limit's digits, it falls below the limit.
    auto atLeast = [](const char* name, float value, float limit, int digits) {
      return CriterionCheck{name, value, limit, true, !RoundedLess(value, limit, digits)};
    };
    if (vertical) {
      // The vertical grid is tested only against Epv, using its lowest value, and only when the
      // run assessed Epv.
      if (grid.EpvAssessed) picture.Checks.push_back(atLeast("Epv", stats.Emin, t.Limits.Epv, t.EpvDigits));
    } else {
      picture.Checks.push_back(atLeast("Eav", stats.Eav, t.Limits.Eav, t.EavDigits));
      picture.Checks.push_back(atLeast("Eph", stats.Emin, t.Limits.Eph, t.EphDigits));
      // Up passes unless, rounded to its digits, it exceeds its limit.
      picture.Checks.push_back(
          CriterionCheck{"Up", stats.Up, t.Limits.Up, false, !RoundedGreater(stats.Up, t.Limits.Up, t.UpDigits)});
    }
  }
  return picture;
}

std::vector<int> ExcludedRowLuminaires(const GridPicture& picture) {
  std::vector<int> numbers;
  for (size_t i = 0; i < picture.Places.size() && i < picture.Numbers.size(); ++i) {
    // Only present places on y = 0 are taken; the numbers are returned sorted.
    if (picture.Places[i].Present && picture.Places[i].Y == 0.0f) numbers.push_back(picture.Numbers[i]);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string CriterionText(const CriterionCheck& check) {
  // The value is shown with two decimals and trimmed; every criterion but Up is followed by lx.
  return check.Name + " " + Trim(FormatRight("#####0.00", check.Value)) + (check.Name == "Up" ? "" : " lx") + (check.AtLeast ? ", at least " : ", at most ") +
         PictureNumber(check.Limit) + (check.Met ? ": met" : ": not met");
}

bool ViewerOffersGridPictures(const AppState& state) {
  constexpr int16_t kSpacingTableTopic = 31;  // the help topic every spacing table is shown with
  return state.ReportHelpTopic == kSpacingTableTopic && !state.LastSpacingGrids.empty();
}

const CompliantGrid* FindCompliantGrid(const std::vector<CompliantGrid>& grids, float h, float w, std::string& error) {
  for (const CompliantGrid& grid : grids) {
    // The first grid within 0.001 m in both height and width is returned.
    if (std::fabs(grid.Height - h) < 0.001f && std::fabs(grid.Width - w) < 0.001f) return &grid;
  }
  error = "No compliant spacing was found for a mounting height of " + PictureNumber(h) + " m and a width of " +
          PictureNumber(w) + " m.";
  return nullptr;
}

}  // namespace wayglow
