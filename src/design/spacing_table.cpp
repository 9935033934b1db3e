#include "design/spacing_table.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>
#include <memory>
#include <optional>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/sha256.h"
#include "app/multi_file_mode.h"
#include "base/host.h"
#include "base/text_util.h"
#include "base/validation.h"
#include "design/design_check.h"
#include "design/ordered_jobs.h"
#include "design/spacing_report.h"
#include "photometry/itable_reader.h"
#include "reports/report_file.h"
#include "tools/intensity_report.h"
#include "tools/tool_report.h"

namespace wayglow {
namespace {

// Progress of width w of height h: 100 * ((k - 1) / n + p / (nh * nw * n)),
// to the nearest whole number (halves to even), within 0..100.
int ProgressPercent(int k, int n, int16_t nh, int16_t nw, int h, int w) {
  const float p = static_cast<float>((h - 1) * nw + w);
  const float files = static_cast<float>(n);
  const float value = 100.0f * (static_cast<float>(k - 1) / files +
                                p / (static_cast<float>(nh) * static_cast<float>(nw) * files));
  const float rounded = std::nearbyint(value);
  return static_cast<int>(std::min(100.0f, std::max(0.0f, rounded)));
}

int16_t StepCount(float from, float to, float step) {
  return static_cast<int16_t>(static_cast<int>((to - from) / step) + 1);
}

// Everything one file's calculation needs and produces, both modes.
struct FileRun {
  AppState& State;
  Host& Host_;
  SpacingMode Mode;
  const CompliantGridSink& GridSink;
  const SpacingSummarySink& SummarySink;
  int FileNumber = 1, FileCount = 1;
  std::string Label17, Label18;
  const std::vector<std::string>* Notes = nullptr;  // under the file name in the heading
  FileSpacingResult* Found = nullptr;                // what the file's table found
  const std::optional<ItableOrigin>* Origin = nullptr;  // a batch's converted file: where it came from

