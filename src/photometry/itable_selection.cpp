#include "photometry/itable_selection.h"

#include <algorithm>
#include <filesystem>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "base/record_file.h"
#include "base/text_util.h"
#include "base/validation.h"
#include "exchange/photometric_file.h"
#include "photometry/itable_reader.h"
#include "photometry/luminaire_form.h"
#include "photometry/luminaires_used.h"

namespace wayglow {
namespace {

// A name that gives its folder. Any other name is looked for in the
// application folder, never in the process's current directory.
bool GivesFolder(std::string_view path) { return !path.empty() && path.front() == kPathSeparator; }

bool LessIgnoringCase(const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); }

std::string GivenFileText(const std::string& path) { return ":\r\r       " + path; }

}  // namespace

LoadResult LoadItable(AppState& state, Host& host, bool checkValueLimit) {
  ItableReading reading = ReadItable(state.Files.WorkingItableFile, Validation(state), host, checkValueLimit);
  if (reading.HeaderLine) state.ItableHeaderLine = std::move(*reading.HeaderLine);
  if (reading.Result == LoadResult::Ok) state.CurrentItable = std::move(reading.Table);
  return reading.Result;
}

LoadResult LoadItableText(AppState& state, Host& host, const std::string& text, bool checkValueLimit) {
  // As on disk, the preparation's status is not examined: the reading decides.
  std::string copy;
  PrepareWorkingText(host, text, copy);
  ItableReading reading = ReadItableText(copy, Validation(state), host, checkValueLimit);
  if (reading.HeaderLine) state.ItableHeaderLine = std::move(*reading.HeaderLine);
  if (reading.Result == LoadResult::Ok) state.CurrentItable = std::move(reading.Table);
  return reading.Result;
}

std::optional<std::string> GivenItableProblem(Host& host, const std::string& path, const std::string& scratchFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return "The file given to Wayglow does not exist" + GivenFileText(path);
  // Tested before any opening: a FIFO would block the program.
  if (!fs::is_regular_file(status)) return "The name given to Wayglow is not a file" + GivenFileText(path);
  // An IES or EULUMDAT file goes on to the conversion, which has its own messages.
  if (IsPhotometricFile(path)) return std::nullopt;
  // Read as Open I-Table would, into a working copy of its own.
  const std::string working = JoinPath(scratchFolder, "Quillon-GivenItable.tmp");
  PrepareStatus prepared = PrepareWorkingCopy(host, path, working);
  // The luminaire description reads the table again and shows its warnings itself.
  SilentHost quiet;
  if (prepared == kPrepareOk && ReadItable(working, {}, quiet).Result != LoadResult::Ok) {
    prepared = kPrepareNotCie;
  }
  DeleteFiles(working);
  if (prepared == kPrepareOk) return std::nullopt;
  return "The file given to Wayglow cannot be opened as an I-table" + GivenFileText(path) + "\r\r" +
         FatalItableText(prepared);
}

std::vector<std::string> RememberedItableEntries(const std::string& luminairesUsedFile, const std::string& appFolder) {
  std::vector<std::string> entries;
  for (const std::string& path : RememberedItablePaths(luminairesUsedFile)) {
    if (!GivesFolder(path)) continue;
    // Only a path that lies in the application folder is cut to its bare
    // name; cutting one that merely holds the folder's text further on would
    // list a different file.
    const bool inAppFolder = !appFolder.empty() && path.size() > appFolder.size() && path.starts_with(appFolder);
    entries.push_back(" " + (inAppFolder ? path.substr(appFolder.size()) : path));
  }
  std::stable_sort(entries.begin(), entries.end(), LessIgnoringCase);
  return entries;
}

std::string LastUsedItableRecord(const AppState& state) {
  const LuminaireData& lum = state.Luminaire;
  const std::vector<std::string> fields = {
      state.ItablePath,         NumberText(lum.LampFlux),    NumberText(lum.MaintenanceFactor),
      NumberText(lum.UpcastAngle), lum.Description,         lum.LampText,
      lum.StoresCode,           NumberText(lum.LightSource), NumberText(lum.ClassificationType),
      NumberText(lum.IpRating),
  };
  std::string record = fields.front();
  for (size_t i = 1; i < fields.size(); ++i) record += "," + fields[i];
  return record;
}

void ItableSelectionForm::Open(const std::optional<std::string>& given) {
  state_.ItableSelectionCancelled = false;
  comboText_ = " " + given.value_or(state_.ItablePath);
  comboList_ = RememberedItableEntries(state_.Files.LuminairesUsedFile, state_.AppFolder);
  fieldsEnabled_ = true;
  buttonsEnabled_ = true;
}

void ItableSelectionForm::LeaveCombo() { comboText_ = TextAfterFocusLost(comboText_); }

std::string ItableSelectionForm::BrowseStartName() const { return Trim(comboText_); }

std::string ItableSelectionForm::BrowseStartFolder() const {
  const std::string name = BrowseStartName();
  return GivesFolder(name) ? FolderOf(name) : state_.AppFolder + FolderOf(name);
}

void ItableSelectionForm::EndBrowse(const std::optional<std::string>& chosen) {
  if (chosen) comboText_ = " " + Trim(*chosen);
  buttonsEnabled_ = true;
}

GetFileFailure ItableSelectionForm::Fail(GetFileFailure failure) {
  ShowValidationMessage(Validation(state_), host_, static_cast<ValidationCode>(failure), comboText_);
  return failure;
}

GetFileFailure ItableSelectionForm::Next() {
  comboText_ = Trim(comboText_);
  if (comboText_.empty()) return Fail(GetFileFailure::Blank);
  if (RejectComma(state_.ProductTitle, host_, comboText_)) return GetFileFailure::Comma;
  if (!GivesFolder(comboText_)) comboText_ = state_.AppFolder + comboText_;
  if (!FileExists(comboText_)) return Fail(GetFileFailure::NotFound);

  fieldsEnabled_ = false;
  if (IsPhotometricFile(comboText_)) {
    pendingConversion_ = comboText_;
    return GetFileFailure::None;
  }
  state_.ItablePath = comboText_;
  state_.LuminaireBackPressed = false;
  return GetFileFailure::None;
}

bool ItableSelectionForm::ConversionClosed(const std::optional<std::string>& written) {
  pendingConversion_.clear();
  if (!written) {
    fieldsEnabled_ = true;
    return false;
  }
  comboText_ = *written;
  state_.ItablePath = *written;
  state_.LuminaireBackPressed = false;
  return true;
}

bool ItableSelectionForm::LuminaireClosed() {
  fieldsEnabled_ = true;
  if (state_.LuminaireBackPressed) return false;
  // The application folder was found writable at start-up; a failed write
  // only loses what the next start-up would offer first.
  WriteSettingsRecord(state_.Files.UserSettingsFile, 1, LastUsedItableRecord(state_));
  return true;
}

void ItableSelectionForm::Cancel() { state_.ItableSelectionCancelled = true; }

}  // namespace wayglow
