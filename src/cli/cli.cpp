#include "cli/cli.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>
#include <ostream>
#include <sstream>
#include <system_error>

#include "app/app_state.h"
#include "app/batch_ranking.h"
#include "app/design_job.h"
#include "base/file_util.h"
#include "base/text_codec.h"
#include "app/startup.h"
#include "base/text_util.h"
#include "app/multi_file_mode.h"
#include "base/validation.h"
#include "cli/cli_options.h"
#include "cli/console_host.h"
#include "cli/private_folder.h"
#include "cli/plot_command.h"
#include "design/categories.h"
#include "design/design_check.h"
#include "design/design_explorer.h"
#include "design/energy_report.h"
#include "design/ltp_table.h"
#include "design/setup_form.h"
#include "design/spacing_table.h"
#include "exchange/eulumdat_reader.h"
#include "exchange/itable_conversion.h"
#include "exchange/photometric_file.h"
#include "exchange/source_text.h"
#include "photometry/itable_listing.h"
#include "photometry/itable_reader.h"
#include "photometry/luminaire_form.h"
#include "reports/help_documents.h"
#include "tools/env_vertical.h"
#include "tools/intensity_report.h"
#include "tools/uwlr.h"

namespace wayglow {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitCheckFailed = 2;
constexpr int kExitItableUnreadable = 3;

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// "YYYY-MM-DD HH:MM:SS", a date of the calendar in the years 1 to 9999.
bool ParseRunDate(const std::string& text, RunDateTime& when) {
  int y, mo, d, h, mi, s;
  char tail;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return false;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  when = {y, mo, d, h, mi, s};
  return true;
}

// An absolute form of a path given on the command line.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// Luminaire options a command may go without.
struct OptionalLuminaireFields {
  bool LightSource, Ip;
};
// A plot's -o is the picture, energy's the energy report, a ranked batch's
// the ranking: their spacing reports are set aside.
bool SetsReportAside(const CliOptions& o) { return o.Command == "plot" || o.Command == "energy" || o.Rank; }

// A whole number of the command line ("4200", "7.5"); std::nullopt for anything else.
std::optional<float> OptionNumber(const std::string& text) {
  const std::string t = Trim(text);
  char* end = nullptr;
  const double value = std::strtod(t.c_str(), &end);
  if (t.empty() || end != t.c_str() + t.size() || !std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

class CliRun {
 public:
  CliRun(const CliOptions& options, std::ostream& out, std::ostream& err, const std::string& folder)
      : o_(options),
        out_(out),
        err_(err),
        // A plot's -o is the picture: the spacing report of plot grid is set aside.
        host_(err, SetsReportAside(o_) ? setAside_ : out, SetsReportAside(o_) ? "" : options.Output.value_or("")) {
    InitialiseState(state_, folder, folder);
    state_.CompanyName = o_.Company.value_or("");
  }

  // The job details given as options, over those the session holds.
  int ApplyDetails() {
    for (const auto& [key, text] : o_.Details) {
      for (const DetailField& field : DetailFields()) {
        if (key != field.Key) continue;
        if (text.find_first_of("\r\n") != std::string::npos || CharCount(text) > kMaxDetailChars) {
          return Fail(std::string(field.Option) + " must be one line of at most " + std::to_string(kMaxDetailChars) +
                      " characters");
        }
        state_.Details.*field.Member = text;
      }
    }
    return kExitOk;
  }

  int Run() {
    if (const int status = ApplyDetails(); status != kExitOk) return status;
    if (o_.RunDate) {
      RunDateTime when;
      if (!ParseRunDate(*o_.RunDate, when)) {
        return Fail("--run-date must be a date and time \"YYYY-MM-DD HH:MM:SS\" (years 1 to 9999)");
      }
      state_.FixedRunDate = when;
    }
    if (const std::string clash = OutputClash(); !clash.empty()) return Fail(clash);
    if (o_.ReportGrids) {
      std::vector<GridPick> picks;
      std::string error;
      if (!ParseGridPicks(*o_.ReportGrids, picks, error)) return Fail(error);
    }
    if (const int status = ReadProfile(); status != kExitOk) return status;
    const std::string& c = o_.Command;
    if (c == "check") {
      const std::optional<float> s = PlotNumber(*o_.Spacing);
      if (!PlotNumber(*o_.Height) || !PlotNumber(*o_.Width) || !s) {
        return Fail("--height, --width and --spacing must be numbers of metres, such as 7.5");
      }
      if (!(*s >= kMinChosenSpacing && *s <= kMaxChosenSpacing)) return Fail("--spacing must lie between 1 and 300 m");
    }
    if (c == "run") return RunJob();
    if (c == "ltp-table") return Finish(ShowLtpTable(state_, host_) ? kExitOk : kExitFailure);
    if (c == "batch") return Batch();
    if (c == "convert") return Convert();
    if (const int status = DescribeLuminaire(*o_.Itable); status != kExitOk) return status;
    if (c == "local" || c == "pathway") return SpacingTable(c == "local" ? kCalcModeLocalRoads : kCalcModePathways);
    if (c == "energy") return Energy();
    if (c == "listing") {
      const ListingResult r =
          WriteItableListing(state_, host_, o_.Angles ? ListingMode::WithAngles : ListingMode::AsInFile);
      return Finish(r == ListingResult::Ok                 ? kExitOk
                    : r == ListingResult::ItableUnreadable ? kExitItableUnreadable
                                                           : kExitFailure);
    }
    if (c == "intensity") return Finish(static_cast<int>(LuminaireIntensityReport(state_, host_)));
    if (c == "env-vertical") return Finish(static_cast<int>(EnvironmentalVerticalReport(state_, host_)));
    if (c == "uwlr") return Uwlr();
    if (c == "plot") return Plot();
    if (c == "check") return Check();
    if (c == "explore") return Explore();
    return Fail("unknown command " + c);
  }

 private:
  // Two outputs on one file, or an output on an input, whatever the spelling
  // or the links between them: the reason, or "".
  std::string OutputClash() const {
    std::vector<std::pair<std::string, std::string>> outputs;  // option, path
    for (const auto& [option, path] : {std::pair{"--save-job", &o_.SaveJob}, {"--report-pdf", &o_.ReportPdf},
                                       {"--csv", &o_.Csv}, {"-o", &o_.Output}}) {
      if (*path) outputs.emplace_back(option, **path);
    }
    // An earlier batch's results among a batch's files are left out with a message, never read.
    std::vector<std::string> inputs;
    for (const std::string& file : o_.Files) {
      if (o_.Command != "batch" || !IsMultiResultsName(NameOf(file))) inputs.push_back(file);
    }
    if (o_.Itable) inputs.push_back(*o_.Itable);
    if (!o_.JobFile.empty()) inputs.push_back(o_.JobFile);
    if (o_.Command == "batch" && !o_.Files.empty()) {
      // What the batch writes beside its files unless told otherwise.
      const std::string folder = FolderOf(AbsolutePath(o_.Files.front()));
      if (!o_.Output) outputs.emplace_back("the batch's results file", folder + kMultiResultsName);
      if (!o_.Csv) outputs.emplace_back("the batch's table of results", folder + kMultiResultsCsvName);
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
      for (const std::string& input : inputs) {
        if (SameFileByIdentity(outputs[i].second, input)) return outputs[i].first + " names the input file " + input;
      }
      for (size_t k = i + 1; k < outputs.size(); ++k) {
        if (SameFileByIdentity(outputs[i].second, outputs[k].second)) {
          return outputs[i].first + " and " + outputs[k].first + " name one file, " + outputs[k].second;
        }
      }
    }
    return {};
  }

  int Fail(const std::string& reason) {
    err_ << "quillon-cli: " << reason << '\n';
    return kExitFailure;
  }

  // --hours and --dim into the session's operating profile.
  int ReadProfile() {
    const ProfileReading read = ReadOperatingProfile(o_.Hours, o_.Dim, state_.Profile);
    switch (read.Field) {
      case ProfileField::None: return kExitOk;
      case ProfileField::Hours: return Fail("--hours: " + read.Reason);
      case ProfileField::Dimmed: return Fail("--dim: " + read.Reason);
      case ProfileField::Whole: return Fail("operating profile: " + read.Reason);
    }
    return kExitOk;
  }

  // Text lines as a report file holds them (Windows-1252, CR LF) to -o or
  // standard output.
  int WriteLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return WriteText(Utf8ToCp1252(text));
  }

  // A text as it stands to -o or standard output.
  int WriteText(const std::string& text) {
    if (o_.Output) {
      if (const WriteResult written = WriteOutputFile(*o_.Output, text); !written) {
        return Fail("cannot write " + *o_.Output + ": " + written.reason);
      }
      return kExitOk;
    }
    out_ << text;
    return FlushOutput() ? kExitOk : Fail(OutputFailure());
  }

  // energy: the spacing table's run, then the energy figures of each compliant
  // height and width in place of its report.
  int Energy() {
    const int16_t mode = o_.Pathway ? kCalcModePathways : kCalcModeLocalRoads;
    if (const int status = SpacingTable(mode); status != kExitOk) return status;
    std::vector<std::string> lines;
    for (const SpacingRunSummary& summary : summaries_) {
      const std::vector<std::string> part = EnergyReportLines(summary, state_.Profile);
      lines.insert(lines.end(), part.begin(), part.end());
    }
    return WriteLines(lines);
  }

  // The report's status, unless writing the output failed.
  int Finish(int status) {
    if (!host_.OutputError().empty()) return Fail(host_.OutputError());
    if (status == kExitOk && !host_.ReportWritten()) return Fail("no report was written");
    return status;
  }

  // The luminaire description dialog's checks on the options, then the
  // I-table prepared and loaded as its OK button does.
  int DescribeLuminaire(const std::string& itable) {
    state_.ItablePath = AbsolutePath(itable);
    if (!FileExists(state_.ItablePath)) {
      ShowValidationMessage(Validation(state_), host_, 1, itable);
      return kExitItableUnreadable;
    }
    LuminaireForm form(state_, host_);
    // Without header text (an empty or blank file) the description would fail
    // as blank first; a file that is no I-table gets the I-table's message.
    const bool noHeaderText = ItableHeaderText(ReadFirstLine(state_.ItablePath).value_or("")).empty();
    if (noHeaderText && !o_.Description && !form.LoadItableFile().Passed()) return kExitItableUnreadable;
    const bool listing = o_.Command == "listing";
    if (const int status = CheckLuminaire(form, {listing, listing}); status != kExitOk) return status;
    if (!form.LoadItableFile().Passed()) return kExitItableUnreadable;
    return kExitOk;
  }

  // Opens the luminaire description and runs its checks on the options; the
  // numbers default to 3800 lm, 0.7 and 5 degrees as in a fresh program.
  // `optional` names what the command may go without (a listing prints no
  // rating and depends on no light source; a batch may take each file's own
  // light source): left out, it passes the dialog's check and stays unset.
  int CheckLuminaire(LuminaireForm& form, OptionalLuminaireFields optional = {false, false}) {
    form.Open();
    const bool noSource = optional.LightSource && !o_.LightSource;
    const bool noIp = optional.Ip && !o_.Ip;
    LuminaireOptionTexts texts{o_.Flux.value_or("3800"),
                               o_.Mf.value_or("0.7"),
                               o_.Upcast.value_or("5"),
                               noSource ? std::optional<std::string>("Other") : o_.LightSource,
                               noIp ? std::optional<std::string>("6") : o_.Ip,
                               o_.Description,
                               o_.Lamp,
                               o_.StoresCode,
                               o_.Power};
    std::string error;
    if (!form.FillFromOptions(texts, error)) return Fail(error);
    if (!form.CheckFields().Passed()) return kExitCheckFailed;
    if (noSource) state_.Luminaire.LightSource = kLightSourceNone;
    if (noIp) state_.Luminaire.IpRating = 0;
    return kExitOk;
  }

  // The set-up form filled from the options and its checks; the set-up is
  // then stored in the session (with --design, the table's chosen designs).
  int PrepareSpacingTable(int16_t mode, const std::string& heights, const std::string& widths) {
    state_.CalcMode = mode;
    SetupForm form(mode);
    form.Open(state_);
    form.SetText(SetupField::JobName, o_.Job.value_or("-"));
    if (!form.AcceptListText(state_, host_, SetupField::Category, o_.Category.value_or("P4"))) {
      return kExitCheckFailed;
    }
    if (o_.UserLtps) {
      const std::vector<std::string> values = SplitFields(*o_.UserLtps);
      if (values.size() < 3 || values.size() > 4) return Fail("--user-ltps needs EAV,EPH,UP[,EPV]");
      form.SetChecked(SetupField::UserLtpsOn, true);
      form.SetText(SetupField::UserEav, values[0]);
      form.SetText(SetupField::UserEph, values[1]);
      form.SetText(SetupField::UserUp, values[2]);
      form.SetText(SetupField::UserEpv, values.size() == 4 ? values[3] : "");
    } else {
      form.SetChecked(SetupField::UserLtpsOn, false);
    }
    // The short names stand for the list's entries; anything else meets the
    // list's own check.
    const std::string arrangement = o_.Arrangement.value_or("single");
    const std::string upper = UpperCase(arrangement);
    const int position = upper == "SINGLE" ? 0 : upper == "STAGGERED" ? 1 : upper == "OPPOSITE" ? 2 : -1;
    const std::string entry = position < 0 ? arrangement : form.Entries(SetupField::Arrangement)[position];
    if (!form.AcceptListText(state_, host_, SetupField::Arrangement, entry)) return kExitCheckFailed;
    form.SetText(SetupField::Offset, o_.Offset.value_or(mode == kCalcModeLocalRoads ? "*" : "0"));
    const std::pair<std::string, std::array<SetupField, 3>> ranges[] = {
        {o_.Heights.value_or(heights), {SetupField::HeightFrom, SetupField::HeightTo, SetupField::HeightStep}},
        {o_.Widths.value_or(widths), {SetupField::WidthFrom, SetupField::WidthTo, SetupField::WidthStep}},
    };
    for (const auto& [text, fields] : ranges) {
      std::string from, to, step;
      if (!SplitRange(text, from, to, step)) return Fail("--heights and --widths must be FROM:TO:STEP");
      form.SetText(fields[0], from);
      form.SetText(fields[1], to);
      form.SetText(fields[2], step);
    }
    form.SetChecked(SetupField::ListLtps, o_.ListLtps);
    form.SetChecked(SetupField::ShowGridValues, o_.Grid);
    form.SetChecked(SetupField::IgnoreAdjacentSpan, o_.IgnoreAdjacentSpan);
    if (!form.CheckAndStore(state_, host_).ok()) return kExitCheckFailed;
    if (o_.ReportGrids) {
      if (const std::string refused = GridPicksRefused(); !refused.empty()) return Fail(refused);
    }
    return ChooseDesigns(mode);
  }

  // --design replaces the designs the table's set-up holds.
  int ChooseDesigns(int16_t mode) {
    if (!o_.Designs) return kExitOk;
    std::vector<ChosenDesign> designs;
    std::string error;
    if (!ParseChosenDesigns(*o_.Designs, designs, error)) return Fail("--design: " + error);
    if (std::optional<TableSetup>& kept = KeptTableSetup(state_, mode)) kept->Designs = designs;
    return kExitOk;
  }

  // The set-up form filled from the options, its checks, then the table;
  // `gridSink` receives its compliant grids.
  // `beforeRun` may stop the run once the set-up is checked and stored.
  int SpacingTable(int16_t mode, const CompliantGridSink& gridSink = {}, const std::string& heights = "6.5:7.5:1",
                   const std::string& widths = "8:28:2", const std::function<int()>& beforeRun = {}) {
    if (const int status = PrepareSpacingTable(mode, heights, widths); status != kExitOk) return status;
    if (beforeRun) {
      if (const int status = beforeRun(); status != kExitOk) return status;
    }
    if (o_.SaveJob) {
      if (const int status = SaveJob(*o_.SaveJob); status != kExitOk) return status;
    }
    return RunTable(mode, gridSink);
  }

  // --report-grids against the table the set-up makes: each pair one of its
  // cells, none twice (so no more pairs than cells). "" when they stand.
  std::string GridPicksRefused() const {
    std::vector<GridPick> picks;
    std::string error;
    if (!ParseGridPicks(*o_.ReportGrids, picks, error)) return error;
    const std::vector<float> heights = SetupHeights(state_.Setup), widths = SetupWidths(state_.Setup);
    if (picks.size() > heights.size() * widths.size()) {
      return "--report-grids gives " + std::to_string(picks.size()) + " pairs; the table has " +
             std::to_string(heights.size() * widths.size()) + " heights and widths";
    }
    auto among = [](const std::vector<float>& values, float v) {
      return std::any_of(values.begin(), values.end(), [&](float x) { return std::fabs(x - v) < 0.001f; });
    };
    auto listed = [](const std::vector<float>& values) {
      std::string list;
      for (const float v : values) list += (list.empty() ? "" : ", ") + ShownNumber(v);
      return list + " m";
    };
    for (size_t i = 0; i < picks.size(); ++i) {
      const GridPick& p = picks[i];
      const std::string pair = ShownNumber(p.Height) + ":" + ShownNumber(p.Width);
      if (!among(heights, p.Height) || !among(widths, p.Width)) {
        return "--report-grids " + pair + " is not calculated: the mounting heights of the table are " +
               listed(heights) + ", the widths " + listed(widths);
      }
      for (size_t k = 0; k < i; ++k) {
        if (std::fabs(picks[k].Height - p.Height) < 0.001f && std::fabs(picks[k].Width - p.Width) < 0.001f) {
          return "--report-grids names " + pair + " twice";
        }
      }
    }
    return {};
  }

  // Writes the session's design job; the report then names it.
  int SaveJob(const std::string& path) {
    state_.JobFilePath = AbsolutePath(path);
    state_.JobNote = o_.Note.value_or("");
    std::string error;
    const std::optional<DesignJob> job = CaptureDesignJob(state_, error);
    if (!job) return Fail(error);
    if (const WriteResult written = WriteDesignJob(state_.JobFilePath, *job); !written) {
      return Fail("cannot write " + state_.JobFilePath + ": " + written.reason);
    }
    return kExitOk;
  }

  // A design job's spacing table, from the job alone: its stored I-table,
  // luminaire and the table's set-up, through the set-up form's checks.
  int RunJob() {
    const std::string path = AbsolutePath(o_.JobFile);
    const JobReadResult read = ReadDesignJob(path);
    if (!read.Job) {
      err_ << "quillon-cli: " << read.Error << '\n';
      return kExitItableUnreadable;
    }
    const DesignJob& job = *read.Job;
    int16_t mode = 0;
    if (o_.Table) {
      mode = *o_.Table == "local" ? kCalcModeLocalRoads : kCalcModePathways;
      if (!(mode == kCalcModeLocalRoads ? job.Local : job.Pathway)) return Fail("the job holds no " + *o_.Table + " table");
    } else if (job.Local && job.Pathway) {
      return Fail("the job holds a local road and a pathway table: choose one with --table local|pathway");
    } else if (job.Local || job.Pathway) {
      mode = job.Local ? kCalcModeLocalRoads : kCalcModePathways;
    } else {
      return Fail("the job holds no spacing table set-up");
    }
    std::string error;
    if (!ApplyDesignJob(state_, host_, job, path, error)) {
      err_ << "quillon-cli: " << error << '\n';
      return kExitItableUnreadable;
    }
    if (o_.Company) state_.CompanyName = *o_.Company;
    if (const int status = ApplyDetails(); status != kExitOk) return status;
    state_.CalcMode = mode;
    SetupForm form(mode);
    form.Open(state_);
    if (!form.CheckAndStore(state_, host_).ok()) return kExitCheckFailed;
    if (const int status = ChooseDesigns(mode); status != kExitOk) return status;
    return RunTable(mode, {});
  }

  int RunTable(int16_t mode, const CompliantGridSink& gridSink) {
    // The design report takes every compliant grid and each I-table's summary.
    std::vector<CompliantGrid> grids;
    std::vector<SpacingRunSummary>& summaries = summaries_;
    CompliantGridSink grid = gridSink;
    const SpacingSummarySink summary = [&](const SpacingRunSummary& s) { summaries.push_back(s); };
    if (o_.ReportPdf) {
      grid = [&](const CompliantGrid& g) {
        if (gridSink) gridSink(g);
        grids.push_back(g);
      };
    }
    const SpacingRunStatus status = RunSpacingTable(state_, host_, [&](AppState& state, Host& host) {
      return mode == kCalcModeLocalRoads ? TableLocal(state, host, grid, summary)
                                         : TablePath(state, host, grid, summary);
    });
    switch (status) {
      case SpacingRunStatus::Shown:
        if (o_.ReportPdf && host_.OutputError().empty() &&
            WriteDesignReport(o_, state_, summaries, grids, err_) != kExitOk) {
          return kExitFailure;
        }
        return Finish(kExitOk);
      case SpacingRunStatus::ReportFailed: return Finish(kExitFailure);
      default: return kExitItableUnreadable;
    }
  }

  // Multi file mode over the files of one folder, as many as given. IES and
  // EULUMDAT files run with their own flux unless --flux fixes one for all,
  // and with the light source their lamp text names unless --light-source
  // fixes one for all (without it a file that names none is refused).
  int Batch() {
    if (o_.Files.empty()) return Fail("batch needs the I-table files");
    // The selection dialog's message speaks of the mouse: the command line has its own.
    if (o_.Files.size() < static_cast<size_t>(kMultiFileMinimum)) {
      err_ << "quillon-cli: batch needs at least " << kMultiFileMinimum
           << " files (for one I-table use local or pathway)\n";
      return kExitCheckFailed;
    }
    if (o_.LampSet) {
      std::string error;
      const std::optional<int> set = LampSetFromText(*o_.LampSet, error);
      if (!set) return Fail(error);
      state_.BatchLampSet = *set;
    }
    std::string folder;
    std::vector<std::string> names;
    for (const auto& file : o_.Files) {
      const std::string path = AbsolutePath(file);
      if (folder.empty()) folder = FolderOf(path);
      if (FolderOf(path) != folder) return Fail("the I-table files of a batch must lie in one folder");
      names.push_back(NameOf(path));
    }
    BeginMultiFileMode(state_);
    if (!AcceptMultiFileSelection(state_, host_, folder, names, INT16_MAX)) return kExitCheckFailed;
    LuminaireForm form(state_, host_);
    if (const int status = CheckLuminaire(form, {true, false}); status != kExitOk) return status;
    state_.MultiFileOwnFlux = !o_.Flux;
    state_.MultiFileOwnLightSource = !o_.LightSource;
    if (!CompleteMultiFileMode(state_)) return Fail("cannot write the multi file mode settings");
    // With -o the results go there alone (through the working folder and the
    // report's output), with --csv their table: the folder of the files is
    // then only read.
    if (o_.Output) state_.MultiResultsAt = JoinPath(state_.WorkFolder, kMultiResultsName);
    if (o_.Csv) state_.MultiResultsCsvAt = AbsolutePath(*o_.Csv);
    GridPick at;
    const int16_t mode = o_.BatchMode == "local" ? kCalcModeLocalRoads : kCalcModePathways;
    const int status = SpacingTable(mode, {}, "6.5:7.5:1", "8:28:2", [&] { return RankedAtCalculated(at); });
    if (status != kExitOk || !o_.Rank) return status;
    // --rank: the ranking is the command's output (the gathered reports were set aside).
    const float perSpan = state_.LastBatchLuminairesPerSpan;
    const RankKey key = *RankKeyFromText(*o_.Rank);
    const std::vector<RankedFile> ranked =
        RankBatch(state_.LastBatchResults, key, at.Height, at.Width, perSpan, state_.Profile);
    return WriteLines(RankingLines(ranked, key, at.Height, at.Width, perSpan, state_.Profile));
  }

  // A photometric file into an I-table: the facts of the file on standard
  // output, the I-table at -o; nothing written when the file is refused.
  int Convert() {
    const std::string source = AbsolutePath(o_.Files[0]);
    const std::string target = AbsolutePath(*o_.Output);
    if (source == target) return Fail("-o names the photometric file itself");
    if (o_.Description && Trim(*o_.Description).empty()) {
      return Fail("--description must hold some text (leave it out for the file's own)");
    }
    std::string error;
    const std::optional<int> lampSet = o_.LampSet ? LampSetFromText(*o_.LampSet, error) : std::optional<int>(1);
    if (!lampSet) return Fail(error);
    SourceReadResult read = ReadPhotometricFile(source);
    if (!read.Source) {
      err_ << FormatDiagnostic(read.Error) << '\n';
      return kExitItableUnreadable;
    }
    if (o_.LampSet && !UseLampSet(*read.Source, *lampSet, error)) return Fail(NameOf(source) + ": --lamp-set: " + error);
    const StreetSideProposal proposal = ProposeStreetSide(*read.Source);
    float streetSide = proposal.Degrees;
    if (o_.StreetSide) {
      const std::optional<float> side = StreetSideFromText(*o_.StreetSide, error);
      if (!side) return Fail(error);
      streetSide = *side;
    }
    const ConversionResult converted =
        ConvertToItable(*read.Source, streetSide, o_.Description.value_or(""), NameOf(source));
    if (!converted.Table) {
      err_ << FormatDiagnostic(converted.Error) << '\n';
      return kExitItableUnreadable;
    }
    // The facts the designer must check come first: when they cannot be
    // printed, no I-table is written either.
    for (const std::string& fact : ConversionFacts(*read.Source, proposal, &*converted.Table)) out_ << fact << '\n';
    if (!FlushOutput()) return Fail(OutputFailure());
    // Doubts about the flux do not stop the conversion: they are said where a script sees them.
    for (const std::string& warning : converted.Table->Warnings) err_ << "quillon-cli: warning: " << warning << '\n';
    if (!WriteItableFile(*converted.Table, target, error)) return Fail(error);
    out_ << "Written: " << target << '\n';
    return FlushOutput() ? kExitOk : Fail(OutputFailure());
  }

  // Flushes standard output; false when it could not be written (closed, a full disk).
  bool FlushOutput() {
    errno = 0;
    out_.flush();
    outputErrno_ = errno;
    return static_cast<bool>(out_);
  }
  std::string OutputFailure() const {
    return "cannot write to standard output" +
           (outputErrno_ != 0 ? ": " + std::generic_category().message(outputErrno_) : std::string());
  }

  int Uwlr() {
    UwlrRangeForm form;
    form.Open(state_);
    if (o_.Range) {
      if (!SplitRange(*o_.Range, form.Text1, form.Text2, form.Text3)) return Fail("--range must be START:FINISH:STEP");
    }
    if (form.Accept(state_, host_) != UwlrRangeForm::Field::None) return kExitCheckFailed;
    return Finish(static_cast<int>(UwlrReport(state_, host_)));
  }

  // plot: the grid heat map comes from the spacing run's own grids, by
  // default of the one height and width asked.
  int Plot() {
    std::vector<CompliantGrid> grids;
    if (o_.PlotKind == "grid") {
      const std::string h = *o_.Height + ":" + *o_.Height + ":1";
      const std::string w = *o_.Width + ":" + *o_.Width + ":1";
      const int16_t mode = o_.Pathway ? kCalcModePathways : kCalcModeLocalRoads;
      const int status = SpacingTable(
          mode, [&](const CompliantGrid& grid) { grids.push_back(grid); }, h, w, [&] { return AskedGridCalculated(); });
      if (status != kExitOk) return status;
    }
    return WritePlot(o_, state_, grids, err_);
  }

  // check: one design at its own spacing, with the set-up form's checks on
  // the one height and width; the verdict is in the text, not the status.
  int Check() {
    const std::optional<float> h = PlotNumber(*o_.Height), w = PlotNumber(*o_.Width), s = PlotNumber(*o_.Spacing);
    const int16_t mode = o_.Pathway ? kCalcModePathways : kCalcModeLocalRoads;
    if (const int status = PrepareSpacingTable(mode, *o_.Height + ":" + *o_.Height + ":1",
                                               *o_.Width + ":" + *o_.Width + ":1");
        status != kExitOk) {
      return status;
    }
    const SpacingMode spacingMode = o_.Pathway ? SpacingMode::Pathways : SpacingMode::LocalRoads;
    const Criteria limits = EffectiveCriteria(state_.Setup.CategoryIndex, state_.Setup.UserLtpsOn, state_.UserLtpValues);
    const SpacingConditions conditions =
        MakeSpacingConditions(spacingMode, state_.Setup, state_.Luminaire, state_.FluxDeratingFactor, limits,
                              state_.EpvSwitch == "Y", state_.EpvPlaneHeight);
    const PreparedIntensities table = PrepareIntensities(state_.CurrentItable);
    const DesignCheck check = CheckDesign(table, conditions, *h, *w, *s);
    const float maximum =
        check.Skipped.empty() ? SearchMaximumSpacing(table, conditions, *h, *w, false).Spacing : 0.0f;
    const std::string category = state_.Setup.UserLtpsOn ? std::string("user defined LTPs")
                                 : o_.Pathway ? "P" + std::to_string(state_.Setup.CategoryIndex)
                                              : std::string(Category(state_.Setup.CategoryIndex).Name);
    std::string text = "Design check: " + std::string(o_.Pathway ? "pathway" : "local road") + ", " + category + "\n";
    text += "I-table: " + state_.ItablePath + "\n";
    text += "Luminaire: " + state_.Luminaire.Description + "\n";
    text += "Arrangement: " + state_.Setup.ArrangementText + ", offset " + state_.Setup.OffsetText + "\n";
    for (const std::string& line : DesignCheckLines(check, maximum, o_.Grid)) text += line + "\n";
    return WriteText(text);
  }

  // explore: the largest compliant spacing and the LTPs at it along one
  // stepped value, as CSV; the set-up form's checks on the fixed values and
  // the forms' rules on every step.
  int Explore() {
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
      const size_t colon = o_.Vary->find(':', at);
      parts.push_back(Trim(o_.Vary->substr(at, colon == std::string::npos ? std::string::npos : colon - at)));
      if (colon == std::string::npos) break;
      at = colon + 1;
    }
    if (parts.size() != 4) return Fail("--vary must be NAME:FROM:TO:STEP, such as height:6:9:0.1");
    const std::optional<ExplorerControl> varied = SteppedControlNamed(parts[0]);
    if (!varied) return Fail("--vary: NAME is height, width, offset, upcast, mf or flux");
    const std::optional<float> from = PlotNumber(parts[1]), to = PlotNumber(parts[2]), step = PlotNumber(parts[3]);
    if (!from || !to || !step || !(*step > 0.0f) || !(*from <= *to)) {
      return Fail("--vary: FROM, TO and STEP must be numbers, FROM at most TO and STEP above 0");
    }
    constexpr size_t kMaxSteps = 1000;
    if ((*to - *from) / *step >= static_cast<float>(kMaxSteps)) return Fail("--vary: at most 1000 steps");
    const std::vector<float> steps = ExplorerSteps(*varied, *from, *to, *step);
    const std::string height = *varied == ExplorerControl::Height ? parts[1] : o_.Height.value_or("");
    const std::string width = *varied == ExplorerControl::Width ? parts[1] : o_.Width.value_or("");
    if (height.empty() || width.empty()) return Fail("explore needs --height H and --width W (but the one it varies)");
    const std::optional<float> h = PlotNumber(height), w = PlotNumber(width);
    if (!h || !w) return Fail("--height and --width must be numbers of metres, such as 7.5");
    const int16_t mode = o_.Pathway ? kCalcModePathways : kCalcModeLocalRoads;
    if (const int status = PrepareSpacingTable(mode, height + ":" + height + ":1", width + ":" + width + ":1");
        status != kExitOk) {
      return status;
    }
    const SpacingMode spacingMode = o_.Pathway ? SpacingMode::Pathways : SpacingMode::LocalRoads;
    const ExplorerEngine engine(state_.CurrentItable,
                                {state_.Luminaire, state_.EpvPlaneHeight, state_.MinMountingHeight, state_.Profile});
    const ExplorerValues values =
        ExplorerValuesFromSetup(spacingMode, state_.Setup, state_.UserLtpValues, state_.Luminaire, *h, *w, 20.0f);
    for (const float value : steps) {
      const std::vector<ExplorerIssue> issues = ValidateExplorerValues(WithValue(values, *varied, value), engine.Basis());
      if (!issues.empty()) {
        host_.Beep();
        host_.ShowMessage(MsgIcon::Error, ValidationTitle(state_.ProductTitle),
                          "--vary " + parts[0] + " at " + ShortNumber(value) + ": " + issues[0].Message, MsgButtons::Ok);
        return kExitCheckFailed;
      }
    }
    const bool ev = spacingMode == SpacingMode::Pathways && state_.EpvSwitch == "Y";
    const ExplorerSeries series = engine.Series(values, *varied, steps);
    const auto figure = [](const char* pattern, float value) { return Trim(FormatRight(pattern, value)); };
    std::string text = ExplorerControlName(*varied) + ",max_spacing_m,eav_lux,eph_lux,up,emax_lux" +
                       (ev ? ",ev_lux" : "") + ",note,lum_per_km,dp_w_per_lx_m2,de_wh_per_m2_yr,kwh_per_km_yr," +
                       "energy_note\n";
    for (const ExplorerSeriesPoint& p : series.Points) {
      text += ShortNumber(p.Value) + ",";
      if (!p.Skipped.empty()) {
        text += ",,,,," + std::string(ev ? "," : "") + "\"not calculated: " + p.Skipped + "\",,,,,\n";
      } else if (p.Maximum <= 0.0f) {
        text += "0,,,,," + std::string(ev ? "," : "") + "no compliant spacing,,,,,\n";
      } else {
        // The LTP list's rounding, and the energy table's.
        text += figure("####.0", p.Maximum) + "," + figure("####.#0", p.Ltps.Eav) + "," +
                figure("###0.00", p.Ltps.Emin) + "," + figure("###0", p.Ltps.Up) + "," +
                figure("######.#0", p.Ltps.Emax) + (ev ? "," + figure("#####0.0", p.Ltps.Ev) : "") + ",,";
        const std::vector<std::string> energy = EnergyCellTexts(p.Energy);
        text += energy[6] + ",";
        if (p.Energy.PowerKnown) {
          text += energy[8] + "," + energy[9] + "," + energy[10] + ",\n";
        } else {
          text += std::string(",,,") + kPowerUnknownReason + "\n";
        }
      }
    }
    return WriteText(text);
  }

  // batch --rank: --at must be a height and width the table calculates.
  int RankedAtCalculated(GridPick& at) {
    if (!o_.At) return kExitOk;
    const size_t colon = o_.At->find(':');
    const std::optional<float> h = colon == std::string::npos ? std::nullopt : OptionNumber(o_.At->substr(0, colon));
    const std::optional<float> w = colon == std::string::npos ? std::nullopt : OptionNumber(o_.At->substr(colon + 1));
    if (!h || !w) return Fail("--at must be H:W, a mounting height and a width in metres");
    at = {*h, *w};
    const auto among = [](const std::vector<float>& values, float v) {
      return std::any_of(values.begin(), values.end(), [&](float x) { return std::fabs(x - v) < 0.001f; });
    };
    if (!among(SetupHeights(state_.Setup), *h) || !among(SetupWidths(state_.Setup), *w)) {
      return Fail("--at " + *o_.At + " is not a height and width of the table: give --heights and --widths that "
                  "include it");
    }
    return kExitOk;
  }

  // plot grid: the height and width asked must be among those the table
  // calculates, or there is no grid to show whatever the light.
  int AskedGridCalculated() {
    struct Check {
      const char* Option;
      const char* Ranges;
      const char* What;
      const std::string& Text;
      std::vector<float> Calculated;
    };
    const Check checks[] = {
        {"--height", "--heights", "mounting heights", *o_.Height, SetupHeights(state_.Setup)},
        {"--width", "--widths", "widths", *o_.Width, SetupWidths(state_.Setup)},
    };
    for (const Check& c : checks) {
      const std::optional<float> value = PlotNumber(c.Text);
      // A value that is no number is refused by the picture itself.
      if (!value || std::any_of(c.Calculated.begin(), c.Calculated.end(),
                                [&](float v) { return std::fabs(v - *value) < 0.001f; })) {
        continue;
      }
      std::string list;
      for (const float v : c.Calculated) list += (list.empty() ? "" : ", ") + ShownNumber(v);
      err_ << "quillon-cli: " << c.Option << " " << c.Text << " was not calculated: the " << c.What
           << " of the table are " << list << " m; give " << c.Ranges << " that include it, or leave " << c.Ranges
           << " out\n";
      return kExitCheckFailed;
    }
    return kExitOk;
  }

  const CliOptions& o_;
  std::ostream& out_;
  std::ostream& err_;
  std::ostringstream setAside_;
  ConsoleHost host_;
  AppState state_;
  std::vector<SpacingRunSummary> summaries_;  // each I-table's, of the spacing run
  int outputErrno_ = 0;
};

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<CliOptions> options = ParseCliOptions(args, error);
  if (!options) {
    err << "quillon-cli: " << error << '\n';
    return kExitFailure;
  }
  if (options->Help) {
    out << CliUsage();
    return kExitOk;
  }
  if (options->Version) {
    out << "quillon-cli (Wayglow) " << kProgramVersion << "\n" << kLicenceText << '\n';
    return kExitOk;
  }
  PrivateFolder folder;
  if (folder.path().empty()) {
    err << "quillon-cli: cannot create a private working folder\n";
    return kExitFailure;
  }
  CliRun run(*options, out, err, folder.path());
  return run.Run();
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Whatever escapes ends in a reason and status 1, after the working folder
  // has been removed on the way out.
  try {
    return RunCommand(args, out, err);
  } catch (const std::bad_alloc&) {
    err << "quillon-cli: out of memory\n";
  } catch (const std::exception& e) {
    err << "quillon-cli: unexpected failure: " << e.what() << '\n';
  } catch (...) {
    err << "quillon-cli: unexpected failure\n";
  }
  return kExitFailure;
}

}  // namespace wayglow