  void Labels(const std::string& l17, const std::string& l18) {
    Label17 = l17;
    Label18 = l18;
    Host_.ProgressLabels(Label17, Label18);
  }
};

// Copies the lines of a working file into the report, each after `indent`
// blanks; stops quietly at a read failure. A page break stays a line of its
// own, so that the appendix starts on a new page.
void CopyWorkingFile(ReportFile& report, const std::string& path, int indent) {
  const auto lines = ReadTextLines(path);
  if (!lines) return;
  const std::string lead(static_cast<size_t>(indent), ' ');
  for (const auto& line : *lines) report.Line(line == kFormFeedLine ? line : lead + line);
}

struct Results {
  std::vector<float> Heights, Widths;
  std::vector<std::vector<float>> Spacing;
  std::vector<std::vector<float>> Eav;  // at each spacing; 0 where none complies
};

// Opens the optional working files.
struct WorkingFiles {
  std::optional<ReportFile> Ltps, Grid;
};

WorkingFiles OpenWorkingFiles(const AppState& state, SpacingMode mode) {
  WorkingFiles files;
  if (state.Setup.ListLtps == "Y") {
    files.Ltps = OpenReport(state.Files.LtpsIntermediateFile);
    if (files.Ltps) {
      for (const auto& line : LtpListHeading(mode)) files.Ltps->Line(line);
    }
  }
  if (state.Setup.ShowGridValues == "Y") files.Grid = OpenReport(state.Files.GridValuesFile);
  return files;
}

// What the summary sink receives, taken before the working files go.
SpacingRunSummary Summarise(const AppState& state, SpacingMode mode, const SpacingHeading& heading,
                            const Results& results, bool ltpsListed, const std::optional<ItableOrigin>* batchOrigin) {
  SpacingRunSummary summary{mode, heading, state.ItableHeaderLine, state.CurrentItable, state.Luminaire,
                            state.FluxDeratingFactor, results.Heights, results.Widths, results.Spacing, {}, "", std::nullopt,
                            results.Eav, state.Setup.Arrangement};
  if (ltpsListed) summary.LtpLines = ReadTextLines(state.Files.LtpsIntermediateFile).value_or(std::vector<std::string>{});
  const std::string& source = state.MultiFileMode ? heading.ItablePath : AssessedItablePath(state);
  if (const std::optional<std::string> bytes = ReadWholeFile(source)) summary.SourceSha256 = Sha256Hex(*bytes);
  if (!state.MultiFileMode) {
    summary.Origin = state.ItableConvertedFrom;
  } else if (batchOrigin) {
    summary.Origin = *batchOrigin;
  }
  return summary;
}

// Writes the table, closing notes, footer and appendices, then closes the
// report and hands it over. False when the report could not be written.
bool FinishReport(FileRun& run, ReportFile& report, WorkingFiles& working, const SpacingHeading& heading,
                  const Results& results) {
  AppState& state = run.State;
  Host& host = run.Host_;
  const SpacingMode mode = run.Mode;
  if (run.Found) {
    run.Found->Heights = results.Heights;
    run.Found->Widths = results.Widths;
    run.Found->Spacing = results.Spacing;
    run.Found->Eav = results.Eav;
  }
  const bool listLtps = state.Setup.ListLtps == "Y";
  const bool showGrid = state.Setup.ShowGridValues == "Y";
  if (working.Ltps) working.Ltps->Close();
  if (working.Grid) working.Grid->Close();
  WriteSpacingBlocks(report, mode, results.Heights, results.Widths, results.Spacing);
  SubTitle(report, state.StandardName, listLtps, showGrid, state.Setup.UserLtpsOn);
  WriteRunFooter(report, state);
  if (state.CurrentItable.AdjustedAtG0) report.Line(state.AdjustedAtG0Note);
  // Only what this run wrote is copied back: a working file that could not be
  // opened must not bring an earlier run's figures into the report.
  if (listLtps && working.Ltps) {
    CopyWorkingFile(report, state.Files.LtpsIntermediateFile, mode == SpacingMode::LocalRoads ? 3 : 4);
    WriteRunFooter(report, state);
  }
  if (showGrid && working.Grid) CopyWorkingFile(report, state.Files.GridValuesFile, 0);
  if (run.SummarySink) run.SummarySink(Summarise(state, mode, heading, results, listLtps && working.Ltps, run.Origin));
  if (listLtps) DeleteFiles(state.Files.LtpsIntermediateFile);
  return HandOverReport(state, host, report, 31);
}

// The values a stepped range of the set-up takes, as the loops step them.
std::vector<float> SteppedValues(float from, float to, float step) {
  std::vector<float> values;
  for (float v = from; v <= to; v = v + step) values.push_back(v);
  return values;
}

// What both tables work out for an I-table before their loops; the working
// files are opened and the report heading written on the way.
struct FileSetUp {
  SpacingHeading Heading;
  TestedCriteria Criteria;
  WorkingFiles Working;
  int16_t Nh = 0, Nw = 0;  // step counts, for the progress value only
};

FileSetUp BeginFile(FileRun& run, const std::string& path, ReportFile& report, bool epvAssessed) {
  AppState& state = run.State;
  const DesignSetup& setup = state.Setup;
  FileSetUp f;
  const Criteria limits = EffectiveCriteria(setup.CategoryIndex, setup.UserLtpsOn, state.UserLtpValues);
  f.Criteria = MakeTestedCriteria(limits);

  run.Labels("Beginning...", "");
  run.Host_.DoEvents();
  f.Working = OpenWorkingFiles(state, run.Mode);
  if (run.Mode == SpacingMode::LocalRoads) run.Labels("Calculating UWLR...", run.Label18);
  f.Heading = {path, run.Notes ? *run.Notes : std::vector<std::string>{},
               IntensitySummary(state, run.Host_, kUwlrOnly, nullptr).Uwlr, limits, epvAssessed};
  if (run.Found) run.Found->Uwlr = f.Heading.Uwlr;
  WriteSpacingHeading(report, state, run.Mode, f.Heading);

  f.Nh = StepCount(setup.HeightFrom, setup.HeightTo, setup.HeightStep);
  f.Nw = StepCount(setup.WidthFrom, setup.WidthTo, setup.WidthStep);
  return f;
}

// What the search of every height and width reads: a copy of the I-table
// and the conditions of the set-up, so that the worker threads share nothing
// the calling thread changes while they run.
struct SearchContext {
  ITable Itable;
  PreparedIntensities Table;
  SpacingConditions Conditions;
  bool KeepGrids = false;

  SearchContext(const AppState& state, SpacingMode mode, const FileSetUp& f, bool keepGrids)
      : Itable(state.CurrentItable) {
    Table = PrepareIntensities(Itable);
    Conditions = MakeSpacingConditions(mode, state.Setup, state.Luminaire, state.FluxDeratingFactor,
                                       f.Criteria.Limits, state.EpvSwitch == "Y", state.EpvPlaneHeight);
    KeepGrids = keepGrids;
  }
  SearchContext(const SearchContext&) = delete;
  SearchContext& operator=(const SearchContext&) = delete;

