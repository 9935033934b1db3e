/*
 * Maps values to colours for the pictures. ScaleColour blends between evenly spaced stops. A
 * ValueScale, built linear, logarithmic or around a criterion, turns a value into a 0 to 1
 * position and lists its tick values. RoundStep supplies the round steps used for linear ranges
 * and ticks.
 */
#include "render/colour_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wayglow {

namespace {
// Evenly spaced stops of the scale (red, green, blue).
constexpr std::array<std::array<int, 3>, 9> kStops{{{68, 1, 84},
                                                    {71, 44, 122},
                                                    {59, 81, 139},
                                                    {44, 113, 142},
                                                    {33, 144, 141},
                                                    {39, 173, 129},
                                                    {92, 200, 99},
                                                    {170, 220, 50},
                                                    {253, 231, 37}}};
}  // namespace

QColor ScaleColour(double t) {
  // Negative and NaN values of t become 0.
  if (!(t > 0.0)) t = 0.0;
  if (t > 1.0) t = 1.0;
  const double position = t * static_cast<double>(kStops.size() - 1);
  // With nine stops, t = 0.5 gives position 4.0, exactly stop 4; t = 1 is held in segment 7 with f
  // = 1, so it lands on the last stop.
  const size_t i = std::min(static_cast<size_t>(position), kStops.size() - 2);
  const double f = position - static_cast<double>(i);
  int rgb[3];
  for (size_t k = 0; k < 3; ++k) {
    rgb[k] = static_cast<int>(std::lround(kStops[i][k] + f * (kStops[i + 1][k] - kStops[i][k])));
  }
  return QColor(rgb[0], rgb[1], rgb[2]);
}

double RoundStep(double max, int count) {
  if (!(max > 0.0)) return 1.0;
  const double raw = max / count;
  // Rounds max / count up to 1, 2, 2.5, 5 or 10 times a power of ten; e.g. max 37, count 5: raw
  // 7.4, power 1, step 10.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10.0 * power;
}

namespace {
ValueScale Scale(double low, double high, bool logarithmic) {
  ValueScale scale;
  scale.Low = low;
  scale.High = high;
  scale.Logarithmic = logarithmic;
  return scale;
}
}  // namespace

ValueScale LinearScale(double max) {
  const double step = RoundStep(max, 5);
  // The top is max rounded up to a whole step, and at least one step; the 1e-9 keeps an exact
  // multiple from gaining a step. Max 37 gives step 10 and High 40.
  return Scale(0.0, std::max(step, std::ceil(max / step - 1e-9) * step), false);
}

ValueScale LogScale(double max) {
  // Three decades below max; a max that is not positive gets 0.001 to 1.
  if (!(max > 0.0)) return Scale(0.001, 1.0, true);
  return Scale(max / 1000.0, max, true);
}

ValueScale CriterionScale(double min, double max, double criterion, const QString& label) {
  double anchor = min;
  // The lower end follows the smaller of min and a positive criterion, so the mark lies on the
  // scale; e.g. min 2, criterion 5, max 40 gives 1.6 to 40.
  if (criterion > 0.0) anchor = min > 0.0 ? std::min(min, criterion) : criterion;
  ValueScale scale = anchor > 0.0 ? Scale(anchor * 0.8, std::max(max, anchor * 1.5), true) : LogScale(max);
  if (criterion > 0.0) {
    scale.High = std::max(scale.High, criterion * 1.25);
    scale.Mark = criterion;
    scale.MarkLabel = label;
  }
  return scale;
}

double ValueScale::Position(double value) const {
  // Values at or below Low, and NaN, sit at 0; values above High are not clamped and go past 1.
  if (!(value > Low)) return 0.0;
  if (Logarithmic) return std::log(value / Low) / std::log(High / Low);
  return (value - Low) / (High - Low);
}

std::vector<double> ValueScale::Ticks() const {
  std::vector<double> ticks;
  if (Logarithmic) {
    // Keeps the round 1, 2 and 5 values in range, with a 0.1% allowance at each end, and leaves
    // out the mark; the mark is then inserted in order, so it appears exactly once.
    for (double decade = std::pow(10.0, std::floor(std::log10(Low))); decade <= High; decade *= 10.0) {
      for (double m : {1.0, 2.0, 5.0}) {
        const double v = m * decade;
        if (v >= Low * 0.999 && v <= High * 1.001 && v != Mark) ticks.push_back(v);
      }
    }
    if (Mark > 0.0) ticks.insert(std::upper_bound(ticks.begin(), ticks.end(), Mark), Mark);
    return ticks;
  }
  const double step = RoundStep(High - Low, 5);
  // The small allowance keeps High as the last tick despite rounding in the repeated additions.
  for (double v = Low; v <= High + step * 1e-6; v += step) ticks.push_back(v);
  return ticks;
}

}  // namespace wayglow
