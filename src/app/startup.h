#pragma once
// The two ends of a run: filling the state at start-up (everything that needs
// no window) and the clean-up at shut-down.
#include <optional>
#include <string>

#include "app/app_folders.h"
#include "base/file_util.h"

namespace wayglow {

struct AppState;

// Message texts of the start-up checks (shown by the front end, which then ends).
std::string SecondInstanceMessage();
std::string WriteAccessDeniedMessage(const std::string& appFolder);
std::string NoCompanyNameMessage();

// A second start that names an I-table hands it to the running program,
// which takes it unless it is busy (a dialog or a calculation in progress) or
// in multi file mode; NoAnswer when it could not be reached at all.
enum class HandOverReply { Accepted, Busy, MultiFileMode, NoAnswer };
HandOverReply HandOverAnswer(bool busy, bool multiFileMode);
// The second start's message when the file was not taken.
std::string HandOverRefusedMessage(HandOverReply reply, const std::string& path);

// The application folder from the executable's folder: the folder and a
// separator, trimmed of blanks, ending in exactly one separator ("/" for the
// root); blanks at the end of the folder's own name are kept.
std::string AppFolderFrom(const std::string& programFolder);

// Creates, writes, closes and deletes AppFolder + "00000000.tmp"; false when
// any step fails.
bool TestWriteAccess(const std::string& appFolder);

// Fills the state as the start-up sequence does, short of the windows: texts
// and constants, the file catalogue (three temporary names), the clean-up and
// migration of older settings files, the output settings, the job name, the
// company name, the luminaire and set-up defaults and the last used I-table
// and luminaire (record 1 of the user settings). `workFolder` stands for the
// process's current directory. Every field gets its start-up value, except
// what only the front end knows and may set before or after: PrinterName (the
// default printer's name in upper case), FormForeColour and FixedRunDate.
// The write-access test (TestWriteAccess) comes first, from the front end.
// The resources are read from `folders.Resources`, everything else lives in
// `folders.App`; the overload with one folder takes it for both.
void InitialiseState(AppState& state, const AppFolders& folders, const std::string& workFolder,
                     const SecondsTimer& timer = SystemSecondsSinceMidnight);
void InitialiseState(AppState& state, const std::string& appFolder, const std::string& workFolder,
                     const SecondsTimer& timer = SystemSecondsSinceMidnight);

// The frame window's caption: "ORVANE - " and the report title.
std::string FrameCaption(const AppState& state);

// Converts the older luminaire file (472-byte records) into the new one
// (512-byte records): record 1 and records 2 up to the count held in record 1,
// each followed by 20 blanks; records past the end of the old file are not
// made up. The new file is written as a whole; false when the old file cannot
// be read or the new one cannot be written.
bool ConvertOldLuminaireFile(const std::string& oldPath, const std::string& newPath);

// Frame placement in position units (twips): 9700 wide, 8500 high, centred in
// the work area with a negative edge moved to 1, or at the remembered left and
// top of record 5 of the user settings.
struct FramePlacement {
  int Left = 0, Top = 0, Width = 9700, Height = 8500;
};
FramePlacement PlaceFrame(const AppState& state, int workLeft, int workTop, int workWidth, int workHeight);

// The shut-down clean-up: deletes the working files and "tf*.tmp" in the work
// folder, then remembers the frame position in record 5 of the user settings
// unless the frame is minimised (height 1000 position units or less).
void Shutdown(const AppState& state, int frameLeft, int frameTop, int frameHeight);

}  // namespace wayglow
