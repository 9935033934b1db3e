#pragma once
// The design explorer's model: the values a designer moves (mounting height,
// width, offset, upcast, arrangement, category or user LTPs, maintenance
// factor, initial lamp flux and the chosen spacing) in, and out the largest
// compliant spacing for them, the check of the chosen spacing with its heat
// map, and the largest spacing along one value for a chart. Every figure
// comes from the spacing tables' own search and check, so it equals what a
// table prints for the same inputs.
//
// ExplorerRunner answers requests on a thread of its own; the newest request
// wins: a request still waiting when a newer one comes is dropped, and the
// answer of one overtaken while it ran is never handed on.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "design/categories.h"
#include "design/design_check.h"
#include "design/design_setup.h"
#include "design/energy.h"
#include "photometry/itable.h"
#include "photometry/luminaire_data.h"
#include "pictures/grid_picture.h"

namespace wayglow {

// The explorer's controls, also the values `explore --vary` can step.
enum class ExplorerControl {
  Height,
  Width,
  Offset,
  Upcast,
  Arrangement,
  Category,
  UserLtps,
  MaintenanceFactor,
  LampFlux,
  Spacing,
};
// "height", "width", "offset", "upcast", "mf", "flux", "spacing", ...
std::string ExplorerControlName(ExplorerControl control);
// The stepped values by name (height, width, offset, upcast, mf, flux);
// std::nullopt for any other.
std::optional<ExplorerControl> SteppedControlNamed(const std::string& name);

struct ExplorerValues {
  SpacingMode Mode = SpacingMode::LocalRoads;
  float Height = 7.0f, Width = 16.0f, Spacing = 40.0f;  // metres
  float Offset = kOffsetQuarterReserve;  // metres; on local roads also an offset code
  float Upcast = 5.0f;                   // degrees
  int16_t Arrangement = 0;               // 0 single sided, 1 staggered, 2 opposite
  int16_t CategoryIndex = 4;             // row of the category table
  bool UserLtpsOn = false;
  UserLtps User;
  float MaintenanceFactor = 0.7f;
  float LampFlux = 3800.0f;  // initial lamp flux, lumens
  bool IgnoreAdjacentSpan = false;  // pathways
};

// What stays as it is while exploring: the luminaire's other facts (its
// light source sets the flux de-rating, its IP rating the ceiling of the
// maintenance factor, its system power the energy figures), the program's
// settings and the operating profile the energy figures assume.
struct ExplorerBasis {
  LuminaireData Luminaire;
  float EpvPlaneHeight = 1.5f;
  float MinMountingHeight = 0.5f;
  OperatingProfile Profile;
};

// The values of a spacing table's set-up and its luminaire at one height,
// width and spacing.
ExplorerValues ExplorerValuesFromSetup(SpacingMode mode, const DesignSetup& setup, const UserLtps& user,
                                       const LuminaireData& luminaire, float height, float width, float spacing);
// The spacing the explorer starts a table's cell at: its maximum as the
// spacing control shows it (a tenth of a metre), never above the maximum (a
// maximum of 48.996 m starts at 48.9 m, not at a 49.0 m that fails); 0 for none.
float ExplorerStartSpacing(float maximum);
// The set-up and luminaire the values stand for (heights and widths the one
// height and width; the rest of `setup` and `luminaire` kept).
void ApplyExplorerValues(const ExplorerValues& values, DesignSetup& setup, UserLtps& user, LuminaireData& luminaire);

// A value that breaks a rule of the set-up form or the luminaire
// description, with that form's own message.
struct ExplorerIssue {
  ExplorerControl Control;
  std::string Message;
};
// Every control's first broken rule (none: the values can be calculated).
std::vector<ExplorerIssue> ValidateExplorerValues(const ExplorerValues& values, const ExplorerBasis& basis);

// The conditions the spacing table would test these values with.
SpacingConditions ExplorerConditions(const ExplorerValues& values, const ExplorerBasis& basis);

// The energy figures of the values' arrangement at `spacing` with average
// `eav`, worked as the energy table works a cell: luminaires per km always,
// the power figures only with a known system power.
CellEnergy ExplorerEnergy(const ExplorerValues& values, const ExplorerBasis& basis, float spacing, float eav);
// The figures in a line, as the energy table prints them: "Luminaires per
// km: 25.00; D_P 0.0067 W/(lx·m²), D_E 168.0 Wh/m²/yr, 4200.0 kWh/km/yr", or
// with the power unknown "...; energy: system power unknown, so D_P, D_E and
// kWh/km/yr are not given".
std::string ExplorerEnergyText(const CellEnergy& energy);

// The answer at one set of values.
struct ExplorerPoint {
  float Maximum = 0;    // the largest compliant spacing (0: none complies)
  TrialLtps AtMaximum;  // the LTPs at it
  DesignCheck Check;    // at the chosen spacing
  GridPicture HeatMap;  // of the checked grid (Error set when it was not calculated)
  CellEnergy Energy;    // at the chosen spacing with its average
};

// The largest spacing along one stepped value.
struct ExplorerSeriesPoint {
  float Value = 0;
  float Maximum = 0;
  TrialLtps Ltps;       // at the maximum
  std::string Skipped;  // not calculated (and why)
  CellEnergy Energy;    // at the maximum (none: Spacing 0)
};
struct ExplorerSeries {
  ExplorerControl Varied = ExplorerControl::Height;
  std::vector<ExplorerSeriesPoint> Points;
};

// The values a series steps through from `from` to `to`: heights and widths
// as a spacing table steps them, so that the series meets its cells.
std::vector<float> ExplorerSteps(ExplorerControl varied, float from, float to, float step);
// The values with one stepped value set.
ExplorerValues WithValue(ExplorerValues values, ExplorerControl varied, float value);
// The stepped value of one control (controls without a number of their own:
// the height, which their chart follows).
float ValueOf(const ExplorerValues& values, ExplorerControl control);
// The chart's range around the values' own: a few metres of height, width or
// offset, degrees of upcast, tenths of the maintenance factor, half the flux
// either way, kept inside the forms' limits. Controls without a range
// (arrangement, category, LTPs, spacing, an offset code) chart the height.
struct ExplorerRange {
  ExplorerControl Varied = ExplorerControl::Height;
  float From = 0, To = 0, Step = 0;
};
ExplorerRange ChartRange(const ExplorerValues& values, const ExplorerBasis& basis, ExplorerControl lastMoved);

struct AppState;
// "Use this design": the values become the spacing table's set-up and the
// luminaire's upcast, maintenance factor and flux, written as the set-up
// form writes them (its record and the user LTP file), so that the form opens
// with them; the height, width and spacing join the table's chosen designs
// (a design already chosen is not added twice; false when the table holds
// as many as it can).
bool UseExplorerDesign(AppState& state, const ExplorerValues& values);

// The engine of one I-table (copied, so it may be used from any thread).
class ExplorerEngine {
 public:
  ExplorerEngine(const ITable& itable, ExplorerBasis basis);
  ExplorerEngine(const ExplorerEngine&) = delete;
  ExplorerEngine& operator=(const ExplorerEngine&) = delete;

