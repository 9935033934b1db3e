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
  // Line 9, later still: the system power (watts; 0 or missing: unknown).
  if (lines->size() > 8) {
    const std::vector<double> power = LineNumbers((*lines)[8]);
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
  // Line 8 only when photometric files do not keep their own flux, line 9
  // only with a known system power: otherwise the seven lines stay as they
  // always were. Readers take the lines they know and skip the rest.
  if (!record.OwnFlux || lum.SystemPower > 0.0f) lines.push_back(FileNumber(record.OwnFlux ? 1 : 0));
  if (lum.SystemPower > 0.0f) lines.push_back(FileNumber(lum.SystemPower));
  return WriteTextLines(path, lines);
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

void BeginMultiFileMode(AppState& state) { state.MultiFileMode = true; }

bool CompleteMultiFileMode(AppState& state) {
  return WriteMultiFileModeFile(state.Files.MultiFileModeFile,
                                {state.MultiFileFolder, state.Luminaire, state.MultiFileOwnFlux});
}

void CancelMultiFileMode(AppState& state) {
  state.MultiFileMode = false;
  state.MultiFileCount = 0;
}

void LeaveMultiFileMode(AppState& state, Host& host) {
  host.ShowMessage(MsgIcon::Information, state.ProductTitle,
                   "Now exiting Multi File Mode and returning to Single File Mode");
  state.MultiFileCount = 0;
  state.MultiFileMode = false;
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
void WrappedLines(ReportFile& report, const std::string& label, const std::string& text) {
  std::string line = label;
  std::istringstream words(text);
  std::string word;
  bool first = true;
  while (words >> word) {
    if (!first && CharCount(line) + 1 + CharCount(word) > kReportWidth) {
      report.Line(line);
      line = std::string(kLabelWidth, ' ');
      first = true;
    }
    line += (first ? "" : " ") + word;
    first = false;
  }
  report.Line(line);
}

// A file of the batch that cannot be converted: a page of the results saying why.
bool ReportRefusedFile(AppState& state, Host& host, const std::string& path, const std::string& problem) {
  std::optional<ReportFile> report = OpenReport(state.Files.LastSpacingTableFile);
  if (!report) return false;
  report->Line(" ");
  WritePathLines(*report, "        I-table Filename: ", path, static_cast<int>(kLabelWidth) + 3);
  report->Line(" ");
  WrappedLines(*report, "           Not Converted: ", problem);
  return report->Close() && ShowReport(state, host, report->Path());
}

// The flux and power of the luminaire description, put back however the file's run ends.
struct LuminaireRestorer {
  LuminaireData& Luminaire;
  float Flux, Power;
  ~LuminaireRestorer() {
    Luminaire.LampFlux = Flux;
    Luminaire.SystemPower = Power;
  }
};

// The converted I-table held in memory, let go however the file's run ends.
struct MemoryItableClearer {
  std::string& Text;
  ~MemoryItableClearer() { Text.clear(); }
};

// The category of the run as the table of results names it.
std::string CategoryText(const AppState& state) {
  if (state.Setup.UserLtpsOn) return "User defined";
  if (state.CalcMode == kCalcModePathways) return "P" + std::to_string(state.Setup.CategoryIndex);
  return std::string(Category(state.Setup.CategoryIndex).Name);
}

// An IES or EULUMDAT file of the batch made ready for the run: converted in
// memory into the I-table's bytes, which the run reads in place of a file,
// with the flux and the report's notes. False with `row.Problem` set when it
// cannot be.
bool ConvertBatchFile(AppState& state, ItableInHand& itable, BatchFileResult& row, std::string& text) {
  BatchConversion converted = ConvertForBatch(itable.Path);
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
  // A power the designer gave stands for every file; otherwise the file's own.
  if (state.Luminaire.SystemPower <= 0.0f) state.Luminaire.SystemPower = converted.HandOver.SystemPower;
  text = ItableFileText(table);
  itable.Notes = {"               Converted: " + row.Format + ", in memory",
                  "             Street Side: file azimuth " + row.StreetSide + " to the front (C = 0)",
                  "  Initial Lamp Flux From: " + fluxFrom};
  return true;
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

// Writes the gathered results and their table, each whole in one go; false
// after telling the user when the results cannot be written. A name the
// program chose is never written through a link.
// What the energy columns of the table rest on: the run's arrangement and profile.
BatchEnergyBasis EnergyBasis(const AppState& state) {
  return {LuminairesPerSpan(state.CalcMode == kCalcModePathways ? SpacingMode::Pathways : SpacingMode::LocalRoads,
                            state.Setup.Arrangement),
          state.Profile};
}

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
  if (const WriteResult written =
          WriteOutputFile(csvPath, MultiResultsCsv(files, CategoryText(state), EnergyBasis(state)),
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
    ItableInHand itable{k, count, state.MultiFileFolder + names[static_cast<size_t>(k - 1)], {}};
    state.MultiItablePath = itable.Path;
    BatchFileResult row{names[static_cast<size_t>(k - 1)], "I-table", "", state.Luminaire.Description, 0.0f, "", {}};
    const LuminaireRestorer restore{state.Luminaire, state.Luminaire.LampFlux, state.Luminaire.SystemPower};
    // A converted file's I-table is held in memory while the file is in hand.
    const MemoryItableClearer clear{state.MultiItableText};
    if (state.MultiFileMode && IsPhotometricFile(itable.Path)) {
      if (!ConvertBatchFile(state, itable, row, state.MultiItableText)) {
        host.ProgressLabels("", "");
        const bool reported = ReportRefusedFile(state, host, itable.Path, row.Problem);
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
    const bool reported = calculation(state, host, itable, row.Found);
    outcome.Files.push_back(std::move(row));
    if (!reported) {
      outcome.ReportFailed = true;
      break;
    }
    ++outcome.Reported;
  }
  if (state.MultiFileMode) state.LastBatchResults = outcome.Files;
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
    state.MultiFileMode = false;
    ShowReport(state, host, state.MultiResultsPath);
    state.MultiFileMode = true;
  }
  return outcome;
}

}  // namespace wayglow
