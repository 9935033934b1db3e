/*
 * Works out the energy figures of a spacing-table cell and reads the operating profile they
 * assume. Typed hours and dimmed periods are parsed by WholeNumber and ParseDimmedPeriods, checked
 * as a whole by ProfileProblem, and written back by ReadOperatingProfile only when the check
 * passes. LuminairesPerSpan lays one span out with the calculation's own placement functions to
 * count its luminaires. CellEnergyOf turns that count, the system power and the profile's
 * equivalent hours into per-span, per-area and per-kilometre figures.
 */
#include "design/energy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/text_util.h"
#include "design/spacing_calc.h"

namespace wayglow {
namespace {

// A number that is the whole of `text` (blanks around it allowed).
std::optional<float> WholeNumber(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(t.c_str(), &end);
  // strtod stops at the first character that cannot continue a number, so "12abc" leaves `end`
  // short of the text's end and is refused.
  if (end != t.c_str() + t.size()) return std::nullopt;
  return static_cast<float>(value);
}

// Where a luminaire stands across the road and which way it faces.
struct Across {
  float X, Rotation;
  // Orders by X, then Rotation, so sorted lists of ends compare equal exactly when they hold the
  // same places.
  bool operator<(const Across& o) const { return X < o.X || (X == o.X && Rotation < o.Rotation); }
  bool operator==(const Across& o) const { return X == o.X && Rotation == o.Rotation; }
};

}  // namespace

float AsPrinted(float value, int decimals) {
  char text[48];
  // Rounds through the printed text, e.g. 48.96 at one decimal prints "49.0" and reads back as
  // 49.0.
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return std::strtof(text, nullptr);
}

float BurningHours(const OperatingProfile& profile) {
  float hours = profile.FullPowerHours;
  for (const DimmedPeriod& d : profile.Dimmed) hours += d.Hours;
  return hours;
}

float EquivalentFullPowerHours(const OperatingProfile& profile) {
  float hours = profile.FullPowerHours;
  for (const DimmedPeriod& d : profile.Dimmed) hours += d.Fraction * d.Hours;
  return hours;
}

std::string ProfileProblem(const OperatingProfile& profile) {
  // The comparisons are negated so that a NaN also fails them.
  if (!(profile.FullPowerHours >= 0.0f)) return "the hours at full power must not be negative";
  for (const DimmedPeriod& d : profile.Dimmed) {
    if (!(d.Fraction >= 0.0f && d.Fraction <= 1.0f)) {
      return "a dimmed period's fraction of full power must lie between 0 and 1";
    }
    if (!(d.Hours >= 0.0f)) return "a dimmed period's hours must not be negative";
  }
  // The sum over full power and every dimmed period is checked, e.g. 4200 + 5000 = 9200 hours is
  // refused.
  if (!(BurningHours(profile) <= kHoursPerYear)) {
    return "the hours at full power and dimmed add up to " + TrimLeft(NumberText(BurningHours(profile))) +
           ", more than the 8760 of a year";
  }
  return "";
}

std::optional<std::vector<DimmedPeriod>> ParseDimmedPeriods(const std::string& text, std::string& error) {
  std::vector<DimmedPeriod> periods;
  if (Trim(text).empty()) return periods;
  for (const std::string& item : SplitFields(text)) {
    const size_t colon = item.find(':');
    // Without a colon the fraction stays empty, so `f` is nullopt and the item is reported.
    std::string fraction = colon == std::string::npos ? "" : Trim(item.substr(0, colon));
    const bool percent = !fraction.empty() && fraction.back() == '%';
    // "50%:2000" leaves "50" here, which becomes a fraction of 0.5 at the push_back.
    if (percent) fraction.pop_back();
    const std::optional<float> f = colon == std::string::npos ? std::nullopt : WholeNumber(fraction);
    const std::optional<float> h = colon == std::string::npos ? std::nullopt : WholeNumber(item.substr(colon + 1));
    if (!f || !h) {
      error = "dimmed periods are FRACTION:HOURS[,FRACTION:HOURS...] (for example 0.5:2000 or 50%:2000), not '" +
              Trim(item) + "'";
      return std::nullopt;
    }
    periods.push_back({percent ? *f / 100.0f : *f, *h});
  }
  return periods;
}

ProfileReading ReadOperatingProfile(const std::optional<std::string>& hours, const std::optional<std::string>& dimmed,
                                    OperatingProfile& profile) {
  // Works on a copy so that `profile` stays untouched when any field is refused.
  OperatingProfile read = profile;
  if (hours) {
    const std::optional<float> value = WholeNumber(*hours);
    if (!value || !std::isfinite(*value)) return {ProfileField::Hours, "the hours a year at full power must be a number"};
    read.FullPowerHours = *value;
  }
  if (dimmed) {
    std::string error;
    const auto periods = ParseDimmedPeriods(*dimmed, error);
    if (!periods) return {ProfileField::Dimmed, error};
    read.Dimmed = *periods;
  }
  if (std::string problem = ProfileProblem(read); !problem.empty()) return {ProfileField::Whole, std::move(problem)};
  profile = read;
  return {};
}

float LuminairesPerSpan(SpacingMode mode, int arrangement) {
  // Any geometry shows the pattern; these numbers only have to differ.
  constexpr float w = 10.0f, o = 1.0f, s = 30.0f;
  std::vector<Across> nearEnd, farEnd;
  const auto take = [&](const LuminairePlace& p) {
    if (!p.Present) return;
    if (p.Y == 0.0f) nearEnd.push_back({p.X, p.Rotation});
    if (p.Y == s) farEnd.push_back({p.X, p.Rotation});  // places of the adjacent span (y < 0) repeat these
  };
  if (mode == SpacingMode::LocalRoads) {
    std::array<LuminairePlace, 4> places;
    const int count = LocalLuminaires(arrangement, w, o, s, 0.0f, places);
    for (int k = 0; k < count; ++k) take(places[static_cast<size_t>(k)]);
  } else {
    std::array<LuminairePlace, 6> places;
    PathPlaces(arrangement, false, w, o, s, 0.0f, places);
    for (const LuminairePlace& p : places) take(p);
  }
  std::sort(nearEnd.begin(), nearEnd.end());
  std::sort(farEnd.begin(), farEnd.end());
  // If the near end held one place at x 0 and the far end one at x 10, the lists differ and the
  // span counts (1 + 1) / 2 = 1 luminaire.
  if (nearEnd == farEnd) return static_cast<float>(nearEnd.size());
  return static_cast<float>(nearEnd.size() + farEnd.size()) / 2.0f;
}

CellEnergy CellEnergyOf(float systemPower, const OperatingProfile& profile, float luminairesPerSpan, float height,
                        float width, float s, float eav) {
  CellEnergy e;
  e.Height = height;
  e.Width = width;
  e.Spacing = AsPrinted(s, 1);
  e.Eav = AsPrinted(eav, 2);
  // Every later figure uses the rounded spacing and average, e.g. a spacing of 33.27 becomes 33.3
  // and one luminaire per span gives 1000 / 33.3 ≈ 30.03 per km.
  s = e.Spacing;
  eav = e.Eav;
  e.LuminairesPerSpan = luminairesPerSpan;
  e.Area = width * s;
  e.LuminairesPerKm = luminairesPerSpan * 1000.0f / s;
  // A system power of 0 or below leaves only the area and luminaires per km filled in.
  e.PowerKnown = systemPower > 0.0f;
  if (!e.PowerKnown) return e;
  const float hours = EquivalentFullPowerHours(profile);
  e.SpanPower = luminairesPerSpan * systemPower;
  e.WattsPerKm = e.LuminairesPerKm * systemPower;
  // With no positive average D_P is left at 0 rather than dividing by zero.
  e.Dp = eav > 0.0f ? e.SpanPower / (eav * e.Area) : 0.0f;
  e.De = e.SpanPower * hours / e.Area;
  // E.g. 25 luminaires/km × 40 W = 1000 W/km, × 4200 h / 1000 = 4200 kWh/km/yr.
  e.KwhPerKmYear = e.WattsPerKm * hours / 1000.0f;
  return e;
}

}  // namespace wayglow
