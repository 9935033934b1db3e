#pragma once
// The colour scale of the illuminance pictures: a perceptually uniform scale
// from dark blue-violet to yellow whose lightness rises steadily, so that it
// also reads in grey on a printed page.
#include <QColor>
#include <QString>
#include <vector>

namespace wayglow {

// The colour at t in 0..1 (clamped).
QColor ScaleColour(double t);

// Where a value lies on a scale from `low` to `high`, 0..1: linear, or
// logarithmic (low > 0) for the plan view's wide range of illuminances.
struct ValueScale {
  double Low = 0, High = 1;
  bool Logarithmic = false;
  // A criterion marked on the scale ("Eph 0.85"), 0 for none; it is one of the ticks.
  double Mark = 0;
  QString MarkLabel;
  double Position(double value) const;
  // Round values for the legend between Low and High.
  std::vector<double> Ticks() const;
};

// A scale from 0 to a round value at or above `max`.
ValueScale LinearScale(double max);
// A logarithmic scale over three decades below `max`.
ValueScale LogScale(double max);

// A logarithmic scale for the illuminances of a grid that resolves the
// values deciding compliance: from below the lesser of the grid's minimum
// and the minimum criterion (0: none) up to the maximum, the criterion marked.
ValueScale CriterionScale(double min, double max, double criterion, const QString& label);

// A round step (1, 2, 2.5 or 5 times a power of ten) giving about `count` steps up to `max`.
double RoundStep(double max, int count);

}  // namespace wayglow
