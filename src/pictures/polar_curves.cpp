/*
 * Samples an I-table's intensity along two C-planes at half-degree gamma steps for the polar
 * curves, and reads a plane pair given as text. MakePolarCurves checks the planes, reads each
 * sample through IntensityAt on prepared intensities, and tracks the peak of the two planes and,
 * separately, of every cell of the table. It sets Error when nothing is lit. ValueAt reads the
 * samples back linearly.
 */
#include "pictures/polar_curves.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "design/photometric.h"
#include "pictures/picture_text.h"

namespace wayglow {

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

float PolarCurves::ValueAt(int side, float gamma) const {
  if (side < 0 || side > 1 || !(gamma >= 0.0f && gamma <= 180.0f)) return kNaN;
  const std::vector<float>& v = Values[static_cast<size_t>(side)];
  const float position = gamma / kGammaStep;
  // The index is held at kSamples - 2 so that i + 1 exists; gamma 10.3 gives position 20.6,
  // between samples 20 and 21, and gamma 180 gives i 359 with f 1.
  const int i = std::min(static_cast<int>(position), kSamples - 2);
  const float f = position - static_cast<float>(i);
  return v[static_cast<size_t>(i)] + f * (v[static_cast<size_t>(i) + 1] - v[static_cast<size_t>(i)]);
}

PolarCurves MakePolarCurves(const ITable& table, float c1, float c2, std::optional<float> lumenScale) {
  PolarCurves curves;
  curves.Planes = {c1, c2};
  curves.Candela = lumenScale.has_value();
  for (float c : curves.Planes) {
    if (!(c >= 0.0f && c < 360.0f)) {
      curves.Error = "The plane C = " + PictureNumber(c) + " is outside 0 to 360 degrees.";
      return curves;
    }
  }
  const PreparedIntensities prepared = PrepareIntensities(table);
  bool light = false;
  for (int side = 0; side < 2; ++side) {
    float c = curves.Planes[static_cast<size_t>(side)];
    // A symmetric table gives C and 360 - C the same values, so a plane past 180 reads its mirror;
    // e.g. 270 reads 90.
    if (table.Symmetric && c > 180.0f) c = 360.0f - c;  // the mirror half
    std::vector<float>& values = curves.Values[static_cast<size_t>(side)];
    values.resize(PolarCurves::kSamples);
    for (int i = 0; i < PolarCurves::kSamples; ++i) {
      const float gamma = static_cast<float>(i) * PolarCurves::kGammaStep;
      const std::optional<float> intensity = IntensityAt(prepared, c, gamma);
      if (!intensity) {
        values[static_cast<size_t>(i)] = kNaN;
        continue;
      }
      const float value = lumenScale ? *intensity * *lumenScale : *intensity;
      values[static_cast<size_t>(i)] = value;
      // Only a positive value counts as light; zero and NaN leave the flag unset.
      if (value > 0.0f) light = true;
      if (value > curves.Peak) {
        curves.Peak = value;
        curves.PeakGamma = gamma;
        curves.PeakSide = side;
      }
    }
  }
  // The table's indices run from 1 here; scanning the raw cells lets the table's peak lie outside
  // both planes shown.
  for (int c = 1; c <= table.PlaneCount; ++c) {
    for (int g = 1; g <= table.GammaCount; ++g) {
      const float value = lumenScale ? table.Intensity(c, g) * *lumenScale : table.Intensity(c, g);
      if (value > curves.TablePeak) {
        curves.TablePeak = value;
        curves.TablePeakC = table.Plane(c);
        curves.TablePeakGamma = table.Gamma(g);
      }
    }
  }
  if (!light) {
    curves.Error = "The I-table has no light in the planes C = " + PictureNumber(c1) + " and C = " + PictureNumber(c2) + ".";
  }
  return curves;
}

bool ParsePlanePair(const std::string& text, std::array<float, 2>& planes, std::string& error) {
  const size_t comma = text.find(',');
  // The text fails on a missing comma, on a part that does not parse to its end, or on a value
  // outside 0 to 360; "0,180" passes, while "0, 180" and "0,180,5" fail.
  bool ok = comma != std::string::npos;
  for (int i = 0; ok && i < 2; ++i) {
    const char* first = text.data() + (i == 0 ? 0 : comma + 1);
    const char* last = text.data() + (i == 0 ? comma : text.size());
    const auto [end, ec] = std::from_chars(first, last, planes[static_cast<size_t>(i)]);
    ok = ec == std::errc() && end == last && planes[static_cast<size_t>(i)] >= 0.0f &&
         planes[static_cast<size_t>(i)] < 360.0f;
  }
  if (!ok) error = "--planes must be two angles C1,C2 from 0 up to 360 degrees, such as 0,180";
  return ok;
}

}  // namespace wayglow
