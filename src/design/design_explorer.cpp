/*
 * Lets a designer move one value at a time and see at once whether a design complies. It packs a
 * set-up and luminaire into one ExplorerValues, checks it, turns it into SpacingConditions and,
 * when asked, writes it back into the application state. ExplorerEngine keeps the prepared
 * intensities. Its Point runs CheckDesign and SearchMaximumSpacing for one design, and its Series
 * finds the maximum spacing at each step of one varied control, with the steps worked out in
 * parallel and collected in step order. ExplorerRunner answers requests one at a time on its own
 * thread, keeps only the newest waiting request and drops answers that a newer Submit has made out
 * of date.
 */
#include "design/design_explorer.h"

#include <cmath>

#include <algorithm>
#include <utility>

#include "app/app_state.h"
#include "base/record_file.h"
#include "base/text_util.h"
#include "base/validation.h"
#include "design/energy_report.h"
#include "design/ordered_jobs.h"
#include "design/setup_form.h"
#include "design/spacing_table.h"
#include "photometry/luminaire_form.h"

namespace wayglow {

namespace {

// Stepped marks the controls whose value a numeric range can vary; only those are found by
// SteppedControlNamed.
struct ControlName {
  ExplorerControl Control;
  const char* Name;
  bool Stepped;
};
constexpr ControlName kControlNames[] = {
    {ExplorerControl::Height, "height", true},
    {ExplorerControl::Width, "width", true},
    {ExplorerControl::Offset, "offset", true},
    {ExplorerControl::Upcast, "upcast", true},
    {ExplorerControl::MaintenanceFactor, "mf", true},
    {ExplorerControl::LampFlux, "flux", true},
    {ExplorerControl::Arrangement, "arrangement", false},
    {ExplorerControl::Category, "category", false},
    {ExplorerControl::UserLtps, "user-ltps", false},
    {ExplorerControl::Spacing, "spacing", false},
};

// These bounds are used both by validation and by ChartRange, so a chart never steps outside what
// validation accepts. The lowest height comes from the basis instead.
constexpr float kMaxHeight = 20.0f;
constexpr float kMinWidth = 1.0f, kMaxWidth = 40.0f;
constexpr float kMinOffset = -12.0f, kMaxOffset = 30.0f;
constexpr float kMaxUpcast = 45.0f;
constexpr float kMinMaintenanceFactor = 0.1f;

// Both bounds are inclusive: a value equal to low or high is accepted.
bool Outside(float value, double low, double high) { return value < low || value > high; }

// The highest maintenance factor the luminaire's IP rating allows.
float MaintenanceFactorCeiling(int16_t ipRating) {
  // IP rating 5 gives 0.7, 6 gives 0.8, and any other rating allows up to 1.0.
  return ipRating == 5 ? 0.7f : ipRating == 6 ? 0.8f : 1.0f;
}

}  // namespace

std::string ExplorerControlName(ExplorerControl control) {
  for (const ControlName& c : kControlNames) {
    if (c.Control == control) return c.Name;
  }
  // "" for a control that has no entry in kControlNames.
  return "";
}

std::optional<ExplorerControl> SteppedControlNamed(const std::string& name) {
  // Matching ignores case and surrounding spaces. Controls that are not stepped, such as
  // "category" or "spacing", give std::nullopt.
  const std::string upper = UpperCase(Trim(name));
  for (const ControlName& c : kControlNames) {
    if (c.Stepped && upper == UpperCase(c.Name)) return c.Control;
  }
  return std::nullopt;
}

ExplorerValues ExplorerValuesFromSetup(SpacingMode mode, const DesignSetup& setup, const UserLtps& user,
                                       const LuminaireData& luminaire, float height, float width, float spacing) {
  ExplorerValues v;
  v.Mode = mode;
  v.Height = height;
  v.Width = width;
  v.Spacing = spacing;
  v.Offset = setup.Offset;
  v.Upcast = luminaire.UpcastAngle;
  v.Arrangement = setup.Arrangement;
  v.CategoryIndex = setup.CategoryIndex;
  v.UserLtpsOn = setup.UserLtpsOn;
  v.User = user;
  v.MaintenanceFactor = luminaire.MaintenanceFactor;
  v.LampFlux = luminaire.LampFlux;
  v.IgnoreAdjacentSpan = setup.IgnoreAdjacentSpan == "Y";
  // A path has no reserve to take a quarter or half of: its offset is metres.
  if (mode == SpacingMode::Pathways && (v.Offset == kOffsetQuarterReserve || v.Offset == kOffsetHalfReserve)) {
    // Any other pathway offset is kept as metres.
    v.Offset = 0;
  }
  return v;
}

float ExplorerStartSpacing(float maximum) {
  // Gives the nearest tenth that is not above the maximum. For 48.96, 489.6 rounds to 490 and 49.0
  // > 48.96, so it steps back to 48.9. For 48.94, 48.9 is kept. Zero, negative values and NaN give
  // 0.
  if (!(maximum > 0.0f)) return 0.0f;
  double tenths = std::round(static_cast<double>(maximum) * 10.0);
  // The test is done after converting to float, so the float value itself does not exceed the
  // maximum.
  if (static_cast<float>(tenths / 10.0) > maximum) tenths -= 1.0;
  return static_cast<float>(tenths / 10.0);
}

void ApplyExplorerValues(const ExplorerValues& v, DesignSetup& setup, UserLtps& user, LuminaireData& luminaire) {
  // From and To are set equal, so the set-up covers this one height and width; the steps are left
  // as they were.
  setup.HeightFrom = setup.HeightTo = v.Height;
  setup.WidthFrom = setup.WidthTo = v.Width;
  setup.Offset = v.Offset;
  setup.OffsetText = OffsetReportText(v.Offset);
  setup.Arrangement = v.Arrangement;
  setup.ArrangementText = ArrangementText(v.Arrangement);
  setup.CategoryIndex = v.CategoryIndex;
  setup.UserLtpsOn = v.UserLtpsOn;
  // With user LTPs off, the stored user values are left as they were.
  if (v.UserLtpsOn) user = v.User;
  // "Y" only for pathways; local roads always get "".
  setup.IgnoreAdjacentSpan = v.Mode == SpacingMode::Pathways && v.IgnoreAdjacentSpan ? "Y" : "";
  luminaire.UpcastAngle = v.Upcast;
  luminaire.MaintenanceFactor = v.MaintenanceFactor;
  luminaire.LampFlux = v.LampFlux;
}

std::vector<ExplorerIssue> ValidateExplorerValues(const ExplorerValues& v, const ExplorerBasis& basis) {
  std::vector<ExplorerIssue> issues;
  // Every failing control is added to the list instead of stopping at the first, so each one can
  // be marked.
  const ValidationContext context{"", basis.MinMountingHeight};
  const bool pathway = v.Mode == SpacingMode::Pathways;
  const auto fail = [&](ExplorerControl control, ValidationCode code) {
    issues.push_back({control, ValidationText(context, code)});
  };
  if (v.UserLtpsOn) {
    // The values are turned back into texts so the set-up form's CheckUserLtps applies. For local
    // roads Epv is passed as "", which that check does not test.
    const UserLtpTexts texts{NumberText(v.User.Eav), NumberText(v.User.Eph), NumberText(v.User.Up),
                             pathway ? NumberText(v.User.Epv) : std::string()};
    const UserLtpCheck check = CheckUserLtps(texts, pathway ? kCalcModePathways : kCalcModeLocalRoads);
    if (!check.ok()) fail(ExplorerControl::UserLtps, check.Code);
  }
  // Offset codes are accepted only on local roads; a pathway offset must lie within the range in
  // metres.
  const bool offsetCode = !pathway && (v.Offset == kOffsetQuarterReserve || v.Offset == kOffsetHalfReserve);
  if (!offsetCode && Outside(v.Offset, kMinOffset, kMaxOffset)) fail(ExplorerControl::Offset, pathway ? 10 : 7);
  if (Outside(v.Height, basis.MinMountingHeight, kMaxHeight)) {
    fail(ExplorerControl::Height, 5);
  } else if (pathway && v.Height <= 1.5f && v.Upcast > 0.0f) {
    fail(ExplorerControl::Height, 18);
  }
  if (Outside(v.Width, kMinWidth, kMaxWidth)) fail(ExplorerControl::Width, pathway ? 21 : 24);
  if (Outside(v.Upcast, 0, kMaxUpcast)) fail(ExplorerControl::Upcast, 3);
  if (v.MaintenanceFactor < kMinMaintenanceFactor) {
    fail(ExplorerControl::MaintenanceFactor, 26);
  } else if ((basis.Luminaire.IpRating == 5 || basis.Luminaire.IpRating == 6) &&
             v.MaintenanceFactor > MaintenanceFactorCeiling(basis.Luminaire.IpRating)) {
    issues.push_back({ExplorerControl::MaintenanceFactor, MaintenanceFactorCeilingText(basis.Luminaire.IpRating)});
  }
  if (v.LampFlux < kMinLampFlux || v.LampFlux > kMaxLampFlux) fail(ExplorerControl::LampFlux, 2);
  if (Outside(v.Spacing, kMinChosenSpacing, kMaxChosenSpacing)) {
    issues.push_back({ExplorerControl::Spacing, "Spacing must be between 1 and 300 metres."});
  }
  return issues;
}

SpacingConditions ExplorerConditions(const ExplorerValues& v, const ExplorerBasis& basis) {
  // Starts from a default set-up and a copy of the basis luminaire, so the conditions depend only
  // on `v` and the basis. The light source used for de-rating stays the basis one, because
  // ApplyExplorerValues does not change it.
  DesignSetup setup;
  UserLtps user;
  LuminaireData luminaire = basis.Luminaire;
  ApplyExplorerValues(v, setup, user, luminaire);
  // The limits come from v.User directly; the local `user` filled by ApplyExplorerValues is not
  // used.
  const Criteria limits = EffectiveCriteria(v.CategoryIndex, v.UserLtpsOn, v.User);
  return MakeSpacingConditions(v.Mode, setup, luminaire, FluxDeratingFactor(v.CategoryIndex, luminaire.LightSource),
                               limits, EpvSwitchFor(v.CategoryIndex) == "Y", basis.EpvPlaneHeight);
}

std::vector<float> ExplorerSteps(ExplorerControl varied, float from, float to, float step) {
  // A step that is not positive, or from above to, gives no steps.
  if (!(step > 0.0f) || !(from <= to)) return {};
  DesignSetup setup;
  setup.HeightFrom = setup.WidthFrom = from;
  setup.HeightTo = setup.WidthTo = to;
  setup.HeightStep = setup.WidthStep = step;
  // The set-up's own step generation is used, so the explorer steps through the same values a
  // spacing table would.
  if (varied == ExplorerControl::Height) return SetupHeights(setup);
  // Widths, and every other value, reach the last step despite the rounding.
  return SetupWidths(setup);
}

ExplorerValues WithValue(ExplorerValues v, ExplorerControl varied, float value) {
  // `v` is taken by copy; controls that hold no float (arrangement, category, user-ltps) return it
  // unchanged.
  switch (varied) {
    case ExplorerControl::Height: v.Height = value; break;
    case ExplorerControl::Width: v.Width = value; break;
    case ExplorerControl::Offset: v.Offset = value; break;
    case ExplorerControl::Upcast: v.Upcast = value; break;
    case ExplorerControl::MaintenanceFactor: v.MaintenanceFactor = value; break;
    case ExplorerControl::LampFlux: v.LampFlux = value; break;
    case ExplorerControl::Spacing: v.Spacing = value; break;
    default: break;
  }
  return v;
}

float ValueOf(const ExplorerValues& v, ExplorerControl control) {
  switch (control) {
    case ExplorerControl::Width: return v.Width;
    case ExplorerControl::Offset: return v.Offset;
    case ExplorerControl::Upcast: return v.Upcast;
    case ExplorerControl::MaintenanceFactor: return v.MaintenanceFactor;
    case ExplorerControl::LampFlux: return v.LampFlux;
    case ExplorerControl::Spacing: return v.Spacing;
    // Controls with no float value of their own, and Height, give the height.
    default: return v.Height;
  }
}

ExplorerRange ChartRange(const ExplorerValues& v, const ExplorerBasis& basis, ExplorerControl lastMoved) {
  // The window is centred on the current value and clamped to the bounds. `to` is raised to `from`
  // when the clamping would invert them. For width 38 the window is 34 to 40, not 42.
  const auto around = [](ExplorerControl c, float value, float half, float low, float high, float step) {
    const float from = std::max(low, value - half), to = std::min(high, value + half);
    return ExplorerRange{c, from, std::max(from, to), step};
  };
  // With an offset code, a moved offset has no range in metres, so the chart falls through to
  // height.
  const bool offsetCode = v.Offset == kOffsetQuarterReserve || v.Offset == kOffsetHalfReserve;
  switch (lastMoved) {
    case ExplorerControl::Width: return around(lastMoved, v.Width, 4.0f, kMinWidth, kMaxWidth, 0.5f);
    case ExplorerControl::Offset:
      if (!offsetCode) return around(lastMoved, v.Offset, 3.0f, kMinOffset, kMaxOffset, 0.25f);
      break;
    case ExplorerControl::Upcast: return around(lastMoved, v.Upcast, 10.0f, 0.0f, kMaxUpcast, 1.0f);
    case ExplorerControl::MaintenanceFactor:
      return around(lastMoved, v.MaintenanceFactor, 0.2f, kMinMaintenanceFactor,
                    MaintenanceFactorCeiling(basis.Luminaire.IpRating), 0.02f);
    case ExplorerControl::LampFlux:
      // The window is half the flux on each side with a step of a twentieth: 10000 gives 5000 to
      // 15000 in steps of 500 before clamping.
      return around(lastMoved, v.LampFlux, v.LampFlux / 2.0f, kMinLampFlux, kMaxLampFlux, v.LampFlux / 20.0f);
    default: break;
  }
  // A pathway's luminaire with an upcast must stand above 1.5 m.
  const float lowest = v.Mode == SpacingMode::Pathways && v.Upcast > 0.0f ? std::max(1.6f, basis.MinMountingHeight)
                                                                           : basis.MinMountingHeight;
  // Arrangement, category, user LTPs, spacing and height all chart the height, ±2 m in steps of
  // 0.1.
  return around(ExplorerControl::Height, v.Height, 2.0f, lowest, kMaxHeight, 0.1f);
}

bool UseExplorerDesign(AppState& state, const ExplorerValues& v) {
  const int16_t mode = v.Mode == SpacingMode::Pathways ? kCalcModePathways : kCalcModeLocalRoads;
  state.CalcMode = mode;
  DesignSetup& setup = state.Setup;
  ApplyExplorerValues(v, setup, state.UserLtpValues, state.Luminaire);
  // Step 1 with From equal to To gives a table of this single height and width.
  setup.HeightStep = setup.WidthStep = 1.0f;
  state.FluxDeratingFactor = FluxDeratingFactor(v.CategoryIndex, state.Luminaire.LightSource);
  state.EpvSwitch = EpvSwitchFor(v.CategoryIndex);
  // The user LTP file is written or deleted so that its existence matches the switch.
  if (setup.UserLtpsOn) {
    WriteUserLtps(state.Files.UserLtpsFile, state.UserLtpValues);
  } else {
    DeleteUserLtps(state.Files.UserLtpsFile);
  }
  WriteSettingsRecord(state.Files.UserSettingsFile, SetupRecordNumber(mode), SetupRecordText(mode, setup, state.Luminaire));
  // A reference into the state: assigning it below replaces the kept set-up there.
  std::optional<TableSetup>& kept = KeptTableSetup(state, mode);
  // The chosen designs are moved out before `kept` is overwritten, since the assignment would
  // discard them with the old TableSetup.
  std::vector<ChosenDesign> designs = kept ? std::move(kept->Designs) : std::vector<ChosenDesign>{};
  kept = TableSetup{setup, setup.UserLtpsOn ? std::optional<UserLtps>(state.UserLtpValues) : std::nullopt, {}};
  const ChosenDesign chosen{v.Height, v.Width, v.Spacing};
  // Exact equality of height, width and spacing. The result is true when the design is already in
  // the list or was added, and false only when the list is full.
  bool added = std::find(designs.begin(), designs.end(), chosen) != designs.end();
  if (!added && designs.size() < kMaxChosenDesigns) {
    designs.push_back(chosen);
    added = true;
  }
  kept->Designs = std::move(designs);
  return added;
}

CellEnergy ExplorerEnergy(const ExplorerValues& v, const ExplorerBasis& basis, float spacing, float eav) {
  // The spacing is passed separately: Point uses the chosen one and Series uses the maximum found.
  return CellEnergyOf(basis.Luminaire.SystemPower, basis.Profile, LuminairesPerSpan(v.Mode, v.Arrangement), v.Height,
                      v.Width, spacing, eav);
}

std::string ExplorerEnergyText(const CellEnergy& e) {
  // The energy table's texts, so the figures read as it prints them.
  const std::vector<std::string> texts = EnergyCellTexts(e);
  std::string text = "Luminaires per km: " + texts[6];
  // Without a known power, only the luminaires per km are given.
  if (!e.PowerKnown) return text + "; energy: " + kPowerUnknownReason + ", so D_P, D_E and kWh/km/yr are not given";
  return text + "; D_P " + texts[8] + " W/(lx·m²), D_E " + texts[9] + " Wh/m²/yr, " + texts[10] + " kWh/km/yr";
}

ExplorerEngine::ExplorerEngine(const ITable& itable, ExplorerBasis basis)
    : itable_(std::make_unique<ITable>(itable)), basis_(std::move(basis)) {
  // Prepared once here, so every Point and Series reuses it without preparing again.
  table_ = PrepareIntensities(*itable_);
}

ExplorerPoint ExplorerEngine::Point(const ExplorerValues& v) const {
  const SpacingConditions c = ExplorerConditions(v, basis_);
  ExplorerPoint p;
  p.Check = CheckDesign(table_, c, v.Height, v.Width, v.Spacing);
  // A skipped design gets no maximum, energy or heat map, only the reason as the heat map's error.
  if (!p.Check.Skipped.empty()) {
    p.HeatMap.Error = "Not calculated: " + p.Check.Skipped + ".";
    return p;
  }
  // keepGrids is false because the check already holds the grids of the chosen spacing.
  const SpacingSearch found = SearchMaximumSpacing(table_, c, v.Height, v.Width, false);
  p.Maximum = found.Spacing;
  p.AtMaximum = found.Best;
  // Energy at the chosen spacing, with that check's Eav.
  p.Energy = ExplorerEnergy(v, basis_, v.Spacing, p.Check.Ltps.Eav);
  const CompliantGrid grid{v.Mode,           "",         v.Height, v.Width, v.Spacing, p.Check.Horizontal,
                           p.Check.Vertical, p.Check.Places, c.Criteria.Limits, c.EpvAssessed};
  p.HeatMap = MakeGridPicture(grid);
  return p;
}

ExplorerSeries ExplorerEngine::Series(const ExplorerValues& values, ExplorerControl varied,
                                      const std::vector<float>& steps) const {
  ExplorerSeries series;
  series.Varied = varied;
  // Each step is an independent job on WorkerThreadCount threads. The lambda captures by
  // reference, which holds because every job is taken before Series returns.
  OrderedJobs<ExplorerSeriesPoint> jobs(static_cast<int>(steps.size()), WorkerThreadCount(), [&](int i) {
    ExplorerSeriesPoint point;
    point.Value = steps[static_cast<size_t>(i)];
    const ExplorerValues v = WithValue(values, varied, point.Value);
    const SpacingConditions c = ExplorerConditions(v, basis_);
    point.Skipped = SkippedReason(c, v.Height, v.Width);
    if (point.Skipped.empty()) {
      const SpacingSearch found = SearchMaximumSpacing(table_, c, v.Height, v.Width, false);
      point.Maximum = found.Spacing;
      point.Ltps = found.Best;
      // Energy only when there is a compliant spacing, at that maximum spacing.
      if (found.Spacing > 0.0f) point.Energy = ExplorerEnergy(v, basis_, found.Spacing, found.Best.Eav);
    }
    return point;
  });
  // Take(i) in index order keeps the points in step order, whatever order the jobs finish in.
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) series.Points.push_back(jobs.Take(i));
  return series;
}

