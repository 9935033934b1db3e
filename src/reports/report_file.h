#pragma once
// A report being written: Windows-1252 text with CR LF line ends, composed
// from items the way every report writer does (text, plain numbers, print
// zones of 14 columns, tabs to a column).
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace wayglow {

struct AppState;
struct RunDateTime;
class Host;

inline constexpr const char* kFormFeedLine = "\f";

class ReportFile {
 public:
  // Creates or truncates the file. Check ok() (or use OpenReport).
  explicit ReportFile(const std::string& path);
  ReportFile(ReportFile&&) = default;
  ReportFile& operator=(ReportFile&&) = default;

  const std::string& Path() const { return path_; }
  bool ok() const { return static_cast<bool>(out_) && out_.is_open(); }

  // Composition of the current line.
  ReportFile& Text(const std::string& text);
  ReportFile& Number(float value);   // NumberText of the value and one blank
  ReportFile& Number(double value);
  ReportFile& Number(int value);
  ReportFile& Zone();                // blanks up to the next column 1 + 14k
  ReportFile& Tab(int column);       // blanks up to column (1-based); wraps when past it
  ReportFile& EndLine();             // ends the current line

  // Writes one whole line (the current composition, if any, ends first). Every
  // line is written with its control characters as blanks (PrintableText), but a
  // line of a form feed alone, the page end, as it is.
  ReportFile& Line(const std::string& text = "");

  // The column (1-based) at which the next character of the line goes.
  int Column() const;

  // Flushes and closes; false when anything failed to be written.
  bool Close();
  // True when a character of some line had no Windows-1252 form ("?" printed).
  bool ReplacedCharacters() const { return replaced_; }

 private:
  void Emit(const std::string& line);
  std::string path_;
  std::ofstream out_;
  std::string current_;
  bool pending_ = false;
  bool replaced_ = false;
};

// Opens a report at `path`, or std::nullopt when it cannot be created.
std::optional<ReportFile> OpenReport(const std::string& path);

// The six lines of the title block: report title and company name, centred in
// 81 columns, bold, underlined.
void WriteTitleBlock(ReportFile& report, const AppState& state);

// The fixed run time when there is one, or the system's local time now.
RunDateTime CurrentRunDateTime(const std::optional<RunDateTime>& fixed);
// "Run:  1/ 1/2027 at 09:05:03"
std::string RunText(const RunDateTime& when);

// The three footer lines: an empty line, a rule of 75 "-", and the version
// text with the run date and time ending in column 77; within a design job
// (JobFilePath set) a fourth names the job's file.
void WriteRunFooter(ReportFile& report, const AppState& state);

// Formats `value` by a number pattern ("###0", "##0.0", "0.0##") and
// right-aligns it in as many columns as the pattern has characters; a longer
// result keeps its rightmost characters. Rounding is half away from zero on the
// exact binary value. A value that rounds to zero is written without a sign.
std::string FormatRight(const std::string& pattern, double value);
// The same, right-aligned in `width` columns instead of the pattern's length.
std::string FormatRight(const std::string& pattern, double value, size_t width);
// The number formatted by the pattern, not aligned.
std::string FormatNumber(const std::string& pattern, double value);

// A path of 50 or more characters is shown as its first 49 characters and,
// on the next line, the rest. Returns {first part, rest} (rest empty if short).
std::pair<std::string, std::string> SplitLongPath(const std::string& path);

// `label` + path on one line; a path of 50 or more characters continues on a
// second line after `indent` blanks.
void WritePathLines(ReportFile& report, const std::string& label, const std::string& path, int indent);

// Tells the user that a report (or the multi file results) could not be written.
void ShowReportWriteFailure(const AppState& state, Host& host, const std::string& path);

// Closes a finished report, sets its help topic and hands it over with
// ShowReport; a warning says so when characters had to be printed as "?". When the report, or in multi file mode the results, cannot be
// written the user is told which file and the result is false.
bool HandOverReport(AppState& state, Host& host, ReportFile& report, int16_t helpTopic);

// Hands a closed report over: in multi file mode it is added to the results
// gathered in memory (state.MultiResultsText) with a form-feed line after it
// (false when the report cannot be read back);
// otherwise the viewer shows it and this returns when it is closed.
bool ShowReport(AppState& state, Host& host, const std::string& path);

}  // namespace wayglow
