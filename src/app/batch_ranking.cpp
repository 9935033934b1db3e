/*
 * Ranks a batch's files at one mounting height and width and lays the ranking out as report lines.
 * RankBatch turns each file's spacing and Eav in that cell into energy figures through
 * CellEnergyOf and sorts the files into three groups. RankingLines prints that sorted list under a
 * heading built from the same arguments, one row per file.
 */
#include "app/batch_ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text_codec.h"
#include "base/text_util.h"
#include "design/energy_report.h"

namespace wayglow {
namespace {

// The index of `value` among `values` (within 0.001), or -1.
int IndexOf(const std::vector<float>& values, float value) {
  // Heights and widths are compared within 0.001, so a stored 7.4999 still matches 7.5; the first
  // match wins.
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::fabs(values[i] - value) < 0.001f) return static_cast<int>(i);
  }
  return -1;
}

// The file's figures at (height, width); Compliant false when its table has
// no compliant spacing there.
RankedFile Figures(const BatchFileResult& f, float height, float width, float perSpan,
                   const OperatingProfile& profile) {
  // Starts out non-compliant with empty figures, so every early return below leaves the file among
  // the unranked.
  RankedFile ranked{&f, false, {}};
  if (!f.Problem.empty()) return ranked;
  const FileSpacingResult& r = f.Found;
  const int h = IndexOf(r.Heights, height);
  const int w = IndexOf(r.Widths, width);
  // Both indices must also fall inside the spacing grid, whose rows may be shorter than the width
  // list.
  if (h < 0 || w < 0 || static_cast<size_t>(h) >= r.Spacing.size() ||
      static_cast<size_t>(w) >= r.Spacing[static_cast<size_t>(h)].size()) {
    return ranked;
  }
  const auto hi = static_cast<size_t>(h), wi = static_cast<size_t>(w);
  const float s = r.Spacing[hi][wi];
  // A spacing of zero or less counts as no compliant spacing in this cell.
  if (s <= 0.0f) return ranked;
  const float eav = hi < r.Eav.size() && wi < r.Eav[hi].size() ? r.Eav[hi][wi] : 0.0f;
  ranked.Compliant = true;
  ranked.Cell = CellEnergyOf(f.SystemPower, profile, perSpan, height, width, s, eav);
  return ranked;
}

// Poles need no power figure, so a compliant file always has a known pole count; energy and D_P
// also need PowerKnown.
bool KeyKnown(const RankedFile& r, RankKey key) { return r.Compliant && (key == RankKey::Poles || r.Cell.PowerKnown); }

float KeyValue(const RankedFile& r, RankKey key) {
  switch (key) {
    case RankKey::Energy: return r.Cell.KwhPerKmYear;
    case RankKey::Poles: return r.Cell.LuminairesPerKm;
    case RankKey::Pdi: return r.Cell.Dp;
  }
  return 0.0f;
}

// Group 0 sorts by key, group 1 is compliant without a usable key, and group 2 has a problem or no
// compliant spacing.
int Group(const RankedFile& r, RankKey key) { return KeyKnown(r, key) ? 0 : r.Compliant ? 1 : 2; }

std::string Decimals(float value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

std::string Left(const std::string& text, size_t width) { return PadRight(text, std::max(width, CharCount(text))); }
std::string Right(const std::string& text, size_t width) {
  const size_t chars = CharCount(text);
  return chars >= width ? text : std::string(width - chars, ' ') + text;
}

}  // namespace

std::optional<RankKey> RankKeyFromText(std::string_view text) {
  if (text == "energy") return RankKey::Energy;
  if (text == "poles") return RankKey::Poles;
  if (text == "pdi") return RankKey::Pdi;
  return std::nullopt;
}

