#include "reports/report_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "base/text_codec.h"
#include "base/text_util.h"

namespace wayglow {

ReportFile::ReportFile(const std::string& path)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {}

std::optional<ReportFile> OpenReport(const std::string& path) {
  ReportFile report(path);
  if (!report.ok()) return std::nullopt;
  return report;
}

void ReportFile::Emit(const std::string& line) {
  if (!out_.is_open()) return;
  // A control character (a line break in a job name or a path, a form feed in
  // a lamp text) would break the CR LF lines or the pages: each becomes a
  // blank. Only the report's own page end, a line of a form feed alone, stays.
  if (line == kFormFeedLine) {
    out_ << line << "\r\n";
    return;
  }
  const std::string printable = PrintableText(line);
  const std::string bytes = Utf8ToCp1252(printable);
  // A character Windows-1252 has no form for became "?".
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(printable.begin(), printable.end(), '?')) {
    replaced_ = true;
  }
  out_ << bytes << "\r\n";
}

int ReportFile::Column() const { return static_cast<int>(CharCount(current_)) + 1; }

ReportFile& ReportFile::Text(const std::string& text) {
  current_ += text;
  pending_ = true;
  return *this;
}

ReportFile& ReportFile::Number(float value) { return Text(NumberText(value) + " "); }
ReportFile& ReportFile::Number(double value) { return Text(NumberText(value) + " "); }
ReportFile& ReportFile::Number(int value) { return Text(NumberText(value) + " "); }

ReportFile& ReportFile::Zone() {
  const int column = Column();
  const int next = ((column - 1) / 14 + 1) * 14 + 1;
  current_ += std::string(static_cast<size_t>(next - column), ' ');
  pending_ = true;
  return *this;
}

ReportFile& ReportFile::Tab(int column) {
  if (column < 1) column = 1;
  if (Column() > column) {
    Emit(current_);
    current_.clear();
  }
  current_ += std::string(static_cast<size_t>(column - Column()), ' ');
  pending_ = true;
  return *this;
}

ReportFile& ReportFile::EndLine() {
  Emit(current_);
  current_.clear();
  pending_ = false;
  return *this;
}

ReportFile& ReportFile::Line(const std::string& text) {
  if (pending_) EndLine();
  Emit(text);
  return *this;
}

bool ReportFile::Close() {
  if (!out_.is_open()) return false;
  if (pending_) EndLine();
  out_.flush();
  const bool good = static_cast<bool>(out_);
  out_.close();
  return good && !out_.fail();
}

namespace {
std::string CentreBlanks(const std::string& text) {
  const long n = static_cast<long>(CharCount(text));
  const long blanks = (81 - n) / 2;  // whole part, towards zero
  return std::string(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
}
}  // namespace

void WriteTitleBlock(ReportFile& report, const AppState& state) {
  const std::string& t = state.ReportTitle;
  const std::string& n = state.CompanyName;
  report.Line(" ");
  report.Line("@B" + CentreBlanks(t) + t);
  report.Line("@B" + CentreBlanks(t) + std::string(CharCount(t), '*'));
  report.Line(" ");
  report.Line("@B" + CentreBlanks(n) + n);
  report.Line("@B" + CentreBlanks(n) + std::string(CharCount(n), '-'));
}

RunDateTime CurrentRunDateTime(const std::optional<RunDateTime>& fixed) {
  if (fixed) return *fixed;
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string RunText(const RunDateTime& when) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Run: %02d/%02d/%04d at %02d:%02d:%02d", when.Day, when.Month, when.Year,
                when.Hour, when.Minute, when.Second);
  std::string text(buf);
  // A leading zero of the day and of the month is shown as a blank.
  if (text[5] == '0') text[5] = ' ';
  if (text[8] == '0') text[8] = ' ';
  return text;
}

void WriteRunFooter(ReportFile& report, const AppState& state) {
  const std::string run = RunText(CurrentRunDateTime(state.FixedRunDate));
  const int runColumn = 78 - static_cast<int>(CharCount(run));
  report.Line("");
  report.Line(std::string(75, '-'));
  report.Text("@I").Text("Quillon - Vers " + state.VersionText + " " + state.BuildText);
  report.Tab(runColumn).Text(run).EndLine();
  // A report made within a design job names the job's file; without one the
  // footer is as it always was.
  if (!state.JobFilePath.empty()) WritePathLines(report, "Design job: ", state.JobFilePath, 12);
}