  SpacingSearch Search(float h, float w) const { return SearchMaximumSpacing(Table, Conditions, h, w, KeepGrids); }
};

}  // namespace

std::vector<float> SetupHeights(const DesignSetup& setup) {
  return SteppedValues(setup.HeightFrom, setup.HeightTo, setup.HeightStep);
}

std::vector<float> SetupWidths(const DesignSetup& setup) {
  // The last width is reached despite the steps' rounding.
  return SteppedValues(setup.WidthFrom, setup.WidthTo + 0.001f, setup.WidthStep);
}

namespace {

// The local road calculation of one I-table already loaded. The searches run
// on worker threads; this thread takes their results in the table's order
// and shows and writes everything as it goes.
bool LocalForFile(FileRun& run, const std::string& path, ReportFile& report) {
  AppState& state = run.State;
  Host& host = run.Host_;
  const DesignSetup& setup = state.Setup;
  FileSetUp f = BeginFile(run, path, report, false);
  const SearchContext context(state, SpacingMode::LocalRoads, f, f.Working.Grid || run.GridSink);
  const std::vector<float> heights = SetupHeights(setup);
  const std::vector<float> widths = SetupWidths(setup);
  const int nw = static_cast<int>(widths.size());
  OrderedJobs<SpacingSearch> searches(static_cast<int>(heights.size()) * nw, WorkerThreadCount(), [&](int i) {
    return context.Search(heights[static_cast<size_t>(i / nw)], widths[static_cast<size_t>(i % nw)]);
  });
  Results results;
  int next = 0;
  for (int hi = 1; hi <= static_cast<int>(heights.size()); ++hi) {
    const float h = heights[static_cast<size_t>(hi - 1)];
    results.Heights.push_back(h);
    results.Spacing.emplace_back();
    results.Eav.emplace_back();
    run.Labels("Height = " + FormatRight("##.0", h) + "m....", run.Label18);
    for (int wi = 1; wi <= nw; ++wi) {
      const float w = widths[static_cast<size_t>(wi - 1)];
      if (hi == 1) results.Widths.push_back(w);
      host.ProgressValue(ProgressPercent(run.FileNumber, run.FileCount, f.Nh, f.Nw, hi, wi));
      run.Labels(run.Label17, "Road reserve =" + FormatRight("###.0", w) + "m....");
      host.DoEvents();
      const float o = ResolveOffset(setup.Offset, w);
      if (setup.Arrangement == 2 && w - o <= o) {
        host.Beep();
        const double half = static_cast<double>(w) / 2.0;
        host.ShowMessage(MsgIcon::Warning, ValidationTitle(state.ProductTitle),
                         "The luminaire Offset distance (" + ShortNumber(o) +
                             "m) has exceeded half the Road Reserve width (" + TrimLeft(NumberText(half)) +
                             "m) - this will simulate a 'Central' arrangement with the luminaires " +
                             TrimLeft(NumberText(static_cast<double>(o) - half)) +
                             "m either side of the centre line.");
      }
      const SpacingSearch found = searches.Take(next++);
      const float spacing = found.Spacing;
      results.Spacing.back().push_back(spacing);
      results.Eav.back().push_back(spacing > 0 ? found.Best.Eav : 0.0f);
      if (f.Working.Ltps) {
        f.Working.Ltps->Line(spacing > 0 ? LtpLine(SpacingMode::LocalRoads, h, w, spacing, found.Best, false)
                                       : NoCompliantLtpLine(SpacingMode::LocalRoads, h, w));
      }
      if (f.Working.Grid && spacing > 0) WriteLocalGridPage(*f.Working.Grid, state, h, w, spacing, found.KeptH);
      if (run.GridSink && spacing > 0) {
        run.GridSink({SpacingMode::LocalRoads, path, h, w, spacing, found.KeptH, std::nullopt, found.KeptPlaces,
                      context.Conditions.Criteria.Limits, false});
      }
    }
    if (f.Working.Ltps) f.Working.Ltps->Line("");
  }
  return FinishReport(run, report, f.Working, f.Heading, results);
}

// The pathway calculation of one I-table already loaded, in the same way.
bool PathForFile(FileRun& run, const std::string& path, ReportFile& report) {
  AppState& state = run.State;
  Host& host = run.Host_;
  const DesignSetup& setup = state.Setup;
  const bool evCalculated = state.EpvSwitch == "Y";
  const bool epvAssessed = evCalculated && setup.CategoryIndex != 4 && setup.CategoryIndex != 5;
  const float offset = setup.Offset;
  FileSetUp f = BeginFile(run, path, report, epvAssessed);
  const SearchContext context(state, SpacingMode::Pathways, f, f.Working.Grid || run.GridSink);
  const std::vector<float> heights = SetupHeights(setup);
  const std::vector<float> widths = SetupWidths(setup);
  // Heights of 1.5 m and widths on which the luminaires overlap are skipped.
  const auto overlap = [&](float w) { return setup.Arrangement == 2 && !(w - offset > offset); };
  std::vector<std::pair<float, float>> searched;
  for (const float h : heights) {
    if (h == 1.5f) continue;
    for (const float w : widths) {
      if (!overlap(w)) searched.emplace_back(h, w);
    }
  }
  OrderedJobs<SpacingSearch> searches(static_cast<int>(searched.size()), WorkerThreadCount(), [&](int i) {
    return context.Search(searched[static_cast<size_t>(i)].first, searched[static_cast<size_t>(i)].second);
  });
  Results results;
  int next = 0;
  for (int hi = 1; hi <= static_cast<int>(heights.size()); ++hi) {
    const float h = heights[static_cast<size_t>(hi - 1)];
    results.Heights.push_back(h);
    results.Spacing.emplace_back();
    results.Eav.emplace_back();
    run.Labels("Height = " + FormatRight("##.0", h) + "m....", run.Label18);
    if (h == 1.5f) {
      ShowValidationMessage(Validation(state), host, 19);
      continue;
    }
    for (int wi = 1; wi <= static_cast<int>(widths.size()); ++wi) {
      const float w = widths[static_cast<size_t>(wi - 1)];
      results.Spacing.back().push_back(0.0f);
      results.Eav.back().push_back(0.0f);
      host.ProgressValue(ProgressPercent(run.FileNumber, run.FileCount, f.Nh, f.Nw, hi, wi));
      run.Labels(run.Label17, "Path Width =" + FormatRight("###.0", w) + "m");
      host.DoEvents();
      if (overlap(w)) {
        host.Beep();
        host.ShowMessage(MsgIcon::Warning, ValidationTitle(state.ProductTitle),
                         "Due to Offset distance (" + ShortNumber(offset) + "m) and Path width (" + ShortNumber(w) +
                             ") luminaires overlap across path - calculation will be skipped");
        continue;
      }
      const SpacingSearch found = searches.Take(next++);
      const float spacing = found.Spacing;
      if (spacing <= 0.0f) {
        if (f.Working.Ltps) f.Working.Ltps->Line(NoCompliantLtpLine(SpacingMode::Pathways, h, w));
        continue;
      }
      results.Spacing.back().back() = spacing;
      results.Eav.back().back() = found.Best.Eav;
      if (f.Working.Ltps) {
        f.Working.Ltps->Line(LtpLine(SpacingMode::Pathways, h, w, spacing, found.Best, evCalculated));
      }
      if (f.Working.Grid) {
        WritePathGridPage(*f.Working.Grid, state, h, w, spacing, found.KeptH, evCalculated ? &found.KeptV : nullptr);
      }
      if (run.GridSink) {
        CompliantGrid page{SpacingMode::Pathways, path, h, w, spacing, found.KeptH, std::nullopt, found.KeptPlaces};
        if (evCalculated) page.Vertical = found.KeptV;
        page.Limits = context.Conditions.Criteria.Limits;
        page.EpvAssessed = epvAssessed;
        run.GridSink(page);
      }
    }
    results.Widths = widths;  // the widths of the last height calculated
    if (f.Working.Ltps) f.Working.Ltps->Line("");
  }
  return FinishReport(run, report, f.Working, f.Heading, results);
}

SpacingRunStatus RunTable(AppState& state, Host& host, SpacingMode mode, const CompliantGridSink& gridSink,
                          const SpacingSummarySink& summarySink) {
  const bool local = mode == SpacingMode::LocalRoads;
  const SpacingRunOutcome outcome =
      RunOverItables(state, host, local, [&](AppState& st, Host& h, const ItableInHand& itable, FileSpacingResult& found) {
        std::optional<ReportFile> report = OpenReport(st.Files.LastSpacingTableFile);
        if (!report) {
          ShowReportWriteFailure(st, h, st.Files.LastSpacingTableFile);
          return false;
        }
        FileRun run{st, h, mode, gridSink, summarySink, itable.Number, itable.Count, "", "", &itable.Notes, &found, &itable.Origin};
        return local ? LocalForFile(run, itable.Path, *report) : PathForFile(run, itable.Path, *report);
      });
  if (outcome.ProgramMustEnd) return SpacingRunStatus::ProgramMustEnd;
  if (outcome.ReportFailed) return SpacingRunStatus::ReportFailed;
  return outcome.Reported > 0 ? SpacingRunStatus::Shown : SpacingRunStatus::NothingRead;
}

}  // namespace

SpacingRunStatus TableLocal(AppState& state, Host& host, const CompliantGridSink& gridSink,
                            const SpacingSummarySink& summarySink) {
  return RunTable(state, host, SpacingMode::LocalRoads, gridSink, summarySink);
}

SpacingRunStatus TablePath(AppState& state, Host& host, const CompliantGridSink& gridSink,
                           const SpacingSummarySink& summarySink) {
  return RunTable(state, host, SpacingMode::Pathways, gridSink, summarySink);
}

}  // namespace wayglow
