/*
 * Works out the light at up to kLightBatch points in three passes (directions, intensity look-up,
 * lux), each a branch-free loop over the batch's arrays. The direction and lux passes are compiled
 * once per vector form and picked through a Kernels table. Each pass marks in a shared `unsure`
 * array the points whose quick elementary functions cannot guarantee the exact result, or whose
 * values leave the handled range. WorkOutLight then recomputes just those points with PointLight,
 * the point-at-a-time form. The vector form is detected once, may be lowered by WAYGLOW_VECTOR,
 * and is kept in an atomic that SetVectorPath can change.
 */
#include "design/light_batch.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "design/quick_math.h"

namespace wayglow {

// ------------------------------------------------------------ one point at a time

LightAtPoint PointLight(float q, float p, float rotation, const TiltTerms& tilt, const LightOptions& o) {
  const PreparedIntensities& table = *o.Table;
  LightAtPoint out{LuminaireDirection(q, p, o.Depth, rotation, tilt, table.Symmetric()), 0.0f};
  Direction& dir = out.Dir;
  // Only an untilted luminaire below the plane has its gamma' replaced by the far-side angle;
  // LookUpIntensities repeats this rule for the batch.
  if (o.FarSideBelow && tilt.Tilt == 0.0f && o.Height < 0.0f) dir.Gamma = 180.0f - dir.Theta * kDegreesPerRadian;
  const std::optional<float> intensity = IntensityAt(table, dir.C, dir.Gamma);
  // Outside the table's gamma range the lux stays at the 0 it was given above.
  if (!intensity) return out;
  if (o.Vertical) {
    // The plane's normal points back along the path (sin A = t / d).
    const float angle = (dir.Azimuth + 180.0f) / kDegreesPerRadian - 4.712388981f;
    const float turn = static_cast<float>(std::cos(static_cast<double>(angle)));
    out.Lux = VerticalIlluminanceMax(*intensity, dir.Theta, o.Height, o.LumenScale) * turn;
  } else {
    out.Lux = HorizontalIlluminance(*intensity, dir.Theta, o.Height, o.LumenScale);
  }
  return out;
}

// ------------------------------------------------------------ the batches

namespace {

#define WAYGLOW_INLINE inline __attribute__((always_inline))

WAYGLOW_INLINE float SqrtF(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

// AzimuthDistance of (p, q) for finite p and q. (In these loops every value is
// worked out before a choice is made between them, so that the compiler
// needs no branches.)
WAYGLOW_INLINE float AzimuthOf(float p, float q, bool& unsure) {
  const float across = p == 0.0f ? 1.0f : std::fabs(p);  // p = 0 takes 90 below
  const float degrees = quick::Atan(std::fabs(q) / across, unsure) * kDegreesPerRadian;
  const float c = p == 0.0f ? 90.0f : degrees;
  const float a1 = 90.0f - c, a2 = 90.0f + c, a3 = 270.0f + c, a4 = 270.0f - c;
  // The quadrant picks the formula: p = 1, q = 1 gives c = 45 and a = 45; p = -1, q = 1 gives 270
  // + 45 = 315.
  const float a = p >= 0.0f ? (q >= 0.0f ? a1 : a2) : (q >= 0.0f ? a3 : a4);
  const float lowered = a - 360.0f;
  // Only a3 can reach 360, when c rounds to 90; it wraps to 0.
  return a >= 360.0f ? lowered : a;  // a lies within 0..360
}

// The directions of points [0, n), the quick way; `unsure` marks the points
// to work out again one at a time.
template <bool kAnyTilt>
WAYGLOW_INLINE void QuickDirections(LightBatch& b, float h, bool symmetric, int32_t* unsure) {
  const int n = b.Count;
  // A symmetric table folds C' above 180 back into 0..180.
  const float foldAbove = symmetric ? 180.0f : std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    bool u = false;
    const float q = b.Q[i];
    const float p = b.P[i];
    // Bitwise & keeps the test branch-free; the 1e18 bound keeps p*p + q*q finite (at most 2e36,
    // below float's 3.4e38), and NaN fails it.
    u |= !((std::fabs(q) <= 1e18f) & (std::fabs(p) <= 1e18f));
    const float d = SqrtF(p * p + q * q);
    const float azimuth = AzimuthOf(p, q, u);
    const float theta = quick::Atan(d / h, u);
    // c' before the tilt, brought within 0..360 as NormaliseAngle does for
    // the angles that can arise here.
    float c = azimuth - b.Rotation[i];
    // The two wraps below each correct by one turn only, so a c outside -360..720 goes to the
    // point-at-a-time path.
    u |= !((c >= -360.0f) & (c < 720.0f));
    const float lowered = c - 360.0f;
    c = c >= 360.0f ? lowered : c;
    const float raised = c + 360.0f;
    const float raisedLowered = raised - 360.0f;
    // Example: c = -30 gives 330; a tiny negative c can round up to exactly 360 when raised, so it
    // is lowered again to 0.
    c = c < 0.0f ? (raised >= 360.0f ? raisedLowered : raised) : c;
    float gamma = theta * kDegreesPerRadian;
    if constexpr (kAnyTilt) {
      const float tilt = b.Tilt[i];
      const float r0 = b.R0[i];
      // Tilt errors go into a separate flag, so that they mark only the points whose tilt is
      // non-zero (below).
      bool ut = false;
      float sine = 0, cosine = 0;
      quick::SinCos(c / kDegreesPerRadian, sine, cosine, ut);
      const float ds = d * sine, dc = d * cosine;
      // With d = 0 the products are forced to 0 whatever the sine and cosine gave; both forms are
      // computed and one chosen, without a branch.
      const float s = d == 0.0f ? 0.0f : ds;
      const float f = d == 0.0f ? 0.0f : dc;
      const float alpha = quick::Atan(f / h, ut) * kDegreesPerRadian - tilt;
      const float beta = quick::Atan(s / SqrtF(f * f + h * h), ut) * kDegreesPerRadian;
      const float fT = r0 * quick::Tan(alpha / kDegreesPerRadian, ut);
      const float sT = SqrtF(fT * fT + r0 * r0) * quick::Tan(beta / kDegreesPerRadian, ut);
      ut |= !((std::fabs(fT) <= 1e18f) & (std::fabs(sT) <= 1e18f));
      // Behind the luminaire (|alpha| over 90) the forward offset is negated and gamma is taken as
      // 180 - g.
      const bool front = std::fabs(alpha) <= 90.0f;
      const float minusFT = -fT;
      const float qt = front ? fT : minusFT;
      const float cT = AzimuthOf(sT, qt, ut);
      const float g = quick::Atan(SqrtF(sT * sT + qt * qt) / r0, ut) * kDegreesPerRadian;
      const float gBeyond = 180.0f - g;
      const bool tilted = tilt != 0.0f;
      // When tilt is 0 every tilted value computed above is discarded, and the untilted c and
      // gamma stand.
      u |= tilted & ut;
      c = tilted ? cT : c;
      gamma = tilted ? (front ? g : gBeyond) : gamma;
    }
    const float mirrored = 360.0f - c;
    // For a symmetric table C' = 200 becomes 160.
    c = c > foldAbove ? mirrored : c;
    b.Azimuth[i] = azimuth;
    b.Distance[i] = d;
    b.Theta[i] = theta;
    b.C[i] = c;
    b.Gamma[i] = gamma;
    // Every entry of `unsure` in [0, n) is assigned here, not ORed, so this pass must run before
    // the other two.
    unsure[i] = u ? 1 : 0;
  }
}

// The intensity at each point's (C', gamma'), as IntensityAt interpolates
// it, its planes and gammas found from the prepared whole degrees in one step
// (the angles lie at least a degree apart); NaN outside the table's gamma
// range. Below the plane an untilted luminaire's gamma' comes from the far
// side first. A C' outside 0..361 marks the point `unsure`. (The look-ups
// do not vectorise; this loop is kept short and without branches.)
void LookUpIntensities(LightBatch& b, const LightOptions& o, float* intensity, int32_t* unsure) {
  const PreparedIntensities& prepared = *o.Table;
  const ITable& t = *prepared.Table;
  const float* planes = t.PlaneAngles.data();
  const float* gammas = t.GammaAngles.data();
  const float* values = t.IntensityValues[0].data();
  const int32_t* planeFrom = prepared.PlaneFrom.data();
  const int32_t* gammaFrom = prepared.GammaFrom.data();
  const int nc = prepared.Nc;
  const float gammaLeast = gammas[0], gammaMost = gammas[kGammaCount - 1];
  const bool farSide = o.FarSideBelow && o.Height < 0.0f;
  const int n = b.Count;
  for (int i = 0; i < n; ++i) {
    const float c = b.C[i];
    // Written back into the batch before it is read, as PointLight does for a single point.
    if (farSide && b.Tilt[i] == 0.0f) b.Gamma[i] = 180.0f - b.Theta[i] * kDegreesPerRadian;
    const float gamma = b.Gamma[i];
    const bool lit = (gamma >= gammaLeast) & (gamma <= gammaMost);
    const bool strange = !((c >= 0.0f) & (c < 361.0f));
    unsure[i] |= strange ? 1 : 0;
    // A C' outside 0..361 is swapped for 0 only to keep the table indices in bounds; that point is
    // redone anyway.
    const float cc = strange ? 0.0f : c;
    const float gg = lit ? gamma : gammaLeast;
    // Truncation gives the whole degree, 0..360, from which the prepared index starts.
    int pc = planeFrom[static_cast<int>(cc)];
    // At most one step up is needed, because the table's angles lie at least a degree apart; the
    // guard keeps the read in bounds at the table's end.
    pc += (pc < nc) & (planes[pc < nc ? pc : 0] <= cc);
    int pg = gammaFrom[static_cast<int>(gg)];
    pg += (pg < kGammaCount) & (gammas[pg < kGammaCount ? pg : 0] <= gg);
    // 1-based kc, kg as IntensityAt has them.
    const int kc = pc + 1 < nc ? pc + 1 : nc;
    const int kg = pg + 1 < kGammaCount ? pg + 1 : kGammaCount;
    const float c1 = planes[kc - 1], c0 = planes[kc - 2];
    const float g1 = gammas[kg - 1], g0 = gammas[kg - 2];
    const float v11 = values[(kc - 1) * kGammaCount + kg - 1], v01 = values[(kc - 2) * kGammaCount + kg - 1];
    const float v10 = values[(kc - 1) * kGammaCount + kg - 2], v00 = values[(kc - 2) * kGammaCount + kg - 2];
    // Linear along C' first, at both gamma rows, then between those two along gamma'.
    const float ia = v11 + (cc - c1) / (c0 - c1) * (v01 - v11);
    const float ib = v10 + (cc - c1) / (c0 - c1) * (v00 - v10);
    const float in = ia + (gg - g1) / (g0 - g1) * (ib - ia);
    // A point outside the gamma range used gammaLeast only for safe indices; its result is
    // replaced by NaN.
    intensity[i] = lit ? in : std::numeric_limits<float>::quiet_NaN();
  }
}

// The lux from the intensities (NaN: none, 0 lux), the quick way; `unsure`
// gains the points the quick functions cannot vouch for.
template <bool kVertical>
WAYGLOW_INLINE void QuickLux(LightBatch& b, const float* intensity, const LightOptions& o, int32_t* unsure) {
  const int n = b.Count;
  const float hh = o.Height * o.Height;
  for (int i = 0; i < n; ++i) {
    bool u = false;
    const float in = intensity[i];
    float e;
    if constexpr (kVertical) {
      float sine = 0, cosine = 0;
      quick::SinCos(b.Theta[i], sine, cosine, u);
      // The plane's normal points back along the path.
      const float angle = (b.Azimuth[i] + 180.0f) / kDegreesPerRadian - 4.712388981f;
      const float turn = quick::Cos(angle, u);
      // Vertical: I·cos²θ/h²·sinθ times the facing term; horizontal below: I·cos³θ/h².
      e = o.LumenScale * in * (cosine * cosine) / hh * sine * turn;
    } else {
      const float cosine = quick::Cos(b.Theta[i], u);
      e = o.LumenScale * in * (cosine * cosine) / hh * cosine;
    }
    // NaN is the only value unequal to itself; this tests it without a branch.
    const bool none = in != in;
    b.Lux[i] = none ? 0.0f : e;
    // An unsure function result matters only where there is light; a point outside the range keeps
    // its 0.
    unsure[i] |= (u & !none) ? 1 : 0;
  }
}

using DirectionsFn = void (*)(LightBatch&, float, bool, int32_t*);
using LuxFn = void (*)(LightBatch&, const float*, const LightOptions&, int32_t*);

// The same loops compiled for each vector form.
void DirectionsSse2(LightBatch& b, float h, bool symmetric, int32_t* unsure) {
  // Each wrapper instantiates the same template; only the target attribute differs, so the
  // compiler emits different instructions for the same operations.
  QuickDirections<true>(b, h, symmetric, unsure);
}
void DirectionsSse2Untilted(LightBatch& b, float h, bool symmetric, int32_t* unsure) {
  QuickDirections<false>(b, h, symmetric, unsure);
}
void LuxSse2(LightBatch& b, const float* in, const LightOptions& o, int32_t* unsure) {
  QuickLux<false>(b, in, o, unsure);
}
void VerticalLuxSse2(LightBatch& b, const float* in, const LightOptions& o, int32_t* unsure) {
  QuickLux<true>(b, in, o, unsure);
}

__attribute__((target("avx2"))) void DirectionsAvx2(LightBatch& b, float h, bool symmetric, int32_t* unsure) {
  QuickDirections<true>(b, h, symmetric, unsure);
}
__attribute__((target("avx2"))) void DirectionsAvx2Untilted(LightBatch& b, float h, bool symmetric, int32_t* unsure) {
  QuickDirections<false>(b, h, symmetric, unsure);
}
__attribute__((target("avx2"))) void LuxAvx2(LightBatch& b, const float* in, const LightOptions& o, int32_t* unsure) {
  QuickLux<false>(b, in, o, unsure);
}
__attribute__((target("avx2"))) void VerticalLuxAvx2(LightBatch& b, const float* in, const LightOptions& o,
                                                     int32_t* unsure) {
  QuickLux<true>(b, in, o, unsure);
}

// All four AVX-512 subsets are named here, and DetectBest requires all four before choosing this
// form.
#define WAYGLOW_AVX512 __attribute__((target("avx512f,avx512vl,avx512dq,avx512bw")))
WAYGLOW_AVX512 void DirectionsAvx512(LightBatch& b, float h, bool symmetric, int32_t* unsure) {
  QuickDirections<true>(b, h, symmetric, unsure);
}
WAYGLOW_AVX512 void DirectionsAvx512Untilted(LightBatch& b, float h, bool symmetric, int32_t* unsure) {
  QuickDirections<false>(b, h, symmetric, unsure);
}
WAYGLOW_AVX512 void LuxAvx512(LightBatch& b, const float* in, const LightOptions& o, int32_t* unsure) {
  QuickLux<false>(b, in, o, unsure);
}
WAYGLOW_AVX512 void VerticalLuxAvx512(LightBatch& b, const float* in, const LightOptions& o, int32_t* unsure) {
  QuickLux<true>(b, in, o, unsure);
}

struct Kernels {
  DirectionsFn Tilted, Untilted;
  LuxFn Lux, VerticalLux;
};

// Off also lands on the SSE2 kernels, but WorkOutLight returns before asking for kernels when the
// path is Off.
Kernels KernelsFor(VectorPath path) {
  switch (path) {
    case VectorPath::Avx512:
      return {DirectionsAvx512, DirectionsAvx512Untilted, LuxAvx512, VerticalLuxAvx512};
    case VectorPath::Avx2:
      return {DirectionsAvx2, DirectionsAvx2Untilted, LuxAvx2, VerticalLuxAvx2};
    default:
      return {DirectionsSse2, DirectionsSse2Untilted, LuxSse2, VerticalLuxSse2};
  }
}

VectorPath DetectBest() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512bw")) {
    return VectorPath::Avx512;
  }
  if (__builtin_cpu_supports("avx2")) return VectorPath::Avx2;
  return VectorPath::Sse2;
}

