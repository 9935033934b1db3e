#pragma once
// The intensity of a photometric source in any direction: its stored planes
// unfolded by its symmetry, interpolated linearly in C and in gamma.
#include "exchange/photometric_source.h"

namespace wayglow {

class SourceDistribution {
 public:
  explicit SourceDistribution(const PhotometricSource& source) : s_(source) {}

  // Intensity in the source's units at C angle `c` (any value, turned into
  // 0..360) and `gamma` (0 straight down); 0 outside the source's gamma range
  // and for an angle that is not a finite number.
  float At(float c, float gamma) const;
  // The luminous flux the distribution holds, in lumens when the values are
  // candela (in lumens per 1000 lm when they are per kilolumen).
  float Flux() const;

 private:
  // `c` (0..360) moved into the stored planes' range through the symmetry.
  float Fold(float c) const;
  const PhotometricSource& s_;
};

}  // namespace wayglow
