#pragma once
// The light that luminaires give at many grid points at once: the same float
// operations as LuminaireDirection, IntensityAt and the illuminance formulas,
// in the same order for each point, laid out so that the compiler turns them
// into vector instructions (chosen when the program starts from what the
// processor offers, with a plain SSE2 form that gives the same bytes). The
// elementary functions are the quick ones; any point they cannot vouch for,
// or that leaves their range, is worked out again by the point-at-a-time
// functions. Every value equals, bit for bit, what those functions give.
#include <array>

#include "design/photometric.h"

namespace wayglow {

// The vector forms that can run the batches. `Off` leaves every point to the
// point-at-a-time functions.
enum class VectorPath { Off, Sse2, Avx2, Avx512 };

// The form in use: the best the processor runs, or the one the environment
// variable WAYGLOW_VECTOR names (off, sse2, avx2, avx512; a form the processor
// lacks gives the best below it). Read once.
VectorPath ActiveVectorPath();
// For tests: use this form from now on (never one the processor lacks).
void SetVectorPath(VectorPath path);
// The best form this processor runs.
VectorPath BestVectorPath();

// Up to kLightBatch points, each seen from one luminaire.
inline constexpr int kLightBatch = 256;

struct LightBatch {
  int Count = 0;
  // In: the point `Q` across and `P` along from the luminaire, whose front
  // is turned to `Rotation`, with its tilt's terms.
  alignas(64) std::array<float, kLightBatch> Q, P, Rotation, Tilt, R0;
  // Out: the direction, and the illuminance the luminaire gives there.
  alignas(64) std::array<float, kLightBatch> Azimuth, Distance, Theta, C, Gamma, Lux;

  void Add(float q, float p, float rotation, const TiltTerms& tilt) {
    Q[static_cast<size_t>(Count)] = q;
    P[static_cast<size_t>(Count)] = p;
    Rotation[static_cast<size_t>(Count)] = rotation;
    Tilt[static_cast<size_t>(Count)] = tilt.Tilt;
    R0[static_cast<size_t>(Count)] = tilt.R0;
    ++Count;
  }
};

// How the light of a batch is taken: luminaires `Depth` above the plane of
// the points (`Height`, negative below it, for the illuminance), horizontal
// illuminance or, with `Vertical`, that on a vertical plane facing back along
// the path (the pathways' Ev). With `FarSideBelow`, an untilted luminaire
// below the plane has its gamma' taken from the far side.
struct LightOptions {
  const PreparedIntensities* Table = nullptr;
  float LumenScale = 0, Height = 0, Depth = 0;
  bool Vertical = false, FarSideBelow = false;
};

// One point seen from one luminaire, the point-at-a-time way: its direction
// and the lux the luminaire gives there (0 outside the table's gamma range).
struct LightAtPoint {
  Direction Dir;
  float Lux;
};
LightAtPoint PointLight(float q, float p, float rotation, const TiltTerms& tilt, const LightOptions& options);

// Works out Azimuth, Distance, Theta, C, Gamma and Lux of every point; a
// point outside the table's gamma range gets 0 lux.
void WorkOutLight(LightBatch& batch, const LightOptions& options);

}  // namespace wayglow