  const ExplorerBasis& Basis() const { return basis_; }
  ExplorerPoint Point(const ExplorerValues& values) const;
  // The series worked out on the engine's worker threads.
  ExplorerSeries Series(const ExplorerValues& values, ExplorerControl varied, const std::vector<float>& steps) const;
  ExplorerSeries Chart(const ExplorerValues& values, ExplorerControl lastMoved) const;

 private:
  std::unique_ptr<ITable> itable_;
  PreparedIntensities table_;
  ExplorerBasis basis_;
};

// One change of the window: the values and the control the chart follows.
struct ExplorerRequest {
  ExplorerValues Values;
  ExplorerControl LastMoved = ExplorerControl::Height;
  bool WithChart = true;  // false when the chart cannot change (the spacing moved)
};

class ExplorerRunner {
 public:
  // The work of a request (the engine, or a fake in tests); called on the
  // runner's thread.
  struct Work {
    std::function<ExplorerPoint(const ExplorerRequest&)> Point;
    std::function<ExplorerSeries(const ExplorerRequest&)> Chart;
  };
  // Receive the answers of the newest request, on the runner's thread, with
  // the request's number.
  struct Answers {
    std::function<void(uint64_t, ExplorerPoint)> Point;
    std::function<void(uint64_t, ExplorerSeries)> Chart;
  };
  ExplorerRunner(Work work, Answers answers);
  // Waits for the request that is running; the rest are dropped.
  ~ExplorerRunner();
  ExplorerRunner(const ExplorerRunner&) = delete;
  ExplorerRunner& operator=(const ExplorerRunner&) = delete;

  // Hands over a request and returns its number (1, 2, ...); a request still
  // waiting is dropped.
  uint64_t Submit(ExplorerRequest request);
  // Whether a request newer than `number` has come.
  bool Superseded(uint64_t number) const;
  // Waits until no request waits or runs (tests, benchmarks).
  void WaitIdle();

 private:
  void Run();

  Work work_;
  Answers answers_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<ExplorerRequest> waiting_;
  uint64_t newest_ = 0;
  bool running_ = false, stop_ = false;
  std::thread thread_;
};

}  // namespace wayglow
