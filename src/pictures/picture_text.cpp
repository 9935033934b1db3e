/*
 * Builds the text the pictures show: numbers in their shortest form, titles naming the luminaire,
 * the flux statement under candela and lux values, and the grid page's title. FluxBasis feeds
 * PlanBasis, and LuminaireName chooses the name the titles carry.
 */
#include "pictures/picture_text.h"

#include <charconv>

#include "pictures/grid_picture.h"
#include "base/file_util.h"
#include "base/text_util.h"
#include "photometry/luminaire_data.h"
#include "reports/report_file.h"

namespace wayglow {

std::string PictureNumber(float value) {
  char buffer[32];
  // std::to_chars with no format gives the shortest text that reads back as the same float, with
  // no locale involved; 0.5f gives "0.5" and 180.0f gives "180".
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string PolarTitle(const std::string& luminaire) { return "Polar curves of " + luminaire; }

std::string PlanTitle(const std::string& luminaire) { return "Plan view of " + luminaire; }

std::string LuminaireName(const std::string& description, const std::string& itablePath) {
  const std::string trimmed = Trim(description);
  // A description of only spaces counts as none, so the I-table's file name is used.
  return trimmed.empty() ? NameOf(itablePath) : trimmed;
}

std::string FluxBasis(const LuminaireData& luminaire, float derating) {
  // The product as the calculations form it, in single precision.
  const float flux = luminaire.LampFlux * luminaire.MaintenanceFactor * derating;
  return PictureNumber(luminaire.LampFlux) + " lm lamp flux x maintenance factor " +
         PictureNumber(luminaire.MaintenanceFactor) + " x de-rating " + PictureNumber(derating) + " (" +
         Trim(FormatRight("#######0", flux)) + " lm)";
}

std::string PlanBasis(const LuminaireData& luminaire, float derating) {
  return "lx for " + FluxBasis(luminaire, derating);
}

std::string GridTitle(const GridPicture& p) {
  // Any mode other than LocalRoads is worded as a pathway.
  const bool local = p.Mode == SpacingMode::LocalRoads;
  // The height, width and spacing as the grid page prints them.
  return std::string(local ? "Local road" : "Pathway") + ": height " + Trim(FormatRight("##0.0", p.Height)) +
         " m, " + (local ? "road reserve " : "path width ") + Trim(FormatRight("###.0", p.Width)) + " m, spacing " +
         Trim(FormatRight("####.0", p.Spacing)) + " m" +
         (p.Vertical ? " (vertical illuminance)" : " (horizontal illuminance)");
}

}  // namespace wayglow
