#pragma once
// A design job: one file (*.wayglow) that holds everything needed to make a
// design's spacing tables again, months later, on another machine: the
// I-table's text itself with its original path and SHA-256, the luminaire
// description, the set-up of each table, the company and job names and a
// note. The file is JSON; docs/design-job-format.md describes it.
//
// A job is read into a validated DesignJob first and only then applied to the
// session, so a file that is refused changes nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "base/file_util.h"

namespace wayglow {

class Host;

// The format version this program writes, and the newest it reads. A change
// that an older program would misread raises it; fields an older program may
// ignore are added without a new version (readers ignore unknown fields).
inline constexpr int kJobFormatVersion = 1;
inline constexpr const char* kJobFormatName = "Wayglow design job";
inline constexpr const char* kJobFileExtension = ".wayglow";
// The recovery copy of a job with unsaved changes, in the data folder.
inline constexpr const char* kJobRecoveryName = "Quillon-JobRecovery.wayglow";
// The last jobs opened or saved, newest first, one path a line.
inline constexpr const char* kRecentJobsName = "Quillon-RecentJobs.txt";
inline constexpr size_t kRecentJobCount = 6;
// The longest note a job holds, in characters.
inline constexpr size_t kMaxJobNoteChars = 4000;
// The name a job gets while the designer has given none.
inline constexpr const char* kUntitledJobName = "Untitled job";
// The lowest mounting height the set-up form takes, metres.
inline constexpr float kMinJobHeight = 0.5f;

struct JobItable {
  std::string Path;    // where the I-table was read from
  std::string Text;    // its bytes (Windows-1252), exactly as read
  std::string Sha256;  // of Text
};

struct DesignJob {
  int Version = kJobFormatVersion;
  std::string CompanyName, JobName, Note;
  JobDetails Details;  // written only when some field is filled
  JobItable Itable;
  std::optional<ItableOrigin> ConvertedFrom;
  LuminaireData Luminaire;
  std::optional<MaintenanceFactorChoices> MfCalculator;
  std::optional<TableSetup> Local, Pathway;
  // The operating profile of the energy figures; an old job has the default.
  OperatingProfile Profile;
  // A recovery copy's job file (empty for a job never saved); not part of a saved job.
  std::string RecoveryOf;
};

struct JobReadResult {
  std::optional<DesignJob> Job;
  std::string Error;  // why it was refused, naming the field
};

// Reads the text of a job file. Refuses bad JSON, a newer format version, a
// missing or wrong field, and stored I-table text that does not match its
// checksum, each with a message that names the field.
JobReadResult ParseDesignJob(std::string_view text);
JobReadResult ReadDesignJob(const std::string& path);

// The file's text: pretty-printed JSON, ending in a line break. Control
// characters of its free texts are blanks (a note keeps its line breaks).
std::string DesignJobText(const DesignJob& job);
// Writes the job, unless its own reader would refuse it (the reason then names
// the field: a comma in the company name, a blank job name).
WriteResult WriteDesignJob(const std::string& path, const DesignJob& job);

// The job of the session as it stands: the I-table's text (from its file, or
// the job's stored copy), the luminaire, each table's set-up (the one last
// calculated, or the form's saved record), names and note. std::nullopt with
// `error` when there is no single I-table to keep.
std::optional<DesignJob> CaptureDesignJob(const AppState& state, std::string& error);

// Makes the job the session's: its stored I-table is written out and read
// (the working copy made from the stored text, never from the original file),
// then the luminaire, set-ups, names and note replace the session's and
// JobFilePath becomes `jobPath`. On failure `error` says why and nothing of
// the session has changed.
bool ApplyDesignJob(AppState& state, Host& host, const DesignJob& job, const std::string& jobPath,
                    std::string& error);

// How the I-table file a job names stands against the job's stored text.
enum class JobItableFileState { Same, Missing, Differs };
JobItableFileState CompareJobItable(const DesignJob& job);
// The job with the I-table file's present text in place of the stored one
// (std::nullopt when the file cannot be read).
std::optional<DesignJob> WithItableFromFile(const DesignJob& job);

// The message when the original I-table file differs from the job's copy.
std::string ItableDiffersText(const DesignJob& job);

// The last jobs, newest first; adding one moves it to the front.
std::vector<std::string> ReadRecentJobs(const std::string& listFile);
bool AddRecentJob(const std::string& listFile, const std::string& jobPath);

}  // namespace wayglow