VectorPath FromEnvironment() {
  const VectorPath best = BestVectorPath();
  const char* text = std::getenv("WAYGLOW_VECTOR");
  if (text == nullptr || *text == '\0') return best;
  VectorPath wanted = best;
  // Any other text, "avx512" included, leaves `wanted` at the best form.
  if (std::strcmp(text, "off") == 0) {
    wanted = VectorPath::Off;
  } else if (std::strcmp(text, "sse2") == 0) {
    wanted = VectorPath::Sse2;
  } else if (std::strcmp(text, "avx2") == 0) {
    wanted = VectorPath::Avx2;
  }
  // The enum runs Off < Sse2 < Avx2 < Avx512, so the lower form wins: asking for avx2 on an
  // SSE2-only processor gives Sse2.
  return wanted < best ? wanted : best;
}

std::atomic<int>& PathSetting() {
  // A function-local static is initialised once, on first use, so the environment is read only
  // then.
  static std::atomic<int> setting{static_cast<int>(FromEnvironment())};
  return setting;
}

}  // namespace

VectorPath BestVectorPath() {
  static const VectorPath best = DetectBest();
  return best;
}

VectorPath ActiveVectorPath() { return static_cast<VectorPath>(PathSetting().load(std::memory_order_relaxed)); }

void SetVectorPath(VectorPath path) {
  const VectorPath best = BestVectorPath();
  // Clamped as FromEnvironment clamps, so a test can never select a form the processor lacks.
  PathSetting().store(static_cast<int>(path < best ? path : best));
}

