#include "app/multi_file_mode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "base/text_util.h"
#include "base/validation.h"
#include "app/multi_results_csv.h"
#include "base/text_codec.h"
#include "design/categories.h"
#include "exchange/batch_conversion.h"
#include "exchange/photometric_file.h"
#include "exchange/source_text.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "tools/tool_report.h"
#include "reports/report_file.h"

namespace wayglow {
namespace {

// A number as the file holds it: the sign place (blank or "-"), the digits and
// a trailing blank.
std::string FileNumber(float value) { return NumberText(value) + " "; }
std::string FileNumber(int value) { return NumberText(value) + " "; }

// The blank-separated numbers of a line, each read by its leading number.
std::vector<double> LineNumbers(const std::string& line) {
  std::vector<double> numbers;
  std::istringstream words(line);
  std::string word;
  while (words >> word) numbers.push_back(LeadingNumber(word));
  return numbers;
}

}  // namespace

std::optional<MultiFileModeRecord> ReadMultiFileModeFile(const std::string& path) {
  const auto lines = ReadTextLines(path);
  // Lines 1 to 5 must be there; lines 6 and 7 are optional.
  if (!lines || lines->size() < 5) return std::nullopt;
  const std::vector<double> flux = LineNumbers((*lines)[1]);
  if (flux.size() < 3) return std::nullopt;

  MultiFileModeRecord record;
  record.Folder = (*lines)[0];
  LuminaireData& lum = record.Luminaire;
  lum.LampFlux = static_cast<float>(flux[0]);
  lum.MaintenanceFactor = static_cast<float>(flux[1]);
  lum.UpcastAngle = static_cast<float>(flux[2]);
  lum.Description = (*lines)[2];
  lum.LampText = (*lines)[3];
  lum.StoresCode = (*lines)[4];
  if (lines->size() > 5) {
    const std::vector<double> codes = LineNumbers((*lines)[5]);
    if (codes.size() > 0) lum.LightSource = RoundToInt16(codes[0]);
    if (codes.size() > 1) lum.ClassificationType = RoundToInt16(codes[1]);
  }
  if (lines->size() > 6) {
    const std::vector<double> ip = LineNumbers((*lines)[6]);
    if (!ip.empty()) lum.IpRating = RoundToInt16(ip[0]);
  }
  // Line 8, later than the rest: whether photometric files keep their own flux.
  if (lines->size() > 7) {
    const std::vector<double> own = LineNumbers((*lines)[7]);
    if (!own.empty()) record.OwnFlux = own[0] != 0.0;
  }
  // Line 9, later still: whether they keep the light source their lamp text names.
  if (lines->size() > 8) {
    const std::vector<double> own = LineNumbers((*lines)[8]);
    if (!own.empty()) record.OwnLightSource = own[0] != 0.0;
  }
  // Line 10, later still: the system power (watts; 0 or missing: unknown).
  if (lines->size() > 9) {
    const std::vector<double> power = LineNumbers((*lines)[9]);
    if (!power.empty() && power[0] > 0.0 && power[0] <= kMaxSystemPower) lum.SystemPower = static_cast<float>(power[0]);
  }
  return record;
}

bool WriteMultiFileModeFile(const std::string& path, const MultiFileModeRecord& record) {
  const LuminaireData& lum = record.Luminaire;
  // The classification type starts in column 15, the second print zone.
  std::vector<std::string> lines = {
      record.Folder,
      FileNumber(lum.LampFlux) + FileNumber(lum.MaintenanceFactor) + FileNumber(lum.UpcastAngle),
      lum.Description,
      lum.LampText,
      lum.StoresCode,
      PadRight(FileNumber(lum.LightSource), 14) + FileNumber(lum.ClassificationType),
      FileNumber(lum.IpRating),
  };
  // Lines 8 and 9 only when photometric files do not keep their own flux or
  // light source, line 10 only with a known system power: otherwise the seven
  // lines stay as they always were. Readers take the lines they know and skip
  // the rest.
  if (!record.OwnFlux || !record.OwnLightSource || lum.SystemPower > 0.0f) {
    lines.push_back(FileNumber(record.OwnFlux ? 1 : 0));
    lines.push_back(FileNumber(record.OwnLightSource ? 1 : 0));
  }
  if (lum.SystemPower > 0.0f) lines.push_back(FileNumber(lum.SystemPower));
  return WriteTextLines(path, lines);
}

bool IsMultiResultsName(const std::string& name) {
  const std::string upper = UpperCase(name);
  return upper == UpperCase(kMultiResultsName) || upper == UpperCase(kMultiResultsCsvName);
}

// ------------------------------------------------------------ the mode

std::string MultiFilesStartFolder(const AppState& state) {
  const std::string& path = state.Files.MultiFileModeFile;
  if (!FileExists(path)) return {};
  // The dialog needs the first line only; damage further on is the luminaire
  // description's business (it then starts from its defaults).
  const auto lines = ReadTextLines(path);
  if (!lines || lines->empty()) {
    DeleteFiles(path);
    return {};
  }
  return lines->front();
}

bool AcceptMultiFileSelection(AppState& state, Host& host, const std::string& folder,
                              const std::vector<std::string>& selectedNames, int maximum) {
  state.MultiFileCount = 0;
  state.MultiFileNames.clear();
  maximum = std::min<int>(maximum, INT16_MAX - 1);  // the count is a 16-bit number
  for (const std::string& name : selectedNames) {
    // An earlier batch's results lie in the same folder: never an input.
    if (IsMultiResultsName(name)) {
      host.ShowMessage(MsgIcon::Information, state.ProductTitle,
                       name + " holds the results of an earlier batch and is not taken as an I-table.");
      continue;
    }
    ++state.MultiFileCount;
    if (state.MultiFileCount > maximum) {
      ShowValidationMessage(Validation(state), host, 28);
      return false;
    }
    state.MultiFileNames.push_back(name);
  }
  if (state.MultiFileCount < kMultiFileMinimum) {
    ShowValidationMessage(Validation(state), host, 27);
    return false;
  }
  state.MultiFileFolder = folder;
  if (!folder.empty() && folder.back() != kPathSeparator) state.MultiFileFolder += kPathSeparator;
  return true;
}

void CancelMultiFileSelection(AppState& state) { state.MultiFileCount = 0; }

namespace {

SingleFileSession TakeSingleFileSession(const AppState& s) {
  SingleFileSession k;
  k.ItablePath = s.ItablePath;
  k.ItableHeaderLine = s.ItableHeaderLine;
  k.JobItableFile = s.JobItableFile;
  k.CurrentItable = s.CurrentItable;
  k.Luminaire = s.Luminaire;
  k.MfChoices = s.MfChoices;
  k.ItableConvertedFrom = s.ItableConvertedFrom;
  k.CalcMode = s.CalcMode;
  k.Setup = s.Setup;
  k.JobName = s.JobName;
  k.EpvSwitch = s.EpvSwitch;
  k.UserLtpValues = s.UserLtpValues;
  k.FluxDeratingFactor = s.FluxDeratingFactor;
  k.LocalTable = s.LocalTable;
  k.PathwayTable = s.PathwayTable;
  k.LastSpacingGrids = s.LastSpacingGrids;
  k.LastSpacingSummaries = s.LastSpacingSummaries;
  if (FileExists(s.Files.WorkingItableFile)) k.WorkingCopy = ReadWholeFile(s.Files.WorkingItableFile);
  return k;
}

// The kept session's values in place of the batch's (the working copy aside).
void PutBack(AppState& s, SingleFileSession k) {
  s.ItablePath = std::move(k.ItablePath);
  s.ItableHeaderLine = std::move(k.ItableHeaderLine);
  s.JobItableFile = std::move(k.JobItableFile);
  s.CurrentItable = std::move(k.CurrentItable);
  s.Luminaire = std::move(k.Luminaire);
  s.MfChoices = std::move(k.MfChoices);
  s.ItableConvertedFrom = std::move(k.ItableConvertedFrom);
  s.CalcMode = k.CalcMode;
  s.Setup = std::move(k.Setup);
  s.JobName = std::move(k.JobName);
  s.EpvSwitch = std::move(k.EpvSwitch);
  s.UserLtpValues = k.UserLtpValues;
  s.FluxDeratingFactor = k.FluxDeratingFactor;
  s.LocalTable = std::move(k.LocalTable);
  s.PathwayTable = std::move(k.PathwayTable);
  s.LastSpacingGrids = std::move(k.LastSpacingGrids);
  s.LastSpacingSummaries = std::move(k.LastSpacingSummaries);
}

// Puts the single file session back as it was before the mode was entered.
void RestoreSingleFileSession(AppState& s) {
  if (!s.SessionBeforeMultiFileMode) return;
  SingleFileSession kept = std::move(*s.SessionBeforeMultiFileMode);
  s.SessionBeforeMultiFileMode.reset();
  // The tools and listings read the I-table's working copy: it holds the
  // session's I-table again, not the batch's last file.
  if (kept.WorkingCopy) {
    WriteWholeFile(s.Files.WorkingItableFile, *kept.WorkingCopy);
  } else {
    DeleteFiles(s.Files.WorkingItableFile);
  }
  PutBack(s, std::move(kept));
}

}  // namespace

AppState SingleFileView(const AppState& state) {
  AppState view = state;
  if (view.SessionBeforeMultiFileMode) {
    PutBack(view, std::move(*view.SessionBeforeMultiFileMode));
    view.SessionBeforeMultiFileMode.reset();
    view.MultiFileMode = false;
  }
  return view;
}

void BeginMultiFileMode(AppState& state) {
  if (!state.MultiFileMode) state.SessionBeforeMultiFileMode = TakeSingleFileSession(state);
  state.MultiFileMode = true;
}

bool CompleteMultiFileMode(AppState& state) {
  return WriteMultiFileModeFile(state.Files.MultiFileModeFile,
                                {state.MultiFileFolder, state.Luminaire, state.MultiFileOwnFlux,
                                 state.MultiFileOwnLightSource});
}

void CancelMultiFileMode(AppState& state) {
  state.MultiFileMode = false;
  state.MultiFileCount = 0;
  RestoreSingleFileSession(state);
}

void LeaveMultiFileMode(AppState& state, Host& host) {
  host.ShowMessage(MsgIcon::Information, state.ProductTitle,
                   "Now exiting Multi File Mode and returning to Single File Mode");
  state.MultiFileCount = 0;
  state.MultiFileMode = false;
  RestoreSingleFileSession(state);
}

// ------------------------------------------------------------ a spacing-table run

namespace {

// The I-tables of a run: the current one alone (no folder), or the selection.
std::vector<std::string> RunNames(AppState& state) {
  if (!state.MultiFileMode) {
    state.MultiFileFolder.clear();
    return {state.ItablePath};
  }
  const size_t count = std::min(state.MultiFileNames.size(), static_cast<size_t>(std::max<int>(state.MultiFileCount, 0)));
  return {state.MultiFileNames.begin(), state.MultiFileNames.begin() + static_cast<std::ptrdiff_t>(count)};
}

constexpr size_t kReportWidth = 80;
constexpr size_t kLabelWidth = 26;  // "        I-table Filename: "

// `text` after `label`, cut at blanks into lines of the report's width; the
// lines after the first are indented under the label's end.
std::vector<std::string> WrappedLines(const std::string& label, const std::string& text) {
  std::vector<std::string> lines;
  std::string line = label;
  std::istringstream words(text);
  std::string word;
  bool first = true;
  while (words >> word) {
    if (!first && CharCount(line) + 1 + CharCount(word) > kReportWidth) {
      lines.push_back(line);
      line = std::string(kLabelWidth, ' ');
      first = true;
    }
    line += (first ? "" : " ") + word;
    first = false;
  }
  lines.push_back(line);
  return lines;
}

// A file of the batch that cannot be converted: a page of the results saying why.
bool ReportRefusedFile(AppState& state, Host& host, const std::string& path, const std::string& problem) {
  std::optional<ReportFile> report = OpenReport(state.Files.LastSpacingTableFile);
  if (!report) return false;
  report->Line(" ");
  WritePathLines(*report, "        I-table Filename: ", path, static_cast<int>(kLabelWidth) + 3);
  report->Line(" ");
  for (const std::string& line : WrappedLines("           Not Converted: ", problem)) report->Line(line);
  return report->Close() && ShowReport(state, host, report->Path());
}

// The luminaire description and its de-rating, put back however a file's run
// ends: a converted file runs with its own flux, light source and texts.
struct LuminaireRestorer {
  AppState& State;
  LuminaireData Luminaire;
  float Derating;
  explicit LuminaireRestorer(AppState& state)
      : State(state), Luminaire(state.Luminaire), Derating(state.FluxDeratingFactor) {}
  ~LuminaireRestorer() {
    State.Luminaire = Luminaire;
    State.FluxDeratingFactor = Derating;
  }
  LuminaireRestorer(const LuminaireRestorer&) = delete;
  LuminaireRestorer& operator=(const LuminaireRestorer&) = delete;
};

// The converted I-table held in memory, let go however the file's run ends.
struct MemoryItableClearer {
  std::string& Text;
  ~MemoryItableClearer() { Text.clear(); }
};

// The light source a file of the batch runs with, and where it came from;
// false with `row.Problem` set when there is none (quillon-cli's batch
// without --light-source, a file whose lamp text names none).
bool ChooseLightSource(AppState& state, const std::optional<int16_t>& named, const std::string& lampText,
                       bool converted, BatchFileResult& row) {
  const int16_t batch = state.Luminaire.LightSource;
  if (converted && state.MultiFileOwnLightSource && named) {
    state.Luminaire.LightSource = *named;
    row.LightSourceFrom = "the file's lamp text (" + lampText + ")";
  } else if (!state.MultiFileOwnLightSource) {
    row.LightSourceFrom = "the luminaire description, for every file";
  } else {
    row.LightSourceFrom = converted ? "the luminaire description (the file's lamp text names none)"
                                    : "the luminaire description (an I-table names none)";
  }
  if (state.Luminaire.LightSource < kMV || state.Luminaire.LightSource > kLED) {
    row.Problem = "its light source is not known: " +
                  std::string(converted ? "the file's lamp text names none" : "an I-table names none") +
                  " and the batch gives none for such files";
    state.Luminaire.LightSource = batch;
    return false;
  }
  row.LightSource = state.Luminaire.LightSource;
  state.FluxDeratingFactor = FluxDeratingFactor(state.Setup.CategoryIndex, state.Luminaire.LightSource);
  row.Derating = state.FluxDeratingFactor;
  return true;
}

// The category of the run as the table of results names it.
std::string CategoryText(const AppState& state) {
  if (state.Setup.UserLtpsOn) return "User defined";
  if (state.CalcMode == kCalcModePathways) return "P" + std::to_string(state.Setup.CategoryIndex);
  return std::string(Category(state.Setup.CategoryIndex).Name);
}

// An IES or EULUMDAT file of the batch made ready for the run: converted in
// memory into the I-table's bytes, which the run reads in place of a file,
// with the flux, light source and the report's notes. False with `row.Problem`
// set when it cannot be.
bool ConvertBatchFile(AppState& state, ItableInHand& itable, BatchFileResult& row, std::string& text) {
  BatchConversion converted = ConvertForBatch(itable.Path, state.BatchLampSet);
  row.Format = converted.FormatName;
  if (!converted.Table) {
    row.Problem = converted.Problem;
    return false;
  }
  const ItableConversion& table = *converted.Table;
  row.StreetSide = ShownNumber(table.StreetSide);
  std::string fluxFrom = "the luminaire description, for every file";
  if (state.MultiFileOwnFlux && converted.HandOver.LampFlux > 0.0f) {
    const float flux = converted.HandOver.LampFlux;
    if (flux < kMinLampFlux || flux > kMaxLampFlux) {
      row.Problem = NameOf(itable.Path) + ": its flux, " + ShownNumber(flux) + " lm, is outside " +
                    ShownNumber(kMinLampFlux) + " to " + ShownNumber(kMaxLampFlux) + " lm";
      return false;
    }
    state.Luminaire.LampFlux = flux;
    fluxFrom = converted.FluxSource;
  } else if (state.MultiFileOwnFlux) {
    fluxFrom = "the luminaire description (the file gives no flux)";
  }
  const ConversionHandOver& own = converted.HandOver;
  if (!ChooseLightSource(state, own.LightSource, own.LampText, true, row)) return false;
  // The file's own luminaire and lamp texts, where it gives them.
  if (!own.Description.empty()) state.Luminaire.Description = own.Description;
  if (!own.LampText.empty()) state.Luminaire.LampText = own.LampText;
  row.Description = state.Luminaire.Description;
  // A power the designer gave stands for every file; otherwise the file's own.
  if (state.Luminaire.SystemPower <= 0.0f) state.Luminaire.SystemPower = own.SystemPower;
  text = ItableFileText(table);
  itable.Origin = converted.Origin;
  itable.Notes = {"               Converted: " + row.Format + ", in memory",
                  "             Street Side: file azimuth " + row.StreetSide + " to the front (C = 0)",
                  "  Initial Lamp Flux From: " + fluxFrom,
                  "       Light Source From: " + row.LightSourceFrom};
  // What the conversion doubts about the file's flux: said, and the run goes on.
  row.Warning = own.FluxWarning;
  if (!row.Warning.empty()) {
    for (const std::string& line : WrappedLines("                 Warning: ", row.Warning)) itable.Notes.push_back(line);
  }
  return true;
}

// What the gathered results took in since `start` (one file's report), without
// the form-feed line that parts it from the next.
std::string GatheredSince(const std::string& results, size_t start) {
  if (start >= results.size()) return {};
  std::string report = results.substr(start);
  const std::string parting = std::string(kFormFeedLine) + "\r\n";
  if (report.ends_with(parting)) report.resize(report.size() - parting.size());
  return report;
}

// Where the results and their table go: where the caller put them, or beside
// the files under the program's own names.
std::string ResultsPath(const AppState& state) {
  return state.MultiResultsAt.empty() ? state.MultiFileFolder + kMultiResultsName : state.MultiResultsAt;
}
std::string ResultsCsvPath(const AppState& state) {
  return state.MultiResultsCsvAt.empty() ? state.MultiFileFolder + kMultiResultsCsvName : state.MultiResultsCsvAt;
}

// The file of the run that an output would replace, or "".
std::string InputInTheWay(const AppState& state, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string input = state.MultiFileFolder + name;
    if (SameFileByIdentity(input, ResultsPath(state)) || SameFileByIdentity(input, ResultsCsvPath(state))) {
      return input;
    }
  }
  return {};
}

// The luminaires per span of the run's arrangement.
float RunLuminairesPerSpan(const AppState& state) {
  return LuminairesPerSpan(state.CalcMode == kCalcModePathways ? SpacingMode::Pathways : SpacingMode::LocalRoads,
                           state.Setup.Arrangement);
}

// Writes the gathered results and their table, each whole in one go; false
// after telling the user when the results cannot be written. A name the
// program chose is never written through a link.

bool WriteResults(AppState& state, Host& host, const std::vector<BatchFileResult>& files) {
  const auto namedBy = [](const std::string& at) { return at.empty() ? OutputNamedBy::Program : OutputNamedBy::User; };
  if (const WriteResult written =
          WriteOutputFile(state.MultiResultsPath, state.MultiResultsText, namedBy(state.MultiResultsAt));
      !written) {
    host.ShowMessage(MsgIcon::Error, state.ProductTitle,
                     "The results could not be written:\r" + state.MultiResultsPath + "\r" + written.reason);
    return false;
  }
  const std::string csvPath = ResultsCsvPath(state);
  const BatchEnergyBasis basis{state.LastBatchLuminairesPerSpan, state.Profile};
  if (const WriteResult written = WriteOutputFile(csvPath, MultiResultsCsv(files, state.LastBatchSetup, basis),
                                                  namedBy(state.MultiResultsCsvAt));
      !written) {
    host.ShowMessage(MsgIcon::Warning, state.ProductTitle,
                     "The table of results could not be written:\r" + csvPath + "\r" + written.reason);
  }
  return true;
}

}  // namespace

