/*
 * Holds the start-up and shut-down steps that need no window. It supplies message texts and the
 * running program's hand-over reply to the front end, derives folders, and probes write access.
 * InitialiseState resets the AppState and fills it in a fixed order. The file catalogue is filled
 * first, because the migration and every read after it go through the names it sets. PlaceFrame
 * reads record 5 of the user settings, the frame's remembered position, and Shutdown writes it.
 */
#include "app/startup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/app_state.h"
#include "base/record_file.h"
#include "base/text_util.h"
#include "reports/help_documents.h"
#include "reports/output_settings.h"

namespace wayglow {

std::string SecondInstanceMessage() {
  return "Another session of the Wayglow (Quillon.exe) program is already running.\r\r"
         "Unable to start another instance on this computer, try again later.";
}

std::string WriteAccessDeniedMessage(const std::string& appFolder) {
  return "In order for the Wayglow software to fully function Read/Write access is required to the following "
         "folder:\r\r       " +
         appFolder +
         "\r\rA check has been made and access has been denied.\r\r"
         "Please contact your IT support area to obtain full Read/Write access to this folder before continuing.";
}

std::string NoCompanyNameMessage() {
  return "Your Company Name has not been entered into this software.\r\r"
         "After clicking 'Ok' please enter your Company Name into the field shown on the screen.";
}

HandOverReply HandOverAnswer(bool busy, bool multiFileMode) {
  // Busy is checked first, so a program that is busy while in multi file mode answers Busy.
  if (busy) return HandOverReply::Busy;
  return multiFileMode ? HandOverReply::MultiFileMode : HandOverReply::Accepted;
}

std::string HandOverRefusedMessage(HandOverReply reply, const std::string& path) {
  const std::string file = "\r\r       " + path + "\r\r";
  switch (reply) {
    case HandOverReply::Busy:
      return "Wayglow is already running and busy with a dialog or a calculation, so it cannot open the file:" + file +
             "Finish that work first, then open the file again.";
    case HandOverReply::MultiFileMode:
      return "Wayglow is already running in multi file mode, so it cannot open the file:" + file +
             "Leave multi file mode first (File > Multi File Mode...), then open the file again.";
    // This case covers Accepted and NoAnswer. The substr drops the trailing "\r\r", so the message
    // ends right after the path.
    default:
      return SecondInstanceMessage() + "\r\rThe file could not be handed over to it:" + file.substr(0, file.size() - 2);
  }
}

std::string AppFolderFrom(const std::string& programFolder) {
  // The separator goes on before the blanks are trimmed: a folder whose name
  // ends in blanks keeps them.
  std::string folder = Trim(programFolder + kPathSeparator);
  // Collapses the doubled separator left when the folder already ended in one: "/opt/app/" becomes
  // "/opt/app//", then "/opt/app/". The size check keeps "/" for the root.
  while (folder.size() > 1 && folder.back() == kPathSeparator && folder[folder.size() - 2] == kPathSeparator) {
    folder.pop_back();
  }
  return folder;
}

bool TestWriteAccess(const std::string& appFolder) {
  const std::string probe = JoinPath(appFolder, "00000000.tmp");
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "Testing read/write access to application path\r\n";
    out.close();
    // A failed write or flush sets the fail bit, which is checked after close. The probe is then
    // removed so that it is not left behind.
    if (out.fail()) {
      std::error_code ignored;
      std::filesystem::remove(probe, ignored);
      return false;
    }
  }
  std::error_code ec;
  return std::filesystem::remove(probe, ec) && !ec;
}

std::string FrameCaption(const AppState& state) { return "ORVANE - " + state.ReportTitle; }

bool ConvertOldLuminaireFile(const std::string& oldPath, const std::string& newPath) {
  constexpr int kOldRecordSize = 472;
  constexpr int kNewRecordSize = 512;
  const std::string blanks(20, ' ');
  const auto old = ReadWholeFile(oldPath);
  if (!old) return false;
  // The count is 16-bit; records past the end of the old file would only be
  // blanks, so a damaged count never makes a huge file.
  const std::string first = RecordBytes(*old, kOldRecordSize, 1);
  // Rounds up: a 945-byte old file counts as 3 records, the last one partial.
  const int present = static_cast<int>((old->size() + kOldRecordSize - 1) / kOldRecordSize);
  // A count of 10 in a two-record file gives last = 2. A count of 0 or less skips the loop, so
  // only record 1 is written.
  const int last = std::min<int>(RoundToInt16(LeadingNumber(first)), present);
  std::string converted = MakeRecord(kNewRecordSize, first + blanks);
  for (int k = 2; k <= last; ++k) {
    converted += MakeRecord(kNewRecordSize, RecordBytes(*old, kOldRecordSize, k) + blanks);
  }
  return WriteWholeFile(newPath, converted);
}

