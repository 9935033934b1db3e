#include "pictures/picture_text.h"

#include <charconv>

#include "pictures/grid_picture.h"
#include "app/text_util.h"
#include "reports/report_file.h"

namespace wayglow {

std::string PictureNumber(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string PolarTitle(const std::string& itableName) { return "Polar curves of " + itableName; }

std::string PlanTitle(const std::string& itableName) { return "Plan view of " + itableName; }

std::string GridTitle(const GridPicture& p) {
  const bool local = p.Mode == SpacingMode::LocalRoads;
  // The height, width and spacing as the grid page prints them.
  return std::string(local ? "Local road" : "Pathway") + ": height " + Trim(FormatRight("##0.0", p.Height)) +
         " m, " + (local ? "road reserve " : "path width ") + Trim(FormatRight("###.0", p.Width)) + " m, spacing " +
         Trim(FormatRight("####.0", p.Spacing)) + " m" +
         (p.Vertical ? " (vertical illuminance)" : " (horizontal illuminance)");
}

}  // namespace wayglow
