#pragma once
// The I-table selection dialog (FrmGetFile) without its window: the combo of
// I-tables used before, Browse, the checks of "&Next -->", and the last used
// I-table and luminaire written to the user settings once the luminaire
// description was accepted.
//
// The desktop dialog binds its widgets to this form and runs the luminaire
// description (FrmLumDesc) between Next and LuminaireClosed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "photometry/itable_reader.h"

namespace wayglow {

struct AppState;
class Host;

// The open-file dialog of Browse: its title and its filters, in order.
inline constexpr const char* kItableBrowseTitle = "Select I-Table File";
struct FileFilter {
  const char* Description;
  const char* Pattern;
};
// A photometric file from outside chosen there is converted first.
inline constexpr std::array<FileFilter, 4> kItableBrowseFilters = {{
    {"CIE Files (*.cie)", "*.cie"},
    {"Data Files (*.dat)", "*.dat"},
    {"Photometric files (*.ies *.ldt)", "*.ies *.ldt"},
    {"All Files (*.*)", "*.*"},
}};

// The combo's list: the I-tables remembered in `luminairesUsedFile`, each
// after one leading blank, sorted without regard to letter case. A path in
// `appFolder` is listed by its bare name; a path with no folder is not listed.
std::vector<std::string> RememberedItableEntries(const std::string& luminairesUsedFile, const std::string& appFolder);

// Why "&Next -->" stopped. The numbered ones are the validation codes they show.
enum class GetFileFailure : int16_t {
  None = 0,
  NotFound = 1,  // no such file (message 1 names it)
  Blank = 6,     // nothing typed
  Comma = 102,   // the name holds a comma (the comma message)
};

// An I-table named when the program is started ("quillon FILE", a file
// opened from the file manager), checked before Open I-Table is filled in with
// it: std::nullopt when it can be opened (an I-table, or a photometric file
// that Next hands to the conversion), otherwise the message that says why not
// (missing, not a file, not an I-table). TAB messages of the file show as Open
// I-Table shows them. It is read into a working copy of its own in
// `scratchFolder`, removed again.
std::optional<std::string> GivenItableProblem(Host& host, const std::string& path, const std::string& scratchFolder);

// The session's reading of its working copy: state.Files.WorkingItableFile
// into state.CurrentItable and state.ItableHeaderLine, as ReadItable reads it.
LoadResult LoadItable(AppState& state, Host& host, bool checkValueLimit = false);
// The same for an I-table held in memory (`text`, its bytes): its working copy
// made and read in memory, no file written.
LoadResult LoadItableText(AppState& state, Host& host, const std::string& text, bool checkValueLimit = false);

// The text of record 1 of the user settings: the I-table path and the nine
// luminaire values, ten fields joined by commas.
std::string LastUsedItableRecord(const AppState& state);

class ItableSelectionForm {
 public:
  ItableSelectionForm(AppState& state, Host& host) : state_(state), host_(host) {}

  // Opening: not cancelled, the combo shows the current I-table path (or the
  // given one) after one blank, its list the remembered I-tables; every
  // control enabled.
  void Open(const std::optional<std::string>& given = std::nullopt);

  // Combo1: its text, and what it shows after losing the focus (one blank
  // followed by the text trimmed).
  const std::string& ComboText() const { return comboText_; }
  void SetComboText(std::string text) { comboText_ = std::move(text); }
  void LeaveCombo();
  const std::vector<std::string>& ComboList() const { return comboList_; }

  // "B&rowse...": the three buttons are disabled while the open-file dialog
  // is shown; it starts from StartName. A chosen file goes into the combo
  // after one blank; std::nullopt is a cancelled dialog and changes nothing.
  std::string BrowseStartName() const;
  // The folder it starts in: the name's own, or for a name without its
  // folder the application folder (with any subfolder the name gives).
  std::string BrowseStartFolder() const;
  void BeginBrowse() { buttonsEnabled_ = false; }
  void EndBrowse(const std::optional<std::string>& chosen);

  // "&Next -->": the checks of the typed name, each failure shown by its
  // message with the focus on the combo. Passed: ItablePath is the file, the
  // five controls are disabled and the luminaire description must run now;
  // or, for a photometric file from outside (IES, EULUMDAT), ConversionPending:
  // the conversion must run first and ConversionClosed follow it.
  GetFileFailure Next();
  bool ConversionPending() const { return !pendingConversion_.empty(); }
  const std::string& PendingConversion() const { return pendingConversion_; }
  // The conversion closed: with the I-table it wrote, that I-table goes on to
  // the luminaire description as if chosen (true); cancelled, the dialog stays
  // open with its controls enabled (false).
  bool ConversionClosed(const std::optional<std::string>& written);
  // The luminaire description closed. True: it was accepted, record 1 of the
  // user settings is written and this dialog closes (selection accepted).
  // False: it was left with Back; the controls are enabled again and this
  // dialog stays open with the new path.
  bool LuminaireClosed();

  // "&Cancel": the selection is cancelled and the dialog closes.
  void Cancel();

  // Label1 and Combo1 / the three buttons.
  bool FieldsEnabled() const { return fieldsEnabled_; }
  bool ButtonsEnabled() const { return buttonsEnabled_ && fieldsEnabled_; }

 private:
  GetFileFailure Fail(GetFileFailure failure);

  AppState& state_;
  Host& host_;
  std::string comboText_;
  std::vector<std::string> comboList_;
  bool fieldsEnabled_ = true;
  bool buttonsEnabled_ = true;
  std::string pendingConversion_;
};

}  // namespace wayglow
