#pragma once
// An I-table in its two in-memory forms: the calculation form (ITable, in the
// system's C angles) and the file-order form (FileOrderTable, as listed).
// Indexes are 1-based, as the formulas are written.
#include <array>
#include <cstdint>
#include <string>

namespace wayglow {

inline constexpr int kGammaCount = 36;
inline constexpr int kMaxPlanes = 53;        // C index 53 is the 360-degree plane
inline constexpr int kMaxFileColumns = 52;
inline constexpr int kSymmetricColumns = 27;  // a symmetric file gives azimuths 270 through 0 to 90

// The C index (1..52) at which file position `position` (1..52) of a row is stored:
// positions 1-27 at C indexes 27..1, positions 28-52 at C indexes 52..28.
constexpr int PlaneIndexOfFilePosition(int position) {
  return position <= kSymmetricColumns ? 28 - position : 80 - position;
}

// Gamma angles in degrees from the downward vertical, index 1..36.
extern const std::array<float, kGammaCount> kGammaAngles;
// The system's C angles, index 1..53 (C = 0 is the luminaire's front).
extern const std::array<float, kMaxPlanes> kPlaneAngles;
// File azimuths in file order, position 1..52.
extern const std::array<float, kMaxFileColumns> kFileAzimuths;

struct ITable {
  int16_t GammaCount = 0;
  int16_t PlaneCount = 0;
  bool Symmetric = true;
  std::array<float, kGammaCount> GammaAngles{};
  std::array<float, kMaxPlanes> PlaneAngles{};
  // Candela per 1000 lamp lumens, [C index - 1][gamma index - 1].
  std::array<std::array<float, kGammaCount>, kMaxPlanes> IntensityValues{};
  bool AdjustedAtG0 = false;

  float& Intensity(int c, int g) { return IntensityValues[c - 1][g - 1]; }
  float Intensity(int c, int g) const { return IntensityValues[c - 1][g - 1]; }
  float Gamma(int g) const { return GammaAngles[g - 1]; }
  float Plane(int c) const { return PlaneAngles[c - 1]; }
};

struct FileOrderTable {
  std::string HeaderLine;  // line 1 of the file
  bool Symmetric = true;
  int16_t ColumnCount = 0;  // 27 or 52
  std::array<float, kGammaCount> GammaAngles{};
  std::array<float, kMaxFileColumns> Azimuths{};
  // Whole candela values, [column - 1][gamma row - 1].
  std::array<std::array<int16_t, kGammaCount>, kMaxFileColumns> Values{};

  int16_t& Value(int column, int row) { return Values[column - 1][row - 1]; }
  int16_t Value(int column, int row) const { return Values[column - 1][row - 1]; }
};

}  // namespace wayglow