ExplorerSeries ExplorerEngine::Chart(const ExplorerValues& values, ExplorerControl lastMoved) const {
  const ExplorerRange range = ChartRange(values, basis_, lastMoved);
  return Series(values, range.Varied, ExplorerSteps(range.Varied, range.From, range.To, range.Step));
}

// ------------------------------------------------------------ the runner

ExplorerRunner::ExplorerRunner(Work work, Answers answers)
    : work_(std::move(work)), answers_(std::move(answers)), thread_([this] { Run(); }) {}

ExplorerRunner::~ExplorerRunner() {
  {
    // Stop is set and any waiting request dropped under the lock. A request already running
    // finishes first, since Run checks for stop only between requests, and join waits for it.
    std::lock_guard lock(mutex_);
    stop_ = true;
    waiting_.reset();
  }
  changed_.notify_all();
  thread_.join();
}

uint64_t ExplorerRunner::Submit(ExplorerRequest request) {
  uint64_t number;
  {
    std::lock_guard lock(mutex_);
    // Replaces any request not yet started, so only the newest waits. If A (1) and B (2) are
    // submitted before the thread takes A, only B runs, as number 2.
    waiting_ = std::move(request);
    number = ++newest_;
  }
  changed_.notify_all();
  return number;
}

bool ExplorerRunner::Superseded(uint64_t number) const {
  std::lock_guard lock(mutex_);
  // True once any later Submit has happened, even if that request has not run yet.
  return newest_ != number;
}

