#include "app/multi_file_mode.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <vector>

#include "app/app_state.h"
#include "app/file_util.h"
#include "app/host.h"
#include "app/text_util.h"
#include "app/validation.h"
#include "photometry/itable_reader.h"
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
  return record;
}

bool WriteMultiFileModeFile(const std::string& path, const MultiFileModeRecord& record) {
  const LuminaireData& lum = record.Luminaire;
  // The classification type starts in column 15, the second print zone.
  const std::vector<std::string> lines = {
      record.Folder,
      FileNumber(lum.LampFlux) + FileNumber(lum.MaintenanceFactor) + FileNumber(lum.UpcastAngle),
      lum.Description,
      lum.LampText,
      lum.StoresCode,
      PadRight(FileNumber(lum.LightSource), 14) + FileNumber(lum.ClassificationType),
      FileNumber(lum.IpRating),
  };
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
                              const std::vector<std::string>& selectedNames) {
  state.MultiFileCount = 0;
  state.MultiFileNames.clear();
  for (const std::string& name : selectedNames) {
    ++state.MultiFileCount;
    if (state.MultiFileCount > kMultiFileMaximum) {
      ShowValidationMessage(state, host, 28);
      return false;
    }
    state.MultiFileNames.push_back(name);
  }
  if (state.MultiFileCount < kMultiFileMinimum) {
    ShowValidationMessage(state, host, 27);
    return false;
  }
  state.MultiFileFolder = folder;
  if (!folder.empty() && folder.back() != kPathSeparator) state.MultiFileFolder += kPathSeparator;
  return true;
}

void CancelMultiFileSelection(AppState& state) { state.MultiFileCount = 0; }

void BeginMultiFileMode(AppState& state) { state.MultiFileMode = true; }

bool CompleteMultiFileMode(AppState& state) {
  return WriteMultiFileModeFile(state.Files.MultiFileModeFile, {state.MultiFileFolder, state.Luminaire});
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
  const size_t count = std::min(state.MultiFileNames.size(),
                                static_cast<size_t>(std::clamp<int>(state.MultiFileCount, 0, kMultiFileMaximum)));
  return {state.MultiFileNames.begin(), state.MultiFileNames.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace

SpacingRunOutcome RunOverItables(AppState& state, Host& host, bool checkValueLimit,
                                 const ItableCalculation& calculation) {
  SpacingRunOutcome outcome;
  const std::vector<std::string> names = RunNames(state);
  if (state.MultiFileMode) {
    state.MultiResultsPath = state.MultiFileFolder + kMultiResultsName;
    DeleteFiles(state.MultiResultsPath);
  }
  const int count = static_cast<int>(names.size());
  for (int k = 1; k <= count; ++k) {
    host.ProgressBegin("Processing file:" + NumberText(k) + " of" + NumberText(count) + "...");
    const ItableInHand itable{k, count, state.MultiFileFolder + names[static_cast<size_t>(k - 1)]};
    state.MultiItablePath = itable.Path;
    // The preparation's status is not examined: the working copy is read
    // whatever it holds, and the reading decides. A design job's I-table is
    // read from the job's stored text (the report still names its path).
    PrepareWorkingCopy(state, host, AssessedItablePath(state), state.Files.WorkingItableFile);
    const LoadResult loaded = LoadItable(state, host, checkValueLimit);
    if (loaded == LoadResult::ValueTooLarge) {
      outcome.ProgramMustEnd = true;
      return outcome;
    }
    if (loaded != LoadResult::Ok) {
      // The labels still hold the figures of the file before: not this one's.
      host.ProgressLabels("", "");
      ShowValidationMessage(state, host, 29, itable.Path);
      ++outcome.Unreadable;
      continue;
    }
    if (!calculation(state, host, itable)) {
      outcome.ReportFailed = true;
      break;
    }
    ++outcome.Reported;
  }
  // The gathered results are shown rather than appended to themselves. When
  // every file was skipped there is nothing to show.
  if (state.MultiFileMode && FileExists(state.MultiResultsPath)) {
    state.ReportHelpTopic = kMultiResultsHelpTopic;
    state.MultiFileMode = false;
    ShowReport(state, host, state.MultiResultsPath);
    state.MultiFileMode = true;
  }
  return outcome;
}

}  // namespace wayglow
