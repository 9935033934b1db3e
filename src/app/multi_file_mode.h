#pragma once
// Multi file (batch) mode: the remembered folder and luminaire data of the
// last batch, the selection of files, entering and leaving the mode, and the
// run of a spacing table over the I-tables in hand.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/conversion_handover.h"
#include "photometry/luminaire_data.h"

namespace wayglow {

struct MultiFileModeRecord {
  std::string Folder;
  LuminaireData Luminaire;
  bool OwnFlux = true;  // photometric files of the batch run with their own flux
  bool OwnLightSource = true;  // ... and with the light source their lamp text names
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
// The results as a table for a spreadsheet, beside the results file.
inline constexpr const char* kMultiResultsCsvName = "MultiResults.csv";
inline constexpr int kMultiResultsHelpTopic = 3100;

// True for the name of a batch's own results (MultiResults.dat or .csv, any
// letter case), which a batch never takes as an input.
bool IsMultiResultsName(const std::string& name);

// ------------------------------------------------------------ the mode

// Where the selection dialog starts: the first line of MultiFileModeFile, or
// "" when there is none. A file whose first line cannot be read (an empty file
// included) is deleted.
std::string MultiFilesStartFolder(const AppState& state);

// The selection dialog's Next: the names selected in `folder`, in the order of
// its file list. Message 28 at the 201st name, message 27 for fewer than two
// (false, the dialog stays open); otherwise MultiFileNames, MultiFileCount and
// MultiFileFolder (with one trailing separator) are set. The results of an
// earlier batch (IsMultiResultsName) are left out, with a message each.
// `maximum` is the dialog's 200; quillon-cli's batch takes as many as it is given.
bool AcceptMultiFileSelection(AppState& state, Host& host, const std::string& folder,
                              const std::vector<std::string>& selectedNames, int maximum = kMultiFileMaximum);
// The selection dialog's Cancel.
void CancelMultiFileSelection(AppState& state);

// Entering: the mode is on while the selection and the luminaire description
// are shown. The mode works on a luminaire and set-up of its own: entering
// keeps the single file session (I-table, luminaire, set-ups, job name, the
// last spacing table) aside, and cancelling or leaving puts it back unchanged. Then either Complete (both accepted: MultiFileModeFile written
// anew from the folder and state.Luminaire; false when it cannot be written,
// the mode stays on) or Cancel (the mode off again).
void BeginMultiFileMode(AppState& state);
// The session as the single file mode holds it: `state` itself, or while the
// mode is on a copy with the kept session in place of the batch's luminaire
// and set-up (what a design job is saved from).
AppState SingleFileView(const AppState& state);
bool CompleteMultiFileMode(AppState& state);
void CancelMultiFileMode(AppState& state);
// Leaving: the information message, then the mode off with no files and the
// single file session as it was before entering.
void LeaveMultiFileMode(AppState& state, Host& host);

// ------------------------------------------------------------ a spacing-table run

// The I-table a run is working on: file `Number` of `Count` (1-based), its path.
struct ItableInHand {
  int Number = 1;
  int Count = 1;
  std::string Path;
  // Lines the report prints under the file's name: how an IES or EULUMDAT
  // file was converted, and whose flux it runs with. None for an I-table.
  std::vector<std::string> Notes;
  // Where an IES or EULUMDAT file's I-table came from; none for an I-table.
  std::optional<ItableOrigin> Origin;
};

// What one file's spacing table found, for the table of results.
struct FileSpacingResult {
  float Uwlr = 0;
  std::vector<float> Heights, Widths;
  std::vector<std::vector<float>> Spacing;  // [height][width]; 0 where none complies
  std::vector<std::vector<float>> Eav;      // the average illuminance at each spacing, shaped as Spacing
};

// One file of a batch in the table of results.
struct BatchFileResult {
  std::string File;         // the name in the folder
  std::string Format;       // "I-table", or the format of a converted file
  std::string StreetSide;   // a converted file's angle turned to the front ("" for an I-table)
  std::string Description;  // the file's own luminaire text (a converted file's, an I-table's header)
  float Flux = 0;
  // The luminaire of the file's run as the row states it: its light source
  // (a code of the luminaire description) and where that came from, the
  // de-rating of the flux, the maintenance factor and upcast.
  int16_t LightSource = kLightSourceNone;
  std::string LightSourceFrom;
  float Derating = 1.0f;
  float MaintenanceFactor = 0, Upcast = 0;
  std::string Problem;      // why the file gave no table ("" when it did)
  std::string Warning;      // what the conversion found doubtful in the file ("" none)
  FileSpacingResult Found;
  float SystemPower = 0;    // watts the file ran with; 0 unknown
  std::string Report;       // its page of the gathered results ("" when it gave none)
};

// One I-table's spacing table, called with the I-table read into
// state.CurrentItable: it writes the report and hands it over
// (HandOverReport of the report file conventions) and puts what it found into
// `found`. Returns false when a report could not be written, after telling
// the user; the run then stops.
using ItableCalculation =
    std::function<bool(AppState& state, Host& host, const ItableInHand& itable, FileSpacingResult& found)>;

struct SpacingRunOutcome {
  std::vector<BatchFileResult> Files;  // multi file mode: every file of the run, in order
  int Reported = 0;            // I-tables whose calculation handed its report over
  int Unreadable = 0;          // I-tables skipped with message 29
  bool ReportFailed = false;   // a report could not be written; the run stopped
  bool ProgramMustEnd = false; // an intensity above 9999 (message 32 shown)
};

// Runs a spacing table over the current I-table, or in multi file mode over
// the selected ones: MultiResultsPath is set (MultiResultsAt, or
// MultiResults.dat beside the files), and a run whose results or table would
// replace one of its own files is refused (message, ReportFailed). The
// reports are gathered in memory and written whole at the end, through the
// output helper (a name the program chose never through a link), so that a
// run that stops short leaves the last results as they were. For each file the processing caption is shown, MultiItablePath set,
// the working copy prepared and read (with the 9999 limit when
// `checkValueLimit`); an unreadable file gives message 29 and the run goes on.
// In multi file mode an IES or EULUMDAT file is converted in memory with its
// proposed street side (and its own flux, with MultiFileOwnFlux; its own
// system power when the description gives none); one that
// cannot be converted gets its reason in the results and the run goes on. The
// gathered results are shown at the end (help topic 3100), if any report
// reached them, and their table is written (MultiResultsCsvAt, or
// MultiResults.csv beside the files).
// The files' results are kept in state.LastBatchResults (with what the run's
// rows share: LastBatchSetup, LastBatchLuminairesPerSpan), and shown through
// host.ShowBatchResults.
SpacingRunOutcome RunOverItables(AppState& state, Host& host, bool checkValueLimit,
                                 const ItableCalculation& calculation);

}  // namespace wayglow
