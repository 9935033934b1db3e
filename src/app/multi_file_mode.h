#pragma once
// Multi file (batch) mode: the remembered folder and luminaire data of the
// last batch, the selection of files, entering and leaving the mode, and the
// run of a spacing table over the I-tables in hand.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "photometry/luminaire_data.h"

namespace wayglow {

struct MultiFileModeRecord {
  std::string Folder;
  LuminaireData Luminaire;
};

// Reads MultiFileModeFile; std::nullopt when it is missing or cannot be read.
std::optional<MultiFileModeRecord> ReadMultiFileModeFile(const std::string& path);
// Writes it anew (replacing it); false on failure.
bool WriteMultiFileModeFile(const std::string& path, const MultiFileModeRecord& record);

struct AppState;
class Host;

inline constexpr int kMultiFileMinimum = 2;
inline constexpr int kMultiFileMaximum = 200;
inline constexpr const char* kMultiFilePattern = "*.cie";  // the selection dialog's first pattern
inline constexpr const char* kMultiResultsName = "MultiResults.dat";
inline constexpr int kMultiResultsHelpTopic = 3100;

// ------------------------------------------------------------ the mode

// Where the selection dialog starts: the first line of MultiFileModeFile, or
// "" when there is none. A file whose first line cannot be read (an empty file
// included) is deleted.
std::string MultiFilesStartFolder(const AppState& state);

// The selection dialog's Next: the names selected in `folder`, in the order of
// its file list. Message 28 at the 201st name, message 27 for fewer than two
// (false, the dialog stays open); otherwise MultiFileNames, MultiFileCount and
// MultiFileFolder (with one trailing separator) are set.
bool AcceptMultiFileSelection(AppState& state, Host& host, const std::string& folder,
                              const std::vector<std::string>& selectedNames);
// The selection dialog's Cancel.
void CancelMultiFileSelection(AppState& state);

// Entering: the mode is on while the selection and the luminaire description
// are shown. Then either Complete (both accepted: MultiFileModeFile written
// anew from the folder and state.Luminaire; false when it cannot be written,
// the mode stays on) or Cancel (the mode off again).
void BeginMultiFileMode(AppState& state);
bool CompleteMultiFileMode(AppState& state);
void CancelMultiFileMode(AppState& state);
// Leaving: the information message, then the mode off with no files.
void LeaveMultiFileMode(AppState& state, Host& host);

// ------------------------------------------------------------ a spacing-table run

// The I-table a run is working on: file `Number` of `Count` (1-based), its path.
struct ItableInHand {
  int Number = 1;
  int Count = 1;
  std::string Path;
};

// One I-table's spacing table, called with the I-table read into
// state.CurrentItable: it writes the report and hands it over
// (HandOverReport of the report file conventions). Returns false when a report could not be written,
// after telling the user; the run then stops.
using ItableCalculation = std::function<bool(AppState& state, Host& host, const ItableInHand& itable)>;

struct SpacingRunOutcome {
  int Reported = 0;            // I-tables whose calculation handed its report over
  int Unreadable = 0;          // I-tables skipped with message 29
  bool ReportFailed = false;   // a report could not be written; the run stopped
  bool ProgramMustEnd = false; // an intensity above 9999 (message 32 shown)
};

// Runs a spacing table over the current I-table, or in multi file mode over
// the selected ones: MultiResultsPath is set and the old results file deleted
// first. For each file the processing caption is shown, MultiItablePath set,
// the working copy prepared and read (with the 9999 limit when
// `checkValueLimit`); an unreadable file gives message 29 and the run goes on.
// In multi file mode the gathered results are shown at the end (help topic
// 3100), if any report reached them.
SpacingRunOutcome RunOverItables(AppState& state, Host& host, bool checkValueLimit,
                                 const ItableCalculation& calculation);

}  // namespace wayglow
