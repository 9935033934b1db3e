#pragma once
// The two listings of the current I-table: a table with its angles (gamma
// angles down, file azimuths across, in blocks of 14 columns) and the table
// rebuilt in the layout of the file. Both read the working copy that the last
// preparation of the I-table left in WorkingItableFile.
#include <cstdint>
#include <string>

namespace wayglow {

struct AppState;
class Host;

enum class ListingMode { WithAngles, AsInFile };

enum class ListingResult {
  Ok,                // written and handed over
  ItableUnreadable,  // the working copy could not be read as an I-table
  ReportNotWritten,  // the report file could not be created or written
};

// Help topic of a listing report: 29 with angles, 30 as in file.
int16_t ListingHelpTopic(ListingMode mode);

// Writes the listing of state.Files.WorkingItableFile into `reportPath`
// (title block, body, run footer). Shows nothing and hands nothing over.
ListingResult WriteItableListingFile(const AppState& state, ListingMode mode, const std::string& reportPath);

// The View menu command: writes the listing into ReportWorkFile, sets
// ReportHelpTopic and hands the report to ShowReport. A failure is shown to
// the user through the host and returned.
ListingResult WriteItableListing(AppState& state, Host& host, ListingMode mode);

}  // namespace wayglow