namespace {

void FillFileCatalogue(AppState& state, const SecondsTimer& timer) {
  const std::string& app = state.AppFolder;
  FileCatalogue& files = state.Files;
  // The three temporary names, in this order. Each is checked against the
  // folder it will live in; a name already given out is never given again.
  std::vector<std::string> given;
  const auto tempName = [&](const std::string& folder) {
    std::string name;
    do {
      name = UniqueTempName(state.LastTempStamp, folder, timer);
    } while (std::find(given.begin(), given.end(), name) != given.end());
    given.push_back(name);
    return JoinPath(folder, name);
  };
  files.WorkingItableFile = tempName(app);
  files.LastSpacingTableFile = tempName(state.WorkFolder);
  files.ReportWorkFile = tempName(app);

  // Every other catalogue name is the application folder plus a fixed name; only the sample
  // I-table comes from the resource folder.
  files.SettingsFile = app + "Quillon.cfg";
  files.SampleItableFile = state.ResourceFolder + kSampleItableName;
  files.UserSettingsFile = app + "Quillon-user.cfg";
  files.LuminairesUsedFile = app + "Quillon-LuminairesUsed.dat";
  files.LtpsIntermediateFile = app + "Quillon-LtpsIntermediate.dat";
  files.GridValuesFile = app + "Quillon-GridValues.dat";
  files.SkipStartupFile = app + "Quillon-SkipStartup.txt";
  files.MultiFileModeFile = app + "Quillon-MultiFileMode.dat";
  files.OutputSettingsFile = app + "Quillon-Output.cfg";
  files.JobNameFile = app + "Quillon-JobName.txt";
  files.UserLtpsFile = app + "Quillon-UserLTPs.dat";
  files.SaveFolderFile = app + "Quillon-SaveFolder.txt";
  files.ConversionsFile = app + "Quillon-Conversions.dat";
  files.WindowsFile = app + "Quillon-Windows.cfg";
}

// Settings files of the older program generation are copied to their new
// names once; the older luminaire file is converted.
void MigrateOlderSettings(const AppState& state) {
  const std::string& app = state.AppFolder;
  const FileCatalogue& files = state.Files;
  const auto migrate = [](const std::string& from, const std::string& to) {
    // Copies only while the new file is missing, so a settings file already in use is never
    // overwritten.
    if (!FileExists(to) && FileExists(from)) CopyFileTo(from, to);
  };
  migrate(app + "Tarnix.cfg", files.SettingsFile);
  migrate(app + "Tarnix-User.cfg", files.UserSettingsFile);
  // The help file is a resource: an installation's share folder is never written.
  if (state.ResourceFolder == app) migrate(app + "Tarnix.hlp", state.HelpFilePath);
  // The old UWLR104 file is deleted and the old luminaire file converted only while the new
  // luminaire file is missing.
  if (!FileExists(files.LuminairesUsedFile)) {
    DeleteFiles(app + "UWLR104.dat");
    const std::string old = app + "LuminaireDescriptions.dat";
    if (FileExists(old)) ConvertOldLuminaireFile(old, files.LuminairesUsedFile);
  }
}

// Record 1 of the user settings: the last used I-table and luminaire, in 7
// fields (older files) or 9 and 10.
void ReadLastUsedLuminaire(AppState& state) {
  const std::string record = ReadSettingsRecord(state.Files.UserSettingsFile, 1);
  if (record.empty()) return;
  const std::vector<std::string> f = SplitFields(record);
  const size_t count = f.size();
  // Accepts exactly 7 fields, or 9 and more. Fewer than 7, or exactly 8, leaves the defaults
  // InitialiseState set, which also guards the f[0] to f[6] reads.
  if (count != 7 && count < 9) return;
  LuminaireData& lum = state.Luminaire;
  state.ItablePath = f[0];
  lum.LampFlux = LeadingSingle(f[1]);
  lum.MaintenanceFactor = LeadingSingle(f[2]);
  lum.UpcastAngle = LeadingSingle(f[3]);
  lum.Description = f[4];
  lum.LampText = f[5];
  lum.StoresCode = f[6];
  // A 7-field record carries no light source or classification, so both are set explicitly;
  // IpRating is left untouched.
  if (count == 7) {
    lum.LightSource = kLightSourceNone;
    lum.ClassificationType = 0;
    return;
  }
  lum.LightSource = RoundToInt16(LeadingNumber(f[7]));
  lum.ClassificationType = RoundToInt16(LeadingNumber(f[8]));
  lum.IpRating = count >= 10 ? RoundToInt16(LeadingNumber(f[9])) : int16_t{0};
}

}  // namespace

void InitialiseState(AppState& state, const std::string& appFolder, const std::string& workFolder,
                     const SecondsTimer& timer) {
  InitialiseState(state, AppFolders{appFolder, appFolder}, workFolder, timer);
}

