#pragma once
// Every count a photometric file declares is held against these limits before
// anything is allocated for it, so that a damaged or hostile file (a count of
// 10^9) is refused with a message instead of exhausting memory.
#include <cstddef>

namespace wayglow::exchange_limits {

// Quarter-degree steps over a full circle, and over 0..180 degrees.
inline constexpr int kMaxPlanes = 1441;
inline constexpr int kMaxGammas = 721;
// The product of the two counts: the intensities a file may hold.
inline constexpr long kMaxValues = 200000;
// A line of a photometric file, and one number in it.
inline constexpr size_t kMaxLineLength = 65536;
inline constexpr size_t kMaxTokenLength = 64;
// IES: keyword and text lines before TILT=, and pairs of tilt data.
inline constexpr int kMaxHeaderLines = 1000;
inline constexpr int kMaxTiltPairs = 1441;
// Fluxes the intensities are scaled by (lamp lumens, a luminaire's stated or
// integrated flux), lumens: beyond them 1000 / flux is no usable number.
inline constexpr double kMinFlux = 0.001;
inline constexpr double kMaxFlux = 1.0e9;
// EULUMDAT: sets of lamps.
inline constexpr int kMaxLampSets = 50;

}  // namespace wayglow::exchange_limits
