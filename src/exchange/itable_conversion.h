#pragma once
// Turning a photometric source into an I-table: the street side proposed from
// the data, the intensities at the I-table's angles in cd per 1000 lamp lumens,
// the symmetry found in them, the header line, and the file text in the fixed
// layout.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "exchange/photometric_source.h"
#include "photometry/itable.h"

namespace wayglow {

// Two sides of the luminaire's front-to-back plane count as one when no value
// differs from its mirror image by more than this share of the peak, or by
// more than 1 cd per 1000 lm where that is larger.
inline constexpr float kSymmetryTolerance = 0.01f;
// Largest value the fixed layout holds.
inline constexpr int kItableValueLimit = 9999;

struct StreetSideProposal {
  float Degrees = 90.0f;      // the source's C angle proposed as the street side (0, 90, 180 or 270)
  bool FromData = false;      // false: the data show no direction, the usual 90 is kept
  float ThrowDirection = 0.0f;// the source's C angle of the main downward throw, when FromData
  std::string Reason;         // one sentence for the designer
};

// The street side from the direction of the main downward throw (the
// flux-weighted mean horizontal direction below the horizontal); when the throw
// has no clear direction, the long axis of the light pattern is taken to run
// along the road; when neither is clear, 90 (the usual street side of IES files).
StreetSideProposal ProposeStreetSide(const PhotometricSource& source);

struct ItableConversion {
  float StreetSide = 90.0f;  // the source's C angle that became the I-table's front
  bool Symmetric = false;
  float SideDifference = 0.0f;  // largest difference between a value and its mirror image, cd/klm
  float Tolerance = 0.0f;       // the difference allowed for a symmetric table, cd/klm
  // cd per 1000 lm in file order, [gamma row - 1][file position - 1], whole numbers.
  std::array<std::array<int, kMaxFileColumns>, kGammaCount> Values{};
  int Peak = 0;
  float PeakAzimuth = 0.0f, PeakGamma = 0.0f;  // file azimuth and gamma of the peak
  float KilolumenFlux = 0.0f;  // the lumens the values are per 1000 of
  std::string Basis;           // what those lumens are, one sentence
  std::string HeaderLine;      // line 1 of the I-table, UTF-8
  // The flux the file's own intensities integrate to (in the file's units:
  // lm, or lm per 1000 lm for values per kilolumen), and what it makes
  // doubtful about the flux the file states: each warning names both numbers.
  float IntegratedFlux = 0.0f;
  std::vector<std::string> Warnings;
  std::vector<std::string> Notes;  // what the conversion did that the designer should know

  int ColumnCount() const { return Symmetric ? kSymmetricColumns : kMaxFileColumns; }
};

struct ConversionResult {
  std::optional<ItableConversion> Table;
  ExchangeDiagnostic Error;
};

// The street side a designer may give: a C angle from -360 to 360 degrees.
inline constexpr double kStreetSideLimit = 360.0;
// The street side typed as an option; std::nullopt with `error` (naming the
// option and quoting the text) when it is not a number in that range.
std::optional<float> StreetSideFromText(const std::string& text, std::string& error);

// Converts `source` with its C angle `streetSide` to the front (a street side
// out of range, a flux the values cannot be scaled by, a peak beyond the
// layout: refused, the diagnostic quoting the value). `description`
// replaces the luminaire text of the header when not empty. `name` is the
// source's display name for messages.
ConversionResult ConvertToItable(const PhotometricSource& source, float streetSide, const std::string& description,
                                 const std::string& name);

// A light output ratio up to this is taken as 100 % (the integral of a bare
// lamp's file, rounded values); above it, a warning. Stated and integrated
// figures may differ by kFluxMismatch of the stated one.
inline constexpr float kLorAllowance = 1.005f;
inline constexpr float kFluxMismatch = 0.05f;

// The warnings on the flux of `source` given the flux its intensities
// integrate to (`integral`, in the file's units).
std::vector<std::string> FluxWarnings(const PhotometricSource& source, float integral);

// The lumen figures a lamp text names ("2070 lm", "2 x 1000lm", "5,400 lumens").
std::vector<float> LumenFiguresNamed(const std::string& lampText);

// The header text the file's facts give (luminaire, catalogue number, maker).
std::string SourceHeaderText(const PhotometricSource& source);

// The I-table file: line 1, then the values as 4-column fields, 17 to a line,
// Windows-1252 with CR LF line ends.
std::string ItableFileText(const ItableConversion& table);

// Writes the file text to `path` (WriteOutputFile); false with `error` set to
// "cannot write PATH: the reason" on failure.
bool WriteItableFile(const ItableConversion& table, const std::string& path, std::string& error);

// The source facts a designer checks before converting: format, luminaire,
// lamps and flux, symmetry, angles, street side and, once converted, the peak,
// the table's symmetry and what the values are per 1000 of.
std::vector<std::string> ConversionFacts(const PhotometricSource& source, const StreetSideProposal& proposal,
                                         const ItableConversion* table);

}  // namespace wayglow