void ExplorerRunner::WaitIdle() {
  std::unique_lock lock(mutex_);
  // Returns only when nothing is waiting and nothing is running.
  changed_.wait(lock, [&] { return !waiting_ && !running_; });
}

void ExplorerRunner::Run() {
  for (;;) {
    ExplorerRequest request;
    uint64_t number;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || waiting_.has_value(); });
      if (stop_) return;
      request = std::move(*waiting_);
      waiting_.reset();
      // waiting_ always holds the newest request, so newest_ is its number.
      number = newest_;
      running_ = true;
    }
    try {
      ExplorerPoint point = work_.Point(request);
      // The answer callbacks run on this thread. An answer is passed on only if no newer request
      // arrived meanwhile.
      if (!Superseded(number) && answers_.Point) answers_.Point(number, std::move(point));
      // The chart is worked out only when it was asked for and a chart worker exists, and it is
      // checked for being out of date both before and after the work.
      if (request.WithChart && work_.Chart && !Superseded(number)) {
        ExplorerSeries series = work_.Chart(request);
        if (!Superseded(number) && answers_.Chart) answers_.Chart(number, std::move(series));
      }
    } catch (const std::exception&) {
      // A request that could not be answered (out of memory) shows nothing;
      // the next change asks again.
    }
    {
      std::lock_guard lock(mutex_);
      // Clearing running_ and then notifying lets WaitIdle return when no request is waiting.
      running_ = false;
    }
    changed_.notify_all();
  }
}

}  // namespace wayglow
