#pragma once
// Upward waste light ratio: the share of a luminaire's flux that leaves above
// the horizontal when it is mounted with a given upcast angle, computed from
// its I-table alone; the append-only cache of results; the report over a range
// of upcast angles and the logic of its range dialog.
#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "photometry/itable.h"
#include "tools/tool_report.h"

namespace wayglow {

struct AppState;
class Host;

// Error numbers of CalcUwlr.
inline constexpr int16_t kUwlrCannotOpen = 3;      // the I-table file cannot be opened for reading
inline constexpr int16_t kUwlrAngleOutOfRange = 4; // the upcast angle is outside -180 .. +180
inline constexpr int16_t kUwlrPrepareFailed = 5;   // the cleaned copy could not be made
inline constexpr int16_t kUwlrReadFailed = 6;      // the intensities could not be read from the copy

struct UwlrResult {
  int16_t Error = 0;      // 0 on success, else one of the error numbers above
  float Uwlr = 0;         // percent of the total flux
  float UpwardFlux = 0;   // lumens per 1000 lamp lumens
  float TotalFlux = 0;    // lumens per 1000 lamp lumens
  bool Ok() const { return Error == 0; }
};

// The ratio of a table in file order (27 or 52 columns) tilted by `upcastAngle`
// degrees: the distribution is sampled on 181 cones of 1 degree and 36
// half-planes, each cone averaged, and integrated over zones of 1 degree.
UwlrResult UwlrOfTable(const FileOrderTable& table, float upcastAngle);

// The lumens per 1000 lamp lumens an I-table's intensities integrate to,
// level (the ratio's own integration, with no upcast): its light output ratio
// times 1000.
float ItableFluxPerKilolumen(const ITable& table);

// The cell of the file's grid that the ratio interpolates in. The gamma row k
// (1..35): kGammaAngles[k - 1] <= G < kGammaAngles[k], else 35. The azimuth
// cell: the file position j (1..52) whose azimuth C1 starts the half-open step
// [C1, C2) holding C, walking the positions in file order (355 steps to 360);
// any other C takes position 52, the step from 255 to 270.
struct UwlrAzimuthCell {
  int Position;
  float C1, C2;
};
// Looked up from bands of 2.5 and 5 degrees; the same cells as the walks.
int UwlrGammaRow(float gamma);
UwlrAzimuthCell UwlrAzimuthCellOf(float c);
// The walks over the angles in file order that define the cells.
int UwlrGammaRowByWalk(float gamma);
UwlrAzimuthCell UwlrAzimuthCellByWalk(float c);

// The directions (gamma, and C as a file azimuth) of the luminaire's own
// frame that the 36 samples C = 0, 10, .., 350 of the cone at `gamma`
// degrees (0..180) look along under the upcast angle, as the ratio takes
// them. The quick elementary functions give them; with `libraryOnly` the
// library's functions alone, which give the same bits.
struct UwlrDirection {
  float Gamma, C;
};
std::array<UwlrDirection, 36> UwlrConeDirections(int gamma, float upcast, bool libraryOnly = false);

// The modification stamp of an I-table in a cache key: "dd/mm/yyyy hh:mm:ss" in
// local time; std::nullopt for a time whose year is outside 1..9999 (such a file
// is never cached).
std::optional<std::string> UwlrCacheStamp(std::time_t when);

// The cache of results: `cacheStem` followed by "dat".
std::string UwlrCacheFile(const std::string& cacheStem);

// The cached result for the I-table file at `itablePath` and the angle, when the
// cache holds one for the file's name, modification date and time; a line that
// is not a record is passed over.
std::optional<UwlrResult> CachedUwlr(const std::string& cacheFile, const std::string& itablePath, float upcastAngle);

// The message shown for an error number: "Error 3 encountered during calculation of UWLR".
std::string UwlrErrorText(int16_t error);

// The ratio of the I-table file at `itablePath` for an upcast angle, answered
// from the cache when the same file (name, modification date and time) was
// assessed at the same angle before; otherwise computed from a cleaned copy in
// state.WorkFolder and appended to the cache. On failure the error message is
// shown and the result carries its number.
//
// With `range`, the I-table is read once for a whole range of angles: the first
// angle computed makes and reads the working copy, and the ratios of the
// angles still to come are worked out from that table ahead, on worker
// threads; each angle still looks in the cache first and takes its ratio only
// on a miss, so what is shown and written is what one angle at a time gives.
class UwlrRange;
// The same for an I-table held in memory (its bytes, `itableText`): the working
// copy made and read in memory; nothing is looked up in or added to the cache,
// which is keyed by a file's name and time.
UwlrResult CalcUwlrOfText(AppState& state, Host& host, const std::string& itableText, float upcastAngle);
UwlrResult CalcUwlr(AppState& state, Host& host, const std::string& cacheStem, const std::string& itablePath,
                    float upcastAngle, UwlrRange* range = nullptr);

// The angles a report asks for, in their order, and what is known of them.
class UwlrRange {
 public:
  explicit UwlrRange(std::vector<float> angles);
  ~UwlrRange();
  UwlrRange(const UwlrRange&) = delete;
  UwlrRange& operator=(const UwlrRange&) = delete;

 private:
  friend UwlrResult CalcUwlr(AppState&, Host&, const std::string&, const std::string&, float, UwlrRange*);
  struct Ahead;
  // Whether the table of `itablePath` has been read.
  bool Holds(const std::string& itablePath) const;
  // Keeps the table read for `angle` and starts the work on the angles after it.
  void Begin(const std::string& itablePath, const FileOrderTable& table, float angle);
  // The ratio of the table held at an angle: the result worked out ahead when
  // the angle is one of those to come, else worked out now.
  UwlrResult Ratio(float angle);

  std::vector<float> angles_;
  size_t next_ = 0;  // the first of angles_ not asked for yet
  std::string path_;
  std::unique_ptr<Ahead> ahead_;
};

// The range dialog "Upward Waste Light Ratio - Range of Angles Selection":
// first angle (Text1), last angle (Text2) and increment (Text3).
class UwlrRangeForm {
 public:
  enum class Field { None, Text1, Text2, Text3 };

  std::string Text1, Text2, Text3;

  // Shows the range of the state (" 0" for each before the first use).
  void Open(const AppState& state);
  // Ok: stores the three numbers in the state, then checks them in order; the
  // first failure shows its message and returns the field to focus. Returns
  // Field::None when the range is accepted and the dialog closes.
  Field Accept(AppState& state, Host& host) const;
  // Cancel: sets UwlrRangeCancelled.
  void Cancel(AppState& state) const;
};

// The report of the ratio over the accepted range of upcast angles
// (UwlrRangeStart .. UwlrRangeFinish by UwlrRangeIncrement), written to
// ReportWorkFile and handed to ShowReport. A failing computation shows its
// message and prints 0.0; the report still completes.
ToolStatus UwlrReport(AppState& state, Host& host);

}  // namespace wayglow
