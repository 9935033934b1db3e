#pragma once
// The energy figures of a spacing-table cell: at the largest compliant
// spacing, how many luminaires light a kilometre, what they draw, the power
// density indicator D_P and the annual energy consumption indicator D_E.
//
//   A    = W x S                     area one span lights, m² (reserve or path width x spacing)
//   P    = n x system power           power of the luminaires of one span, W
//   D_P  = P / (Ē x A)                W/(lx·m²), Ē the maintained average illuminance at S
//   D_E  = P x t_eq / A               Wh/m² per year
//   t_eq = full-power hours + Σ fraction_j x hours_j   (hours per year at full power's worth)
//   luminaires/km = n x 1000 / S;  W/km = luminaires/km x system power;
//   kWh/km/yr = W/km x t_eq / 1000
//
// n, the luminaires per span, comes from the arrangement's places (see
// LuminairesPerSpan). Single precision throughout.
#include <optional>
#include <string>
#include <vector>

#include "design/spacing_report.h"

namespace wayglow {

// A part of the night at reduced power: the fraction of full power drawn and
// the hours per year it lasts.
struct DimmedPeriod {
  float Fraction = 0.5f;
  float Hours = 0.0f;
};

// How the lighting runs over a year.
struct OperatingProfile {
  float FullPowerHours = 4200.0f;  // all night at full power, the usual assumption
  std::vector<DimmedPeriod> Dimmed;

  bool IsDefault() const { return FullPowerHours == 4200.0f && Dimmed.empty(); }
};
inline constexpr float kDefaultFullPowerHours = 4200.0f;
inline constexpr float kHoursPerYear = 8760.0f;

// The hours of the year the lighting is on, and the same at full power's worth.
float BurningHours(const OperatingProfile& profile);
float EquivalentFullPowerHours(const OperatingProfile& profile);

// Why a profile cannot be used ("" when it can): hours below 0, a fraction
// outside 0..1, more hours than a year holds.
std::string ProfileProblem(const OperatingProfile& profile);

// Dimmed periods as typed: FRACTION:HOURS[,FRACTION:HOURS...]; a fraction may be
// written as a percentage ("50%"). std::nullopt with `error` set when it is
// not of that form.
std::optional<std::vector<DimmedPeriod>> ParseDimmedPeriods(const std::string& text, std::string& error);

// The part of an operating profile a reason to refuse it is about.
enum class ProfileField { None, Hours, Dimmed, Whole };
struct ProfileReading {
  ProfileField Field = ProfileField::None;  // None: the profile was taken
  std::string Reason;
};

// A profile from the hours a year at full power and the dimmed periods as
// typed (an absent one keeps what `profile` holds): checked as one, and put
// into `profile` only when it can be used; otherwise the field at fault and
// why, the same words for every front end.
ProfileReading ReadOperatingProfile(const std::optional<std::string>& hours, const std::optional<std::string>& dimmed,
                                    OperatingProfile& profile);

// The luminaires of one span of the arrangement (0 single sided, 1 staggered,
// 2 opposite), found from the places the calculation puts at the span's two
// ends: when the far end repeats the near end, every span holds the near
// end's luminaires (each end is shared with the next span); when the ends
// differ, the pattern repeats only every second span, whose two ends hold the
// luminaires of both.
float LuminairesPerSpan(SpacingMode mode, int arrangement);

// The figures of one cell. Ē and the luminaires per kilometre are known for
// every compliant cell; the power figures only with a known system power.
struct CellEnergy {
  float Height = 0, Width = 0, Spacing = 0, Eav = 0;
  float LuminairesPerSpan = 0, Area = 0, LuminairesPerKm = 0;
  bool PowerKnown = false;
  float SpanPower = 0, WattsPerKm = 0, Dp = 0, De = 0, KwhPerKmYear = 0;
};

// `value` as it is printed with `decimals` decimals, read back.
float AsPrinted(float value, int decimals);

// The figures at spacing `s` (> 0) with average `eav` for `systemPower` watts
// (0: unknown). They are worked from the spacing and the average as the
// tables print them (0.1 m, 0.01 lx), so that a reader can work them again
// from the printed numbers.
CellEnergy CellEnergyOf(float systemPower, const OperatingProfile& profile, float luminairesPerSpan, float height,
                        float width, float s, float eav);

// The reason the energy figures are missing, for a table or a message.
inline constexpr const char* kPowerUnknownReason = "system power unknown";

}  // namespace wayglow