void WorkOutLight(LightBatch& b, const LightOptions& o) {
  const PreparedIntensities& table = *o.Table;
  const int n = b.Count;
  const VectorPath path = ActiveVectorPath();
  // Writes every output field of point i from PointLight, overwriting whatever the quick passes
  // left.
  auto oneByOne = [&](int i) {
    const LightAtPoint one = PointLight(b.Q[i], b.P[i], b.Rotation[i], {b.Tilt[i], b.R0[i]}, o);
    b.Azimuth[i] = one.Dir.Azimuth;
    b.Distance[i] = one.Dir.Distance;
    b.Theta[i] = one.Dir.Theta;
    b.C[i] = one.Dir.C;
    b.Gamma[i] = one.Dir.Gamma;
    b.Lux[i] = one.Lux;
  };
  // Everything goes one point at a time when vectors are off, when the table's angles are not a
  // degree apart (the look-up steps at most once), when depth is not positive and at most 1e18, or
  // when height is 0 or NaN.
  if (path == VectorPath::Off || !table.DegreeApart ||
      !(o.Depth > 0.0f && o.Depth <= 1e18f && std::fabs(o.Height) > 0.0f)) {
    for (int i = 0; i < n; ++i) oneByOne(i);
    return;
  }
  const Kernels k = KernelsFor(path);
  // Left uninitialised, because the direction pass assigns every entry in [0, n) before the later
  // passes OR into them.
  alignas(64) int32_t unsure[kLightBatch];
  bool anyTilt = false;
  // One tilted point sends the whole batch through the tilted kernel; the untilted kernel leaves
  // out the tilt math.
  for (int i = 0; i < n; ++i) anyTilt |= b.Tilt[i] != 0.0f;
  (anyTilt ? k.Tilted : k.Untilted)(b, o.Depth, table.Symmetric(), unsure);
  alignas(64) float intensity[kLightBatch];
  LookUpIntensities(b, o, intensity, unsure);
  (o.Vertical ? k.VerticalLux : k.Lux)(b, intensity, o, unsure);
  // Only flagged points are redone, so every value ends up as PointLight's.
  for (int i = 0; i < n; ++i) {
    if (unsure[i]) oneByOne(i);
  }
}

}  // namespace wayglow
