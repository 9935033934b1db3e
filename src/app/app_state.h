#pragma once
// The one state record of the running program, and the table of its working
// and settings files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/job_details.h"
#include "app/multi_file_mode.h"
#include "app/multi_results_csv.h"
#include "base/validation.h"
#include "design/design_setup.h"
#include "design/energy.h"
#include "design/spacing_table.h"
#include "exchange/conversion_handover.h"
#include "photometry/itable.h"
#include "photometry/luminaire_data.h"
#include "reports/output_settings.h"
#include "tools/maintenance_factor.h"

namespace wayglow {

struct FileCatalogue {
  std::string WorkingItableFile;     // AppFolder + temp name
  std::string SettingsFile;          // "Quillon.cfg"
  std::string SampleItableFile;      // ResourceFolder + the bundled sample I-table
  std::string LastSpacingTableFile;  // temp name in the working directory
  std::string UserSettingsFile;      // "Quillon-user.cfg"
  std::string LuminairesUsedFile;    // "Quillon-LuminairesUsed.dat"
  std::string LtpsIntermediateFile;  // "Quillon-LtpsIntermediate.dat"
  std::string GridValuesFile;        // "Quillon-GridValues.dat"
  std::string ReportWorkFile;        // AppFolder + temp name
  std::string SkipStartupFile;       // "Quillon-SkipStartup.txt"
  std::string MultiFileModeFile;     // "Quillon-MultiFileMode.dat"
  std::string OutputSettingsFile;    // "Quillon-Output.cfg"
  std::string JobNameFile;           // "Quillon-JobName.txt"
  std::string UserLtpsFile;          // "Quillon-UserLTPs.dat"
  std::string SaveFolderFile;        // "Quillon-SaveFolder.txt": where reports and pictures were last saved
  std::string ConversionsFile;       // "Quillon-Conversions.dat": what conversions hand on
  std::string WindowsFile;           // "Quillon-Windows.cfg": sizes and choices of the picture windows
};

inline constexpr const char* kSampleItableName = "Sample-PostTop-150W.cie";

// A date and time, as printed in the run footer of reports.
struct RunDateTime {
  int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

struct Rgb {
  int Red = 0, Green = 0, Blue = 0;
};

// What the single file session holds while multi file mode runs its own
// luminaire and set-up: taken on entering the mode and put back on leaving it
// (or on cancelling), so that a batch never changes the open I-table or job.
struct SingleFileSession {
  std::string ItablePath, ItableHeaderLine, JobItableFile;
  ITable CurrentItable;
  LuminaireData Luminaire;
  std::optional<MaintenanceFactorChoices> MfChoices;
  std::optional<ItableOrigin> ItableConvertedFrom;
  int16_t CalcMode = 0;
  DesignSetup Setup;
  std::string JobName, EpvSwitch;
  UserLtps UserLtpValues;
  float FluxDeratingFactor = 1.0f;
  std::optional<TableSetup> LocalTable, PathwayTable;
  std::vector<CompliantGrid> LastSpacingGrids;
  std::vector<SpacingRunSummary> LastSpacingSummaries;
  std::optional<std::string> WorkingCopy;  // the bytes of the working I-table file
};

struct AppState {
  std::string AppFolder;  // settings and working files; ends in exactly one separator
  // The shared resources (sample I-table, help file, documents, start-page
  // picture): the application folder, or an installation's share folder.
  std::string ResourceFolder;
  // Folder that stands for the process's current directory (the last spacing
  // table and the "tf*.tmp" clean-up live there).
  std::string WorkFolder;

  std::string VersionText = "3.05";
  std::string BuildText = "(Built: 21/5/11)";
  std::string ProductTitle = "Wayglow";
  std::string StandardName = "AS/NZS 1158.3.1:2005";
  std::string StandardNote =
      " and AS/NZS 1158.2:2005 (including Amdt 1-2008; Amdt 2-2010 and Amdt 1-2008 respectively)";
  std::string ReportTitle = "Wayglow - AS/NZS 1158.3.1:2005";
  std::string AdjustedAtG0Note = "(Photometric data adjusted at G=0)";
  std::string HelpFilePath;
  std::string UwlrResultStem;
  std::string PrinterName;

  float DegreesPerRadian = 57.29577951f;
  float MinMountingHeight = 0.5f;
  float EpvPlaneHeight = 1.5f;

