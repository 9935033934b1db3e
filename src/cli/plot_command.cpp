/*
 * Turns parsed command-line options into files: the design report PDF of a spacing run, and the
 * polar, plan and grid pictures drawn from the I-table in the AppState. Both writers check their
 * option texts with PlotNumber and exit with 0 written, 1 failed or 2 refused. A GUI application
 * is made lazily before any drawing. Without WAYGLOW_HAVE_RENDER both writers only print that the
 * pictures are missing and return 1.
 */
#include "cli/plot_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

#include "app/app_state.h"
#include "base/file_util.h"
#include "app/runtime_folder.h"
#include "cli/cli_options.h"
#include "design/photometric.h"
#include "base/text_util.h"
#include "design/design_setup.h"
#include "pictures/grid_picture.h"
#include "pictures/luminaire_pictures.h"
#include "pictures/picture_text.h"
#include "pictures/plan_view.h"
#include "pictures/polar_curves.h"

#ifdef WAYGLOW_HAVE_RENDER
#include <QGuiApplication>
#include <cstdlib>

#include "render/design_report_pdf.h"
#include "render/picture_output.h"
#endif

namespace wayglow {

namespace {

// Exit statuses: 2 means a bad option value or nothing to draw, and 1 means the writing itself
// failed.
constexpr int kPlotWritten = 0;
constexpr int kPlotFailed = 1;
constexpr int kPlotRefused = 2;

int Refuse(std::ostream& err, const std::string& reason) {
  err << "quillon-cli: " << reason << '\n';
  return kPlotRefused;
}

#ifdef WAYGLOW_HAVE_RENDER
// Fonts and images need a GUI application; the offscreen platform needs no display.
void EnsureGuiApplication(const AppState& state) {
  // Only one application is made per process. setenv with overwrite 0 keeps a platform that the
  // environment already chose.
  if (QGuiApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The run's private folder, removed when it ends, is Qt's runtime folder
  // when the session has none.
  std::string runtime = state.AppFolder;
  while (runtime.size() > 1 && runtime.back() == kPathSeparator) runtime.pop_back();
  // Trailing separators are removed, but a path of one character is left as it is.
  UseRuntimeFolderIfNone(runtime);
  // These are static because the application keeps using argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "quillon-cli";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives to the end of the process
  // This is called after the application is made, because making it can change the process locale.
  KeepNumbersInTheCLocale();
}
#endif

}  // namespace

std::optional<float> PlotNumber(const std::string& text) {
  float value = 0;
  const char* last = text.data() + text.size();
  // In fixed format there is no exponent, no leading '+' and no blanks. Out-of-range text gives an
  // error code. "inf" and "nan" parse, so callers check finiteness themselves.
  const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  // The whole text must be used: "7.5" gives 7.5, but "7.5m" and "1e3" stop early and give
  // nullopt.
  if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
  return value;
}

bool ParseGridPicks(const std::string& text, std::vector<GridPick>& picks, std::string& error) {
  picks.clear();
  size_t at = 0;
  // Using <= means an empty text or a trailing comma yields an empty pair, which is refused. For
  // "6.5:12,7.5:8" (12 chars) the pairs are "6.5:12" then "7.5:8", and then at becomes 13 and the
  // loop ends.
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string pair = text.substr(at, comma - at);
    const size_t colon = pair.find(':');
    const std::optional<float> h = colon == std::string::npos ? std::nullopt : PlotNumber(pair.substr(0, colon));
    // The width is everything after the first colon, so "6:12:3" fails because "12:3" is not a
    // number.
    const std::optional<float> w = colon == std::string::npos ? std::nullopt : PlotNumber(pair.substr(colon + 1));
    if (!h || !w || !std::isfinite(*h) || !std::isfinite(*w)) {
      error = "--report-grids must be HEIGHT:WIDTH pairs in metres, such as 6.5:12,7.5:8";
      // On failure, picks keeps the pairs that came before the bad one.
      return false;
    }
    picks.push_back({*h, *w});
    at = comma + 1;
  }
  return true;
}

int WriteDesignReport(const CliOptions& o, const AppState& state, const std::vector<SpacingRunSummary>& summaries,
                      const std::vector<CompliantGrid>& grids, std::ostream& err) {
#ifndef WAYGLOW_HAVE_RENDER
  (void)o, (void)state, (void)summaries, (void)grids;
  err << "quillon-cli: this quillon-cli was built without the pictures (Qt 6 Gui and Svg)\n";
  return kPlotFailed;
#else
  // Without --report-grids, picks stays nullopt and MakeDesignReport chooses the heat maps itself.
  // The caller must have set --report-pdf, which is dereferenced below.
  std::optional<std::vector<GridPick>> picks;
  std::string error;
  if (o.ReportGrids && !ParseGridPicks(*o.ReportGrids, picks.emplace(), error)) {
    err << "quillon-cli: " << error << '\n';
    return kPlotFailed;
  }
  EnsureGuiApplication(state);
  error = WriteDesignReportPdf(*o.ReportPdf, MakeDesignReport(state, summaries, grids, picks, state.LastBatchResults));
  if (error.empty()) return kPlotWritten;
  err << "quillon-cli: " << error << '\n';
  return kPlotFailed;
#endif
}

int WritePlot(const CliOptions& o, const AppState& state, const std::vector<CompliantGrid>& grids,
              std::ostream& err) {
#ifndef WAYGLOW_HAVE_RENDER
  (void)o, (void)state, (void)grids;
  err << "quillon-cli: this quillon-cli was built without the pictures (Qt 6 Gui and Svg)\n";
  return kPlotFailed;
#else
  EnsureGuiApplication(state);
  // The pictures name the luminaire; the I-table's file goes under the title.
  const std::string name = LuminaireName(state.Luminaire.Description, state.ItablePath);
  const float scale = LumenScale(state.Luminaire, state.FluxDeratingFactor);
  const std::string basis = FluxBasis(state.Luminaire, state.FluxDeratingFactor);
  // The caller must have set -o. Plan and grid also dereference --height, and grid dereferences
  // --width.
  const std::string& path = *o.Output;
  double dpi = kDefaultPngDpi;
  if (o.Dpi) {
    const std::optional<float> asked = PlotNumber(*o.Dpi);
    // "150.0" passes as 150, while "150.5" and out-of-bounds values are refused.
    if (!asked || *asked != std::floor(*asked) || *asked < kMinPngDpi || *asked > kMaxPngDpi) {
      return Refuse(err, "--dpi must be a whole number of dots per inch from " + std::to_string(kMinPngDpi) + " to " +
                             std::to_string(kMaxPngDpi));
    }
    dpi = *asked;
  }
  PaintStyle style;
  style.Subtitle = QString::fromStdString(NameOf(state.ItablePath));
  RenderResult result;
  if (o.PlotKind == "polar") {
    std::array<float, 2> planes = kFrontBackPlanes;
    std::string error;
    if (o.Planes && !ParsePlanePair(*o.Planes, planes, error)) return Refuse(err, error);
    style.Title = QString::fromStdString(PolarTitle(name));
    // The lumen scale is passed only with --candela, and only then is the basis labelled in cd.
    PolarCurves curves = MakePolarCurves(state.CurrentItable, planes[0], planes[1],
                                         o.Candela ? std::optional<float>(scale) : std::nullopt);
    if (o.Candela) curves.Basis = "cd for " + basis;
    result = SavePolar(path, curves, style, dpi);
  } else {
    const std::optional<float> h = PlotNumber(*o.Height);
    if (!h) return Refuse(err, "--height must be a number of metres, such as 7.5");
    if (o.PlotKind == "plan") {
      if (o.Rotate) {
        const std::optional<float> turn = PlotNumber(*o.Rotate);
        // Only exact quarter turns are accepted, and "90.0" counts as 90.
        if (!turn || (*turn != 0 && *turn != 90 && *turn != 180 && *turn != 270)) {
          return Refuse(err, "--rotate must be 0, 90, 180 or 270");
        }
        style.Rotation = static_cast<int>(*turn);
      }
      style.Title = QString::fromStdString(PlanTitle(name));
      PlanView plan = MakePlanView(state.CurrentItable, scale, *h, state.Luminaire.UpcastAngle, state.MinMountingHeight);
      plan.Basis = PlanBasis(state.Luminaire, state.FluxDeratingFactor);
      // The plan gets edges only when --width is given.
      if (o.Width) {
        const std::optional<float> w = PlotNumber(*o.Width);
        // The negated form also refuses NaN, because every comparison with it is false.
        if (!w || !(*w > 0.0f && *w <= kMaxEdgeWidth)) {
          return Refuse(err, "--width must be a number of metres above 0 and up to 100, such as 12");
        }
        // The offset as the set-up reads it: * a quarter of the reserve, & half, or metres.
        const float offset = o.Offset ? (*o.Offset == "*"   ? kOffsetQuarterReserve
                                         : *o.Offset == "&" ? kOffsetHalfReserve
                                                            : static_cast<float>(LeadingNumber(*o.Offset)))
                                      : (o.Pathway ? 0.0f : kOffsetQuarterReserve);
        // With no --offset, a pathway uses 0 and any other road a quarter of the reserve.
        plan.Edges = MakePlanEdges(*w, offset, o.Pathway);
      }
      result = SavePlan(path, plan, style, dpi);
    } else {
      // No range check is made here: the height and width must match a grid that the spacing run
      // handed over, or FindCompliantGrid supplies the reason for refusing.
      const std::optional<float> w = PlotNumber(*o.Width);
      if (!w) return Refuse(err, "--width must be a number of metres, such as 12");
      std::string error;
      const CompliantGrid* grid = FindCompliantGrid(grids, *h, *w, error);
      if (!grid) return Refuse(err, error);
      const GridPicture picture = MakeGridPicture(*grid, o.Vertical);
      style.Title = QString::fromStdString(GridTitle(picture));
      result = SaveGrid(path, picture, style, dpi);
    }
  }
  if (result.ok()) return kPlotWritten;
  err << "quillon-cli: " << result.Message.toStdString() << '\n';
  // Nothing to draw counts as a refusal (2), and every other render failure counts as 1.
  return result.Status == RenderStatus::NothingToDraw ? kPlotRefused : kPlotFailed;
#endif
}

}  // namespace wayglow