std::vector<RankedFile> RankBatch(const std::vector<BatchFileResult>& files, RankKey key, float height, float width,
                                  float luminairesPerSpan, const OperatingProfile& profile) {
  std::vector<RankedFile> ranked;
  for (const BatchFileResult& f : files) ranked.push_back(Figures(f, height, width, luminairesPerSpan, profile));
  // stable_sort keeps the catalogue order wherever the comparator puts neither file first, which
  // group 2 relies on.
  std::stable_sort(ranked.begin(), ranked.end(), [key](const RankedFile& a, const RankedFile& b) {
    const int ga = Group(a, key), gb = Group(b, key);
    if (ga != gb) return ga < gb;
    if (ga == 2) return false;  // catalogue order
    // The smaller key wins in group 0; equal keys and all of group 1 fall to the larger spacing,
    // so spacings 30 and 28 at equal energy put 30 first.
    if (ga == 0 && KeyValue(a, key) != KeyValue(b, key)) return KeyValue(a, key) < KeyValue(b, key);
    return a.Cell.Spacing > b.Cell.Spacing;
  });
  int place = 0;
  // Places count only files with a known key, so they run 1, 2, 3 without gaps; the rest get 0,
  // printed as "-".
  for (RankedFile& r : ranked) r.Place = KeyKnown(r, key) ? ++place : 0;
  return ranked;
}

std::vector<std::string> RankingLines(const std::vector<RankedFile>& ranked, RankKey key, float height, float width,
                                      float luminairesPerSpan, const OperatingProfile& profile) {
  const char* by = key == RankKey::Energy ? "energy (kWh/km a year, least first)"
                   : key == RankKey::Poles ? "poles (luminaires/km, fewest first)"
                                           : "power density D_P (W/(lx·m²), least first)";
  std::vector<std::string> lines;
  lines.push_back("Files ranked by " + std::string(by) + " at mounting height " + Decimals(height, 1) +
                  " m and width " + Decimals(width, 1) + " m");
  lines.push_back("Compliant files first; ties by the larger spacing. " + TrimLeft(NumberText(luminairesPerSpan)) +
                  (luminairesPerSpan == 1.0f ? " luminaire" : " luminaires") + " per span of the arrangement.");
  lines.push_back("Operating profile: " + ProfileText(profile) + "; t = " +
                  TrimLeft(NumberText(EquivalentFullPowerHours(profile))) + " h a year at full power's worth.");
  lines.push_back("");
  size_t nameWidth = 4;
  for (const RankedFile& r : ranked) nameWidth = std::max(nameWidth, CharCount(r.File->File));
  lines.push_back(Right("Rank", 4) + "  " + Left("File", nameWidth) + Right("Spacing", 9) + Right("Eav", 7) +
                  Right("Power", 8) + Right("Lum/km", 8) + Right("W/km", 9) + Right("D_P", 9) + Right("D_E", 9) +
                  Right("kWh/km/yr", 11));
  lines.push_back(Right("", 4) + "  " + Left("", nameWidth) + Right("(m)", 9) + Right("(lx)", 7) + Right("(W)", 8) +
                  Right("", 8) + Right("", 9) + Right("W/lx.m²", 9) + Right("Wh/m²", 9) + Right("", 11));
  for (const RankedFile& r : ranked) {
    const std::string rank = r.Place > 0 ? std::to_string(r.Place) : "-";
    std::string line = Right(rank, 4) + "  " + Left(r.File->File, nameWidth);
    // A non-compliant row gives the file's own problem, or, when it has none, says that this cell
    // had no spacing.
    if (!r.Compliant) {
      line += "   " + (r.File->Problem.empty() ? std::string("no compliant spacing here") : r.File->Problem);
    } else {
      const CellEnergy& c = r.Cell;
      line += Right(Decimals(c.Spacing, 1), 9) + Right(Decimals(c.Eav, 2), 7);
      if (c.PowerKnown) {
        line += Right(Decimals(r.File->SystemPower, 1), 8) + Right(Decimals(c.LuminairesPerKm, 2), 8) +
                Right(Decimals(c.WattsPerKm, 1), 9) + Right(Decimals(c.Dp, 4), 9) + Right(Decimals(c.De, 1), 9) +
                Right(Decimals(c.KwhPerKmYear, 1), 11);
      } else {
        // Without a known power, only luminaires per km can be shown beside spacing and Eav; the
        // row ends with the shared reason.
        line += Right("-", 8) + Right(Decimals(c.LuminairesPerKm, 2), 8) + "   " + kPowerUnknownReason;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace wayglow