SpacingRunOutcome RunOverItables(AppState& state, Host& host, bool checkValueLimit,
                                 const ItableCalculation& calculation) {
  SpacingRunOutcome outcome;
  const std::vector<std::string> names = RunNames(state);
  if (state.MultiFileMode) {
    // The last results stay as they are until the new ones are complete.
    state.MultiResultsPath = ResultsPath(state);
    state.MultiResultsText.clear();
    if (const std::string input = InputInTheWay(state, names); !input.empty()) {
      host.ShowMessage(MsgIcon::Error, state.ProductTitle,
                       "The file " + input +
                           " is one of the files to run, and the results would replace it: rename it, or leave it out.");
      outcome.ReportFailed = true;
      return outcome;
    }
  }
  const int count = static_cast<int>(names.size());
  for (int k = 1; k <= count; ++k) {
    host.ProgressBegin("Processing file:" + NumberText(k) + " of" + NumberText(count) + "...");
    ItableInHand itable{k, count, state.MultiFileFolder + names[static_cast<size_t>(k - 1)], {}, std::nullopt};
    state.MultiItablePath = itable.Path;
    BatchFileResult row;
    row.File = names[static_cast<size_t>(k - 1)];
    row.Format = "I-table";
    row.Description = state.Luminaire.Description;
    const size_t gathered = state.MultiResultsText.size();
    const LuminaireRestorer restore(state);
    // A converted file's I-table is held in memory while the file is in hand.
    const MemoryItableClearer clear{state.MultiItableText};
    if (state.MultiFileMode) {
      const bool converted = IsPhotometricFile(itable.Path);
      const bool ready = converted ? ConvertBatchFile(state, itable, row, state.MultiItableText)
                                   : ChooseLightSource(state, std::nullopt, "", false, row);
      if (!ready) {
        host.ProgressLabels("", "");
        const bool reported = ReportRefusedFile(state, host, itable.Path, row.Problem);
        row.Report = GatheredSince(state.MultiResultsText, gathered);
        outcome.Files.push_back(std::move(row));
        if (!reported) {
          ShowReportWriteFailure(state, host, state.MultiResultsPath);
          outcome.ReportFailed = true;
          break;
        }
        continue;
      }
    }
    row.Flux = state.Luminaire.LampFlux;
    row.MaintenanceFactor = state.Luminaire.MaintenanceFactor;
    row.Upcast = state.Luminaire.UpcastAngle;
    row.SystemPower = state.Luminaire.SystemPower;
    // The preparation's status is not examined: the working copy is read
    // whatever it holds, and the reading decides. A design job's I-table is
    // read from the job's stored text (the report still names its path).
    LoadResult loaded;
    if (!state.MultiItableText.empty()) {
      loaded = LoadItableText(state, host, state.MultiItableText, checkValueLimit);
    } else {
      PrepareWorkingCopy(host, AssessedItablePath(state), state.Files.WorkingItableFile);
      loaded = LoadItable(state, host, checkValueLimit);
    }
    if (loaded == LoadResult::ValueTooLarge) {
      outcome.ProgramMustEnd = true;
      return outcome;
    }
    if (loaded != LoadResult::Ok) {
      // The labels still hold the figures of the file before: not this one's.
      host.ProgressLabels("", "");
      ShowValidationMessage(Validation(state), host, 29, itable.Path);
      row.Problem = "Appears not to be a valid CIE/SAASTAN I-table.";
      outcome.Files.push_back(std::move(row));
      ++outcome.Unreadable;
      continue;
    }
    // An I-table's own luminaire text is its header's.
    if (state.MultiItableText.empty() && !ItableHeaderText(state.ItableHeaderLine).empty()) {
      row.Description = ItableHeaderText(state.ItableHeaderLine);
    }
    const bool reported = calculation(state, host, itable, row.Found);
    row.Report = GatheredSince(state.MultiResultsText, gathered);
    outcome.Files.push_back(std::move(row));
    if (!reported) {
      outcome.ReportFailed = true;
      break;
    }
    ++outcome.Reported;
  }
  if (state.MultiFileMode) {
    state.LastBatchResults = outcome.Files;
    state.LastBatchSetup = {CategoryText(state), state.Setup.ArrangementText, state.Setup.Offset};
    state.LastBatchLuminairesPerSpan = RunLuminairesPerSpan(state);
  }
  // The gathered results are written and shown. When every file was skipped,
  // or a report failed and the run stopped short, there is nothing to show
  // (and the last results stay).
  if (state.MultiFileMode && !state.MultiResultsText.empty() && !outcome.ReportFailed) {
    const bool written = WriteResults(state, host, outcome.Files);
    state.MultiResultsText.clear();
    if (!written) {
      outcome.ReportFailed = true;
      return outcome;
    }
    state.ReportHelpTopic = kMultiResultsHelpTopic;
    state.ViewerReportPath = state.MultiResultsPath;
    host.ShowBatchResults(state);
  }
  return outcome;
}

}  // namespace wayglow