void InitialiseState(AppState& state, const AppFolders& folders, const std::string& workFolder,
                     const SecondsTimer& timer) {
  // Start from the start-up values of every field; keep what only the front
  // end knows.
  AppState fresh;
  fresh.PrinterName = state.PrinterName;
  fresh.FormForeColour = state.FormForeColour;
  fresh.FixedRunDate = state.FixedRunDate;
  state = std::move(fresh);

  state.VersionText = kProgramVersion;
  state.BuildText = "(Built: 21/5/11)";
  state.FormBackColour = Rgb{192, 192, 192};
  state.ProductTitle = "Wayglow";

  // Both folders end in one separator, which the plain concatenations below (help file, result
  // stem, catalogue names) rely on.
  state.AppFolder = AppFolderFrom(folders.App);
  state.ResourceFolder = AppFolderFrom(folders.Resources);
  state.WorkFolder = workFolder;
  state.HelpFilePath = state.ResourceFolder + "Quillon.hlp";

  state.DegreesPerRadian = 57.29577951f;
  state.EpvPlaneHeight = 1.5f;
  state.AdjustedAtG0Note = "(Photometric data adjusted at G=0)";
  state.UwlrResultStem = state.AppFolder + "Quillon-Uwlr104.";
  state.MinMountingHeight = 0.5f;
  state.MultiFileMode = false;

  // The catalogue must come before the migration and the reads below, which all use its names.
  FillFileCatalogue(state, timer);
  DeleteFiles(state.AppFolder + "Tarnix.ini");
  MigrateOlderSettings(state);

  state.Output = ReadOutputSettings(state.Files.OutputSettingsFile);
  state.JobName = "";
  if (FileExists(state.Files.JobNameFile)) state.JobName = ReadFirstLine(state.Files.JobNameFile).value_or("");

  state.StandardName = "AS/NZS 1158.3.1:2005";
  state.StandardNote =
      " and AS/NZS 1158.2:2005 (including Amdt 1-2008; Amdt 2-2010 and Amdt 1-2008 respectively)";
  // Set after StandardName, which it includes; FrameCaption builds on this title.
  state.ReportTitle = "Wayglow - " + state.StandardName;

  state.CompanyName = "";
  if (FileExists(state.Files.SettingsFile)) {
    const std::string record = ReadSettingsRecord(state.Files.SettingsFile, 1);
    const std::vector<std::string> fields = SplitFields(record);
    // The company name is taken only when record 1 holds exactly one field; otherwise it stays
    // empty.
    if (!record.empty() && fields.size() == 1) state.CompanyName = Trim(fields[0]);
  }

  state.Luminaire = LuminaireData{};
  state.Setup = DesignSetup{};
  // The sample I-table is the default until ReadLastUsedLuminaire finds a valid record 1.
  state.ItablePath = state.Files.SampleItableFile;
  ReadLastUsedLuminaire(state);
}

namespace {
int RoundPosition(double v) {
  // Clamps to the int range, so a huge remembered value cannot overflow the cast: 3e10 gives
  // INT_MAX.
  const double r = std::nearbyint(v);
  if (r > INT_MAX) return INT_MAX;
  if (r < INT_MIN) return INT_MIN;
  return static_cast<int>(r);
}
}  // namespace

FramePlacement PlaceFrame(const AppState& state, int workLeft, int workTop, int workWidth, int workHeight) {
  FramePlacement frame;
  // A work area of 0, 0, 15360, 11520 gives left 2830 and top 1510.
  frame.Left = workLeft + (workWidth - frame.Width) / 2;
  frame.Top = workTop + (workHeight - frame.Height) / 2;
  if (frame.Left < 0) frame.Left = 1;
  if (frame.Top < 0) frame.Top = 1;
  const std::vector<std::string> fields = SplitFields(ReadSettingsRecord(state.Files.UserSettingsFile, 5));
  // The remembered position replaces the centred one only when record 5 holds exactly two fields.
  // It is not checked against the work area.
  if (fields.size() == 2) {
    frame.Left = RoundPosition(LeadingNumber(fields[0]));
    frame.Top = RoundPosition(LeadingNumber(fields[1]));
  }
  return frame;
}

void Shutdown(const AppState& state, int frameLeft, int frameTop, int frameHeight) {
  DeleteFiles(state.Files.WorkingItableFile);
  DeleteFiles(state.Files.LastSpacingTableFile);
  DeleteFiles(state.Files.ReportWorkFile);
  DeleteFiles(state.MultiResultsPath);
  // Removes every "tf*.tmp" regular file in the work folder, not only the names this run was
  // given.
  DeleteFiles(JoinPath(state.WorkFolder, "tf*.tmp"));
  // A minimised frame is no more than 1000 units high: its position is not worth keeping.
  if (frameHeight > 1000) {
    // Writes "left,top", the two fields PlaceFrame reads back at the next start.
    WriteSettingsRecord(state.Files.UserSettingsFile, 5, NumberText(frameLeft) + "," + NumberText(frameTop));
  }
}

}  // namespace wayglow
