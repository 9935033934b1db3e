/*
 * Builds the energy-at-compliance report for one spacing table. SummaryEnergy turns each height
 * and width cell of a SpacingRunSummary into a CellEnergy through CellEnergyOf. EnergyCellTexts
 * formats one cell into kEnergyColumns texts. EnergyReportLines joins a heading, the
 * EnergyAssumptions sentences and a fixed-width table built from those texts. Row texts, kTop,
 * kUnit, kWidths and the headings all share one column order, so a column added in one place needs
 * an entry in each. A cell without a compliant spacing carries Spacing 0 through every stage and
 * prints as dashes.
 */
#include "design/energy_report.h"

#include <array>
#include <cstdio>

#include "base/text_codec.h"
#include "base/text_util.h"

namespace wayglow {
namespace {

// A value with a fixed number of decimals ("31.50").
std::string Fixed(float value, int decimals) {
  // 48 chars hold the widest float in fixed notation (39 digits) with the up to 4 decimals used
  // here, a sign and the terminator; snprintf truncates rather than overruns.
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

// A whole or short decimal number as a sentence writes it ("70", "0.5").
std::string Plain(float value) { return TrimLeft(NumberText(value)); }

// Width is counted in characters, not bytes, so a multi-byte "m²" pads like one column; a text
// already as wide as or wider than `width` is returned whole, widening the row rather than cutting
// it.
std::string PadLeft(const std::string& text, size_t width) {
  const size_t chars = CharCount(text);
  return chars >= width ? text : std::string(width - chars, ' ') + text;
}

// The widths the text report gives the columns.
constexpr std::array<size_t, kEnergyColumns> kWidths = {7, 7, 8, 7, 8, 7, 8, 9, 10, 10, 11};

// Only exactly 1 takes the singular: "1 luminaire", but "0.5 luminaires" and "2 luminaires".
std::string SpanText(float luminaires) {
  return Plain(luminaires) + (luminaires == 1.0f ? " luminaire" : " luminaires");
}

}  // namespace

std::vector<CellEnergy> SummaryEnergy(const SpacingRunSummary& summary, const OperatingProfile& profile) {
  std::vector<CellEnergy> cells;
  const float perSpan = LuminairesPerSpan(summary.Mode, summary.Arrangement);
  // Both bounds are checked, so a Spacing row shorter or longer than Widths, or fewer rows than
  // Heights, is never read out of range; cells come out height-major.
  for (size_t h = 0; h < summary.Heights.size() && h < summary.Spacing.size(); ++h) {
    for (size_t w = 0; w < summary.Spacing[h].size() && w < summary.Widths.size(); ++w) {
      const float s = summary.SpacingAt(h, w);
      // A spacing of 0 or less marks a cell that has no compliant spacing.
      if (s > 0.0f) {
        cells.push_back(CellEnergyOf(summary.Luminaire.SystemPower, profile, perSpan, summary.Heights[h],
                                     summary.Widths[w], s, summary.EavAt(h, w)));
      } else {
        // Only height and width are set, so the row can still say which cell failed.
        CellEnergy none;
        none.Height = summary.Heights[h];
        none.Width = summary.Widths[w];
        cells.push_back(none);
      }
    }
  }
  return cells;
}

std::string ArrangementName(int arrangement) {
  static constexpr std::array<const char*, 3> kNames = {"Single Sided", "Staggered", "Opposite"};
  // Any value outside 0..2 falls back to "Single Sided", matching the `why` text in
  // EnergyAssumptions, which treats all but 1 and 2 as one-sided.
  return arrangement >= 0 && arrangement < 3 ? kNames[static_cast<size_t>(arrangement)] : "Single Sided";
}

std::string ProfileText(const OperatingProfile& profile) {
  std::string text = Plain(profile.FullPowerHours) + " h a year at full power";
  if (profile.IsDefault()) text += " (all night, the default)";
  for (const DimmedPeriod& d : profile.Dimmed) {
    // Fraction is a share of full power: 0.5 gives "then 2000 h a year at 50 % of full power".
    text += ", then " + Plain(d.Hours) + " h a year at " + Plain(d.Fraction * 100.0f) + " % of full power";
  }
  return text;
}

std::vector<std::string> EnergyAssumptions(const SpacingRunSummary& summary, const OperatingProfile& profile) {
  const float power = summary.Luminaire.SystemPower;
  const float perSpan = LuminairesPerSpan(summary.Mode, summary.Arrangement);
  const bool local = summary.Mode == SpacingMode::LocalRoads;
  std::vector<std::string> lines;
  // A power of 0 or less counts as unknown; the line then gives kPowerUnknownReason instead of a
  // figure.
  lines.push_back(power > 0.0f ? "System power: " + Plain(power) + " W a luminaire, driver or control gear included"
                               : std::string("System power: unknown, so the power figures are left out (") +
                                     kPowerUnknownReason + "; nothing is guessed)");
  std::string why = summary.Arrangement == 2
                        ? "a luminaire on each side at each end of a span, each end shared with the next span"
                        : summary.Arrangement == 1
                              ? "the sides take turns, so two spans hold the two luminaires at their ends"
                              : "one luminaire at each end of a span, each shared with the next span";
  lines.push_back("Arrangement: " + ArrangementName(summary.Arrangement) + ", n = " + SpanText(perSpan) +
                  " per span (" + why + ")");
  lines.push_back(std::string("Area lit by a span: A = W x S, the ") + (local ? "road reserve" : "path") +
                  " width times the maximum spacing");
  lines.push_back("Average: Eav over the calculation grid at the maximum spacing (maintained, lux), as the LTP list gives it");
  lines.push_back("Operating profile: " + ProfileText(profile));
  // t comes from EquivalentFullPowerHours; the note is added only when the profile has dimmed
  // periods.
  lines.push_back("Hours at full power's worth: t = " + Plain(EquivalentFullPowerHours(profile)) + " h a year" +
                  (profile.Dimmed.empty() ? "" : " (each dimmed period counted at its fraction)"));
  lines.push_back("P = n x system power;  D_P = P / (Eav x A) in W/(lx·m²);  D_E = P x t / A in Wh/m² a year");
  // Example: n = 1, S = 35 m gives 28.57 Lum/km; at 50 W that is about 1428.6 W/km, and with t =
  // 4200 h about 6000 kWh/km/yr.
  lines.push_back("Lum/km = n x 1000 / S;  W/km = Lum/km x system power;  kWh/km/yr = W/km x t / 1000");
  return lines;
}

const std::vector<std::string>& EnergyColumnHeadings() {
  static const std::vector<std::string> kHeadings = {
      "H (m)", "W (m)", "S (m)", "Eav (lx)", "A (m²)", "P (W)", "Lum/km", "W/km", "D_P W/(lx·m²)", "D_E Wh/m²/yr",
      "kWh/km/yr"};
  return kHeadings;
}

std::vector<std::string> EnergyCellTexts(const CellEnergy& c) {
  std::vector<std::string> texts = {Fixed(c.Height, 1), Fixed(c.Width, 1)};
  if (c.Spacing <= 0.0f) {
    // Height and width are the first two texts; the other nine columns are filled with "-".
    texts.resize(kEnergyColumns, "-");
    return texts;
  }
  texts.insert(texts.end(), {Fixed(c.Spacing, 1), Fixed(c.Eav, 2), Fixed(c.Area, 1)});
  // Every path returns exactly kEnergyColumns texts: 2 + 3 + 1 + 1 + 4 = 11 with power known, or 7
  // padded with four dashes without it.
  texts.push_back(c.PowerKnown ? Fixed(c.SpanPower, 1) : "-");
  texts.push_back(Fixed(c.LuminairesPerKm, 2));
  if (c.PowerKnown) {
    texts.insert(texts.end(), {Fixed(c.WattsPerKm, 1), Fixed(c.Dp, 4), Fixed(c.De, 1), Fixed(c.KwhPerKmYear, 1)});
  } else {
    texts.resize(kEnergyColumns, "-");
  }
  return texts;
}

std::vector<std::string> EnergyReportLines(const SpacingRunSummary& summary, const OperatingProfile& profile) {
  std::vector<std::string> lines = {"", "                          Energy at Compliance",
                                    "                          ********************", ""};
  lines.push_back("  I-table Filename: " + summary.Heading.ItablePath);
  lines.push_back("         Luminaire: " + summary.Luminaire.Description);
  lines.push_back("              Lamp: " + summary.Luminaire.LampText);
  lines.push_back(std::string("             Table: ") +
                  (summary.Mode == SpacingMode::LocalRoads ? "local roads" : "pathways"));
  lines.push_back("");
  for (const std::string& a : EnergyAssumptions(summary, profile)) lines.push_back("  " + a);
  lines.push_back("");
  // Two heading lines: the name, then its unit.
  static constexpr std::array<const char*, kEnergyColumns> kTop = {
      "Height", "Width", "Spacing", "Eav", "Area A", "P", "Lum/km", "W/km", "D_P", "D_E", "kWh/km/yr"};
  static constexpr std::array<const char*, kEnergyColumns> kUnit = {
      "(m)", "(m)", "(m)", "(lx)", "(m²)", "(W)", "", "", "W/(lx·m²)", "Wh/m²/yr", ""};
  std::string top, unit;
  // Each heading is right-aligned to its column width, so headings line up with the PadLeft row
  // cells below.
  for (size_t i = 0; i < kWidths.size(); ++i) {
    top += PadLeft(kTop[i], kWidths[i]);
    unit += PadLeft(kUnit[i], kWidths[i]);
  }
  lines.push_back(top);
  // The last unit is empty, which would leave trailing spaces on the unit line.
  lines.push_back(TrimRight(unit));
  bool anyCompliant = false;
  for (const CellEnergy& cell : SummaryEnergy(summary, profile)) {
    const std::vector<std::string> texts = EnergyCellTexts(cell);
    std::string row;
    if (cell.Spacing <= 0.0f) {
      // Such a row uses only the first two column widths, then the message in place of the nine
      // figures.
      row = PadLeft(texts[0], kWidths[0]) + PadLeft(texts[1], kWidths[1]) + "       -   no compliant spacing";
    } else {
      anyCompliant = true;
      for (size_t i = 0; i < kWidths.size(); ++i) row += PadLeft(texts[i], kWidths[i]);
    }
    lines.push_back(row);
  }
  // Printed when every cell lacked a compliant spacing, including when the summary has no cells.
  if (!anyCompliant) lines.push_back("  No height and width has a compliant spacing: there is nothing to light.");
  lines.push_back("");
  return lines;
}

}  // namespace wayglow