  std::string ItablePath;
  std::string ItableHeaderLine;
  ITable CurrentItable;
  LuminaireData Luminaire;
  // What the maintenance factor calculator was last given, with the MF it
  // gave: it describes the luminaire's MF only while StandingMfChoices says so
  // (the job keeps it, the design report tells how the MF was found).
  std::optional<MaintenanceFactorChoices> MfChoices;
  // Set when the current I-table was converted from a maker's file.
  std::optional<ItableOrigin> ItableConvertedFrom;
  // The last conversion of this session and the I-table it wrote: an I-table
  // loaded from that file takes it as its origin.
  std::optional<ItableOrigin> LastConversion;
  std::string LastConversionTarget;
  // A design job's stored I-table text written out: while set, the tools read
  // the I-table's numbers from it in place of ItablePath (which the reports
  // still print). Cleared when an I-table is loaded from its own file.
  std::string JobItableFile;

  int16_t CalcMode = 0;  // 2 local roads, 3 pathways
  DesignSetup Setup;
  std::string JobName;
  UserLtps UserLtpValues;
  float FluxDeratingFactor = 1.0f;
  std::string EpvSwitch;
  std::string CompanyName;
  // The design job open in this session (empty when none): its file and the
  // designer's free note, which the design report prints under the job name.
  std::string JobFilePath;
  std::string JobNote;
  // Project, site, client, who designed, checked and approved, the document
  // number and its revisions: the design report's front page and footers.
  JobDetails Details;
  // A design job is open (begun, opened, saved or restored; JobFilePath may
  // still be empty). The set-up each spacing table last calculated, or took
  // from the job: while a job is open the set-up form of a mode starts from
  // these (each table keeping its own user LTPs) rather than from the shared
  // settings records.
  bool JobOpen = false;
  std::optional<TableSetup> LocalTable, PathwayTable;
  // How the lighting runs over a year, for the energy figures of a design.
  OperatingProfile Profile;
  OutputSettings Output;

  bool MultiFileMode = false;
  std::string MultiFileFolder, MultiResultsPath, MultiItablePath;
  // Where a run's results and their table go when not beside the files ("":
  // MultiResults.dat and MultiResults.csv in the folder of the files).
  std::string MultiResultsAt, MultiResultsCsvAt;
  // The results of the run under way, gathered in memory: they replace the
  // results file whole at the end, so that the last results stay until the
  // new ones are complete.
  std::string MultiResultsText;
  // An IES or EULUMDAT file of a batch runs from memory: its converted
  // I-table's bytes while it is in hand (empty otherwise), read in place of
  // the file at MultiItablePath.
  std::string MultiItableText;
  std::vector<std::string> MultiFileNames;  // at most 200
  int16_t MultiFileCount = 0;
  // A batch's IES and EULUMDAT files run with each file's own flux (the flux
  // of the luminaire description then stands for the I-tables and for a file
  // that gives none); off: the description's flux for every file.
  bool MultiFileOwnFlux = true;
  // Each converted file of a batch runs with the light source its lamp text
  // names (the luminaire description's for a file that names none); off: the
  // description's light source for every file.
  bool MultiFileOwnLightSource = true;
  // The lamp set a batch's EULUMDAT files are converted with: 1-based, or
  // kAllLampSets (quillon-cli's --lamp-set; the first set otherwise).
  int BatchLampSet = 1;
  // The single file session while multi file mode is on.
  std::optional<SingleFileSession> SessionBeforeMultiFileMode;
  // What each file of the last batch found (its table of results), in order.
  std::vector<BatchFileResult> LastBatchResults;
  // What every file of that batch shared: its set-up as the table of results
  // names it, and the luminaires per span of its arrangement.
  BatchSetupText LastBatchSetup;
  float LastBatchLuminairesPerSpan = 1.0f;

  // The compliant grids of the last spacing table the desktop ran (its
  // heat maps), in the order its grid pages come.
  std::vector<CompliantGrid> LastSpacingGrids;
  // Each I-table's summary of that spacing table, for its design report.
  std::vector<SpacingRunSummary> LastSpacingSummaries;

  int16_t ReportHelpTopic = 0;
  std::string ViewerReportPath;
  std::string DisplayedDocument;

  float UwlrRangeStart = 0, UwlrRangeFinish = 0, UwlrRangeIncrement = 0;
  bool UwlrRangeCancelled = false;
  bool ItableSelectionCancelled = false;
  bool LuminaireBackPressed = false;

  Rgb FormBackColour{192, 192, 192};
  Rgb FormForeColour{0, 0, 0};
  std::string LastTempStamp;
  // When set, reports print this run date and time instead of the clock's.
  std::optional<RunDateTime> FixedRunDate;

  FileCatalogue Files;
};

// What the validation messages take from the session.
inline ValidationContext Validation(const AppState& state) {
  return {state.ProductTitle, state.MinMountingHeight};
}

}  // namespace wayglow