namespace {

struct Pattern {
  std::string prefix, suffix;
  int intPlaces = 0, intZeros = 0;  // placeholders before "."; forced digits
  bool hasPoint = false;
  int decPlaces = 0, decMin = 0;    // placeholders after "."; up to the last "0"
};

Pattern ParsePattern(const std::string& p) {
  Pattern pat;
  size_t first = p.find_first_of("#0.");
  size_t last = p.find_last_of("#0.");
  if (first == std::string::npos) {
    pat.prefix = p;
    return pat;
  }
  pat.prefix = p.substr(0, first);
  pat.suffix = p.substr(last + 1);
  bool afterPoint = false;
  bool seenZero = false;
  for (size_t i = first; i <= last; ++i) {
    const char c = p[i];
    if (c == '.') {
      afterPoint = true;
      pat.hasPoint = true;
    } else if (c == '#' || c == '0') {
      if (!afterPoint) {
        ++pat.intPlaces;
        if (c == '0') seenZero = true;
        if (seenZero) ++pat.intZeros;
      } else {
        ++pat.decPlaces;
        if (c == '0') pat.decMin = pat.decPlaces;
      }
    }
  }
  return pat;
}

// Rounds a magnitude half away from zero to `decimals` decimals, deciding on
// the exact decimal expansion of its binary value (0.125 rounds up to .13; the
// double nearest 2.675 lies below it and rounds down to 2.67). Returns the whole
// digits and the `decimals` fraction digits. The expansion is printed to 60
// digits past the rounding digit: a carry from beyond them into the digit that
// decides could only come from a value below 1E-40, which every pattern of the
// reports rounds to 0 anyway.
std::pair<std::string, std::string> RoundExact(double magnitude, int decimals) {
  std::vector<char> buf(static_cast<size_t>(decimals) + 400);
  std::snprintf(buf.data(), buf.size(), "%.*f", decimals + 60, magnitude);
  const std::string s(buf.data());
  const size_t point = s.find('.');
  const bool up = s[point + 1 + static_cast<size_t>(decimals)] >= '5';
  std::string digits = s.substr(0, point) + s.substr(point + 1, static_cast<size_t>(decimals));
  if (up) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  const size_t wholeLen = digits.size() - static_cast<size_t>(decimals);
  return {digits.substr(0, wholeLen), digits.substr(wholeLen)};
}

}  // namespace

std::string FormatNumber(const std::string& pattern, double value) {
  const Pattern pat = ParsePattern(pattern);
  if (!std::isfinite(value)) return pat.prefix + (std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf") + pat.suffix;
  auto [whole, frac] = RoundExact(std::fabs(value), pat.decPlaces);
  // Whole part: drop leading zeros, then pad to the forced digits.
  size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? "" : whole.substr(nz);
  if (static_cast<int>(whole.size()) < pat.intZeros) whole.insert(0, pat.intZeros - whole.size(), '0');
  // Fraction: trailing zeros beyond the last "0" placeholder are dropped.
  while (static_cast<int>(frac.size()) > pat.decMin && !frac.empty() && frac.back() == '0') frac.pop_back();
  const bool isZero = whole.find_first_not_of('0') == std::string::npos &&
                      frac.find_first_not_of('0') == std::string::npos;
  std::string out = (value < 0 && !isZero) ? "-" : "";
  out += whole;
  if (pat.hasPoint) out += "." + frac;
  return pat.prefix + out + pat.suffix;
}

std::string FormatRight(const std::string& pattern, double value) {
  return FormatRight(pattern, value, CharCount(pattern));
}

std::string FormatRight(const std::string& pattern, double value, size_t width) {
  const std::string text = FormatNumber(pattern, value);
  const size_t n = CharCount(text);
  if (n < width) return std::string(width - n, ' ') + text;
  return CharMid(text, n - width);
}

std::pair<std::string, std::string> SplitLongPath(const std::string& path) {
  if (CharCount(path) < 50) return {path, ""};
  return {CharLeft(path, 49), CharMid(path, 49)};
}

bool ShowReport(AppState& state, Host& host, const std::string& path) {
  state.ViewerReportPath = path;
  if (!state.MultiFileMode) {
    host.ShowReportViewer(state);
    return true;
  }
  // Multi file mode: the report's lines go to the gathered results unchanged,
  // then a line holding only a form feed; the run writes them at its end.
  const auto report = ReadWholeFile(path);
  if (!report) return false;
  std::string& results = state.MultiResultsText;
  results += *report;
  if (!results.empty() && results.back() != '\n') results += "\r\n";
  results += std::string(kFormFeedLine) + "\r\n";
  return true;
}

void WritePathLines(ReportFile& report, const std::string& label, const std::string& path, int indent) {
  const auto [first, rest] = SplitLongPath(path);
  report.Line(label + first);
  if (!rest.empty()) report.Line(std::string(static_cast<size_t>(indent), ' ') + rest);
}

void ShowReportWriteFailure(const AppState& state, Host& host, const std::string& path) {
  host.ShowMessage(MsgIcon::Error, state.ProductTitle, "The report file could not be written:\r" + path);
}

bool HandOverReport(AppState& state, Host& host, ReportFile& report, int16_t helpTopic) {
  if (!report.Close()) {
    ShowReportWriteFailure(state, host, report.Path());
    return false;
  }
  if (report.ReplacedCharacters()) {
    host.ShowMessage(MsgIcon::Warning, state.ProductTitle,
                     "The report is Windows-1252 text: characters it has no form for (such as the macrons of "
                     "\"\xC5\x8Ct\xC4\x81huhu\") are printed as \"?\". The table of results (CSV) and the design "
                     "report keep them.");
  }
  state.ReportHelpTopic = helpTopic;
  if (!ShowReport(state, host, report.Path())) {
    ShowReportWriteFailure(state, host, state.MultiResultsPath);
    return false;
  }
  return true;
}

}  // namespace wayglow
