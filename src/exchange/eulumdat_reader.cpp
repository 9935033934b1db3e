/*
 * Reads an EULUMDAT photometric file into a PhotometricSource, one fixed line after another in the
 * file's own order, through the shared SourceText, which tracks the line number and takes every
 * complaint through Fail with the field's name. The symmetry indicator and the number of C planes
 * decide which planes hold intensities. The lamp sets are read and set 1 is applied before the
 * gamma angles, the stored plane angles and the intensities. UseLampSet can apply another set or
 * all of them afterwards. LampSetFromText reads a set typed by the user, and LampSetText words the
 * one in use.
 */
#include "exchange/eulumdat_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/text_codec.h"
#include "base/text_util.h"
#include "exchange/exchange_limits.h"
#include "exchange/source_text.h"

namespace wayglow {
namespace {

namespace limits = exchange_limits;

// The next line of the fixed part; the file must not end there.
std::string FixedLine(SourceText& text, const std::string& field) {
  std::string line;
  // A missing line is an error for the field expected there. A blank line is still a line, and
  // comes back as "".
  if (!text.NextLine(line)) text.Fail(field, "the file ends before this line");
  return Trim(line);
}

// A line that holds one number.
double NumberLine(SourceText& text, const std::string& field) {
  const std::string line = FixedLine(text, field);
  const std::optional<double> value = ParseSourceNumber(line);
  if (!value) text.Fail(field, "'" + CharLeft(line, 20) + "' is not a number");
  return *value;
}

long CountLine(SourceText& text, const std::string& field, long low, long high) {
  const double value = NumberLine(text, field);
  // Rejects fractions as well as values out of range: for the symmetry indicator (0 to 4), "2.5"
  // and "5" both fail. NaN fails too, since NaN != floor(NaN).
  if (value != std::floor(value) || value < low || value > high) {
    text.Fail(field, ShownNumber(value) + " is not a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high));
  }
  return static_cast<long>(value);
}

// Which of the Mc planes the file gives intensities for, by symmetry indicator:
// the first stored plane (0-based) and how many follow, wrapping past 360.
struct StoredPlanes {
  long First;
  long Count;
  PlaneSymmetry Symmetry;
};

// Example with mc = 24 (15 degree steps): isym 2 stores planes 0..12 (C0 to C180, 13 planes), isym
// 3 starts at index 18 and stores 13 planes (C270 to C90, wrapping), and isym 4 stores 7 (C0 to
// C90). CountLine has already bounded isym to 0..4, so default is indicator 4.
StoredPlanes PlanesOfSymmetry(SourceText& text, long isym, long mc) {
  const bool half = mc % 2 == 0, quarter = mc % 4 == 0;
  const std::string field = "number of C planes";
  switch (isym) {
    case 0: return {0, mc, PlaneSymmetry::None};
    case 1: return {0, 1, PlaneSymmetry::Rotational};
    case 2:
      if (!half) text.Fail(field, std::to_string(mc) + " C planes cannot be halved at the C0-C180 plane");
      return {0, mc / 2 + 1, PlaneSymmetry::MirrorC0C180};
    case 3:
      // From C270 through C0 to C90.
      if (!quarter) text.Fail(field, std::to_string(mc) + " C planes cannot be halved at the C90-C270 plane");
      return {3 * mc / 4, mc / 2 + 1, PlaneSymmetry::MirrorC90C270};
    default:
      if (!quarter) text.Fail(field, std::to_string(mc) + " C planes cannot be quartered");
      return {0, mc / 4 + 1, PlaneSymmetry::Quadrant};
  }
}

// The stored planes' angles in ascending order (C270 through C0 to C90 becomes
// -90 to 90), checked against the planes the symmetry needs.
std::vector<float> StoredAngles(SourceText& text, const std::vector<float>& all, const StoredPlanes& stored) {
  std::vector<float> angles;
  for (long i = 0; i < stored.Count; ++i) {
    // Wraps past the last plane: with First 18 and 24 planes, i = 6 gives index 0 (C0).
    const long index = (stored.First + i) % static_cast<long>(all.size());
    // Planes from C270 on come before C0: they count from -90.
    const bool beforeZero = stored.First > 0 && index >= stored.First;
    angles.push_back(all[static_cast<size_t>(index)] - (beforeZero ? 360.0f : 0.0f));
  }
  const auto expect = [&](float first, float last, const char* what) {
    // Count is always at least 1, so front() and back() exist. Angles are compared exactly, so a
    // C90 written as 90.0001 fails. With no symmetry only the first plane is checked: last is
    // compared with itself.
    if (angles.front() != first || angles.back() != last) {
      text.Fail("C angles", std::string("the symmetry indicator needs the planes ") + what +
                                " among the C angles, and they are not there");
    }
  };
  switch (stored.Symmetry) {
    case PlaneSymmetry::MirrorC0C180: expect(0.0f, 180.0f, "C0 and C180"); break;
    case PlaneSymmetry::MirrorC90C270: expect(-90.0f, 90.0f, "C270, C0 and C90"); break;
    case PlaneSymmetry::Quadrant: expect(0.0f, 90.0f, "C0 and C90"); break;
    case PlaneSymmetry::None: expect(0.0f, angles.back(), "C0"); break;
    case PlaneSymmetry::Rotational: break;
  }
  return angles;
}

// A set of lamps: six lines in turn.
LampSet ReadLampSet(SourceText& text, long number) {
  const std::string of = " of set " + std::to_string(number);
  LampSet set;
  const std::string countField = "number of lamps" + of;
  const double count = NumberLine(text, countField);
  // The negated test also rejects NaN. Negative counts up to -1000 pass; the sign marks absolute
  // photometry.
  if (!(std::fabs(count) <= 1000.0)) text.Fail(countField, ShownNumber(count) + " lamps is out of range (at most 1000)");
  if (count != std::floor(count)) text.Fail(countField, ShownNumber(count) + " is not a whole number");
  set.Count = static_cast<int>(count);
  // The sign is kept apart because the int cast turns -0 into 0. "-0" lamps still mark absolute
  // photometry.
  set.Negative = std::signbit(count);
  set.Type = FixedLine(text, "type of lamps" + of);
  const std::string fluxField = "total luminous flux" + of;
  const double flux = NumberLine(text, fluxField);
  if (flux < 0.0) text.Fail(fluxField, ShownNumber(flux) + " lumens is negative");
  set.Flux = static_cast<float>(flux);
  // A flux that fits a double but not a float becomes infinite when cast, and is refused here.
  if (!std::isfinite(set.Flux)) text.Fail(fluxField, ShownNumber(flux) + " lumens is too large");
  set.ColourTemperature = FixedLine(text, "colour appearance" + of);
  set.ColourRendering = FixedLine(text, "colour rendering" + of);
  set.Wattage = FixedLine(text, "wattage" + of);
  return set;
}

// What a designer should know of the sets before taking one: a set of no
// lamps that gives a flux, and sets whose counts differ in sign (relative
// photometry in one, absolute in another).
void NoteLampSets(PhotometricSource& s) {
  bool negative = false, positive = false;
  for (size_t i = 0; i < s.LampSets.size(); ++i) {
    const LampSet& set = s.LampSets[i];
    (set.Negative ? negative : positive) = true;
    if (set.Count == 0 && set.Flux > 0.0f) {
      s.Notes.push_back("Lamp set " + std::to_string(i + 1) + " gives " + (set.Negative ? "-0" : "0") +
                        " lamps with " + ShownNumber(set.Flux) + " lm: its flux is taken as the set's, " +
                        (set.Negative ? "as absolute photometry (the count has a minus sign)"
                                      : "as relative photometry (the count has no minus sign)"));
    }
  }
  if (negative && positive) {
    s.Notes.push_back("The sets' lamp counts differ in sign: a set with a negative count is absolute photometry, "
                      "one without is relative; the set used decides");
  }
}

PhotometricSource ParseEulumdat(SourceText& text) {
  PhotometricSource s;
  s.Format = SourceFormat::Eulumdat;
  s.FormatName = "EULUMDAT";
  s.PerKilolumen = true;
  std::string first;
  if (!text.NextLine(first)) text.Fail("", "the file is empty");
  s.Maker = Trim(first);
  // The type indicator is checked for range only; its value is not kept.
  CountLine(text, "type indicator", 0, 3);
  const long isym = CountLine(text, "symmetry indicator", 0, 4);
  const long mc = CountLine(text, "number of C planes", 1, limits::kMaxPlanes);
  const StoredPlanes stored = PlanesOfSymmetry(text, isym, mc);
  NumberLine(text, "distance between C planes");
  const long ng = CountLine(text, "number of intensities per C plane", 2, limits::kMaxGammas);
  if (mc * ng > limits::kMaxValues) {
    text.Fail("number of intensities per C plane",
              std::to_string(mc) + " x " + std::to_string(ng) + " intensities are more than the " +
                  std::to_string(limits::kMaxValues) + " a file may hold");
  }
  NumberLine(text, "distance between intensities");
  s.ReportNumber = FixedLine(text, "measurement report number");
  s.Luminaire = FixedLine(text, "luminaire name");
  s.Catalogue = FixedLine(text, "luminaire number");
  // These lines are read only to keep in step. Only "date and user" and the light output ratio are
  // kept.
  const char* const dimensions[] = {"file name",
                                    "date and user",
                                    "length or diameter of the luminaire",
                                    "width of the luminaire",
                                    "height of the luminaire",
                                    "length or diameter of the luminous area",
                                    "width of the luminous area",
                                    "height of the luminous area at C0",
                                    "height of the luminous area at C90",
                                    "height of the luminous area at C180",
                                    "height of the luminous area at C270",
                                    "downward flux fraction",
                                    "light output ratio"};
  for (const char* field : dimensions) {
    const std::string line = FixedLine(text, field);
    if (std::string(field) == "date and user") s.IssueDate = line;
    // The stated light output ratio, checked against the intensities on conversion.
    if (std::string(field) == "light output ratio") {
      const std::optional<double> lor = ParseSourceNumber(line);
      // A ratio that is not a number, or is outside (0, 1000], is dropped silently rather than
      // failing the file.
      if (lor && *lor > 0.0 && *lor <= 1000.0) s.StatedLor = static_cast<float>(*lor);
    }
  }
  const double conversion = NumberLine(text, "conversion factor for luminous intensities");
  if (!(conversion > 0.0)) text.Fail("conversion factor for luminous intensities", ShownNumber(conversion) + " must be above 0");
  s.ValueFactor = static_cast<float>(conversion);
  // Catches a factor that is valid as a double but overflows or underflows as a float, such as
  // 1e-40 becoming a subnormal or zero.
  if (!std::isnormal(s.ValueFactor)) {
    text.Fail("conversion factor for luminous intensities",
              ShownNumber(conversion) + (conversion > 1.0 ? " is too large" : " is too small") +
                  " a factor for the intensities");
  }
  FixedLine(text, "tilt of the luminaire during measurement");

  const long sets = CountLine(text, "number of standard sets of lamps", 0, limits::kMaxLampSets);
  // Remembered so that errors found later in the sets' part are explained against the line that
  // declares the count.
  const long setsLine = text.LineNumber();
  std::vector<float> cAngles;
  // Any failure among the lamp sets, direct ratios or C angles gets the note below appended to its
  // message, and is then rethrown unchanged otherwise.
  try {
    for (long i = 0; i < sets; ++i) s.LampSets.push_back(ReadLampSet(text, i + 1));
    // Ten direct ratio lines always follow the sets. A blank one is allowed; any text must be a
    // number.
    for (int k = 0; k < 10; ++k) {
      const std::string field = "direct ratio " + std::to_string(k + 1);
      const std::string line = FixedLine(text, field);
      if (!line.empty() && !ParseSourceNumber(line)) text.Fail(field, "'" + CharLeft(line, 20) + "' is not a number");
    }
    // All mc C angles are read here, whatever the symmetry; StoredAngles picks the stored ones
    // later.
    cAngles = ReadAscendingAngles(text, mc, "C angle", 0.0f, 359.999f);
  } catch (SourceTextError& e) {
    // Lines out of step here come as a rule from the sets of lamps.
    e.Problem += " (line " + std::to_string(setsLine) + " declares " + std::to_string(sets) +
                 (sets == 1 ? " set" : " sets") +
                 " of lamps, each of six lines: number, type, flux, colour temperature, colour rendering, wattage;"
                 " a set cut short or a count that does not match them puts the lines after them out of step)";
    throw;
  }
  // Set 1 is the default until UseLampSet is called again. A file without sets leaves LampSetUsed,
  // lamp text and flux as PhotometricSource's defaults.
  if (sets > 0) {
    NoteLampSets(s);
    std::string error;
    // The error is placed at the line declaring the sets, not at the current line.
    if (!UseLampSet(s, 1, error)) text.FailAt(setsLine, "total luminous flux of set 1", error);
  }

  s.Gammas = ReadAscendingAngles(text, ng, "gamma angle", 0.0f, 180.0f);
  CheckGammaRange(text, s.Gammas, "gamma angles", s.Notes);
  s.Symmetry = stored.Symmetry;
  // Needs both the C angles and the symmetry checks, so it comes after the gamma angles are read.
  s.Planes = StoredAngles(text, cAngles, stored);
  s.Values = ReadIntensities(text, s.Planes, s.Gammas, s.ValueFactor, "C", "gamma");
  return s;
}

}  // namespace

// Applies one set (1-based) or kAllLampSets to the lamp fields of s. Counts are summed by
// magnitude and fluxes summed. Lamp types and colour temperatures are joined with " + ", skipping
// a text already contained: types "LED 4000K" then "LED" give "LED 4000K".
bool UseLampSet(PhotometricSource& s, int set, std::string& error) {
  const int count = static_cast<int>(s.LampSets.size());
  // On failure s is left untouched and only error is set.
  if (set != kAllLampSets && (set < 1 || set > count)) {
    error = count == 0 ? "the file gives no sets of lamps"
                       : "the file has no lamp set " + std::to_string(set) + " (it has " + std::to_string(count) +
                             (count == 1 ? " set)" : " sets)");
    return false;
  }
  const size_t first = set == kAllLampSets ? 0 : static_cast<size_t>(set - 1);
  const size_t last = set == kAllLampSets ? s.LampSets.size() : first + 1;
  int lamps = 0;
  float total = 0.0f;
  std::string lamp, colour;
  for (size_t i = first; i < last; ++i) {
    const LampSet& l = s.LampSets[i];
    lamps += std::abs(l.Count);
    total += l.Flux;
    if (!l.Type.empty() && lamp.find(l.Type) == std::string::npos) lamp += (lamp.empty() ? "" : " + ") + l.Type;
    const std::string c = Trim(l.ColourTemperature);
    if (!c.empty() && colour.find(c) == std::string::npos) colour += (colour.empty() ? "" : " + ") + c;
  }
  if (!std::isfinite(total)) {
    error = "the sets' flux adds up to more than a float holds";
    return false;
  }
  // A negative number of lamps in the set used marks absolute photometry (for
  // all sets together, in the first set): the flux is the luminaire's own.
  s.Absolute = s.LampSets[first].Negative;
  s.LampCount = lamps;
  s.Lamp = lamp;
  s.ColourTemperature = colour;
  // Absolute photometry moves the total to StatedLuminaireFlux (only when above 0) and leaves
  // LampFlux at 0. Relative photometry does the reverse.
  s.LampFlux = s.Absolute ? 0.0f : total;
  s.StatedLuminaireFlux = s.Absolute && total > 0.0f ? std::optional<float>(total) : std::nullopt;
  s.LampSetUsed = set;
  return true;
}

std::optional<int> LampSetFromText(const std::string& text, std::string& error) {
  const std::string typed = Trim(text);
  // "all" in any case selects every set. Otherwise a whole number from 1 to kMaxLampSets: "2"
  // gives 2, while "0" or "2.5" fail.
  if (UpperCase(typed) == "ALL") return kAllLampSets;
  const std::optional<double> number = ParseSourceNumber(typed);
  if (number && *number >= 1.0 && *number <= limits::kMaxLampSets && *number == std::floor(*number)) {
    return static_cast<int>(*number);
  }
  error = "--lamp-set takes a set number from 1 to " + std::to_string(limits::kMaxLampSets) + ", or all, not '" +
          CharLeft(text, 20) + "'";
  return std::nullopt;
}

std::string LampSetText(const PhotometricSource& s) {
  const std::string sets = std::to_string(s.LampSets.size());
  // For example "set 2 of 3", or "all 3 sets lit together".
  if (s.LampSetUsed == kAllLampSets) return "all " + sets + " sets lit together";
  return "set " + std::to_string(s.LampSetUsed) + " of " + sets;
}

SourceReadResult ReadEulumdat(std::istream& in, const std::string& name) { return ReadSource(in, name, ParseEulumdat); }

}  // namespace wayglow
