#include "photometry/itable_reader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/file_util.h"
#include "base/host.h"
#include "base/text_codec.h"
#include "base/text_util.h"
#include "base/validation.h"

namespace wayglow {
namespace {

// An I-table line is about 68 characters, and even a whole table on one line
// stays far below this; a longer line means the file is not an I-table, and
// reading stops there instead of holding an unbounded line in memory.
constexpr size_t kMaxLineLength = 65536;
// A value token longer than this is not a number of the layout.
constexpr size_t kMaxTokenLength = 64;

constexpr int kDataLineLength = 68;
constexpr int kFieldWidth = 4;
constexpr float kValueLimit = 9999.0f;
constexpr const char* kTabTitle = "CIE File format validation";

// An intensity: a value not below zero that, rounded to a whole number, fits
// the 16-bit file-order form. Anything else (a negative value, one too large
// for any luminaire) is corrupt data, and the table is unreadable in every form.
bool IsIntensity(float value) { return value >= 0.0f && std::nearbyint(value) <= 32767.0f; }

// Reads a file line by line as Windows-1252 bytes; CR LF, LF or a lone CR ends a line.
class LineReader {
 public:
  enum class Result { Line, End, TooLong, Error };

  explicit LineReader(const std::string& path) : file_(OpenRegularFile(path)) {}
  explicit LineReader(FilePtr file) : file_(std::move(file)) {}
  bool IsOpen() const { return file_ != nullptr; }

  Result Next(std::string& line) {
    line.clear();
    std::FILE* f = file_.get();
    int c = getc_unlocked(f);
    if (c == EOF) return std::ferror(f) ? Result::Error : Result::End;
    while (c != EOF && c != '\r' && c != '\n') {
      if (line.size() >= kMaxLineLength) return Result::TooLong;
      line.push_back(static_cast<char>(c));
      c = getc_unlocked(f);
    }
    if (c == EOF && std::ferror(f)) return Result::Error;
    if (c == '\r') {
      const int next = getc_unlocked(f);
      if (next != '\n' && next != EOF) std::ungetc(next, f);
    }
    return Result::Line;
  }

 private:
  FilePtr file_;
};

// A number of the layout: optional sign, digits with an optional decimal point,
// optional exponent. Anything else (words, "inf", "1,5") is not a value.
std::optional<float> ParseValue(std::string_view token) {
  if (token.empty() || token.size() > kMaxTokenLength) return std::nullopt;
  if (token.find_first_not_of("0123456789.+-eE") != std::string_view::npos) return std::nullopt;
  if (token.front() == '+') token.remove_prefix(1);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// The values of the data lines (after line 1) as one stream separated by blanks.
class ValueReader {
 public:
  explicit ValueReader(LineReader& lines) : lines_(lines) {}

  // The next value; std::nullopt at the end of the file or on text that is not a value.
  std::optional<float> Next() {
    for (;;) {
      while (pos_ < line_.size() && IsSeparator(line_[pos_])) ++pos_;
      if (pos_ < line_.size()) break;
      if (lines_.Next(line_) != LineReader::Result::Line) return std::nullopt;
      pos_ = 0;
    }
    const size_t start = pos_;
    while (pos_ < line_.size() && !IsSeparator(line_[pos_])) ++pos_;
    return ParseValue(std::string_view(line_).substr(start, pos_ - start));
  }

 private:
  static bool IsSeparator(char c) { return c == ' ' || c == '\t'; }
  LineReader& lines_;
  std::string line_;
  size_t pos_ = 0;
};

// Cuts a data line into its 17 four-column fields and joins them with a blank
// before every field that does not start with one, so that values written
// without a gap ("  121234") come apart. Characters after column 68 are dropped.
std::string Respace(std::string_view line) {
  std::string out;
  out.reserve(kDataLineLength + 17);
  for (size_t start = 0; start < line.size() && start < kDataLineLength; start += kFieldWidth) {
    const std::string_view field = line.substr(start, kFieldWidth);
    if (field.front() != ' ') out.push_back(' ');
    out.append(field);
  }
  return out;
}

bool WriteLine(std::FILE* out, std::string_view line) {
  return std::fwrite(line.data(), 1, line.size(), out) == line.size() && std::fputs("\r\n", out) >= 0;
}

// Shows one message for each of the first TABs of the line, then one that counts
// the rest, so that a line of many TABs does not open a box for each; true when
// there was any.
bool ReportTabs(Host& host, const std::string& line) {
  constexpr int kTabsShown = 3;
  int found = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\t') continue;
    if (++found > kTabsShown) continue;
    host.ShowMessage(MsgIcon::Error, kTabTitle,
                     "Faulty I-table - TAB character found at character position" +
                         NumberText(static_cast<int>(i + 1)) + " in line:\r\r" + Cp1252ToUtf8(line));
  }
  if (found > kTabsShown) {
    host.ShowMessage(MsgIcon::Error, kTabTitle,
                     "Faulty I-table -" + NumberText(found - kTabsShown) + " more TAB characters found in the same line.");
  }
  return found > 0;
}

void ShowZeroAtGammaZeroWarning(const ValidationContext& messages, Host& host) {
  host.Beep();
  host.ShowMessage(MsgIcon::Warning, ValidationTitle(messages.ProductTitle),
                   "0 cd/m2 found at G=0\xC2\xB0 in photometric data I-table.  It has been\r"
                   "substitiuted with 1 cd/m2 for calculation purposes.\r\r"
                   "This will yield incorrect results - have the I-table modified and re-run program.");
}

// Opens a working copy and reads its line 1 (as UTF-8) into `header`.
bool ReadHeader(LineReader& lines, std::string& header) {
  if (!lines.IsOpen()) return false;
  std::string raw;
  if (lines.Next(raw) != LineReader::Result::Line) return false;
  header = Cp1252ToUtf8(raw);
  return true;
}

int16_t HeaderField(const std::string& headerLine, size_t start) {
  return RoundToInt16(LeadingNumber(CharMid(headerLine, start, 4)));
}

}  // namespace

bool IsFixedLayoutHeader(std::string_view line) {
  if (line.size() < 15) return false;
  const std::string_view columns = line.substr(4, 11);
  return columns == "   0   0   " || columns == "   1   0   ";
}

int16_t HeaderNumber(const std::string& headerLine) { return HeaderField(headerLine, 0); }
int16_t HeaderSymmetryCode(const std::string& headerLine) { return HeaderField(headerLine, 4); }
std::string ItableHeaderText(const std::string& headerLine) { return Trim(CharMid(headerLine, 13)); }
std::string ItableListedHeaderText(const std::string& headerLine) { return TrimLeft(CharMid(headerLine, 12)); }

namespace {

// A text read as a file (nullptr for an empty text, which reads as nothing).
FilePtr TextFile(const std::string& text) {
  if (text.empty()) return nullptr;
  return FilePtr(fmemopen(const_cast<char*>(text.data()), text.size(), "rb"));
}

// The working copy's lines from `in` to `out`; `failed` when a line could not
// be read or written. The caller closes `out`.
PrepareStatus PrepareLines(Host& host, LineReader& in, std::FILE* out, bool& failed) {
  PrepareStatus status = kPrepareOk;
  bool fixedLayout = false;
  failed = false;
  std::string line;
  for (long lineNumber = 1;; ++lineNumber) {
    const LineReader::Result read = in.Next(line);
    if (read == LineReader::Result::End) break;
    // A line without end, or a NUL byte, means the file is not text at all.
    if (read != LineReader::Result::Line || line.find('\0') != std::string::npos) {
      failed = true;
      break;
    }
    if (ReportTabs(host, line)) {
      status = kPrepareTab;
      break;
    }
    if (UpperCase(line).find("TILT=") != std::string::npos) {
      status = kPrepareIesna;
      break;
    }
    if (lineNumber == 1) {
      fixedLayout = IsFixedLayoutHeader(line);
      failed = !WriteLine(out, line);
    } else if (!Trim(line).empty()) {
      if (fixedLayout) {
        // Below line 50 every data line of the fixed layout is exactly 68 characters.
        if (line.size() != kDataLineLength && lineNumber < 50) fixedLayout = false;
        failed = !WriteLine(out, Respace(line));
      } else {
        failed = !WriteLine(out, line);
      }
    }
    if (failed) break;
  }
  if (std::fflush(out) != 0 || std::ferror(out)) failed = true;
  if (status == kPrepareOk && !fixedLayout && !failed) return kPrepareNotCie;
  return status;
}

}  // namespace

PrepareStatus PrepareWorkingCopy(Host& host, const std::string& source, const std::string& destination) {
  LineReader in(source);
  // The destination is replaced even when the source cannot be read, so that no
  // reader picks up the copy of an earlier I-table under this one's name.
  FilePtr out(std::fopen(destination.c_str(), "wb"));
  if (!in.IsOpen() || !out) return kPrepareNotCie;
  bool failed = false;
  const PrepareStatus status = PrepareLines(host, in, out.get(), failed);
  if (std::fclose(out.release()) != 0) failed = true;
  return failed ? kPrepareNotCie : status;
}

PrepareStatus PrepareWorkingText(Host& host, const std::string& text, std::string& copy) {
  copy.clear();
  LineReader in(TextFile(text));
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  if (!in.IsOpen() || !out) {
    if (out) std::fclose(out);
    std::free(buffer);
    return kPrepareNotCie;
  }
  bool failed = false;
  const PrepareStatus status = PrepareLines(host, in, out, failed);
  if (std::fclose(out) != 0) failed = true;
  if (buffer) copy.assign(buffer, size);
  std::free(buffer);
  return failed ? kPrepareNotCie : status;
}

namespace {

ItableReading ReadItableLines(LineReader& lines, const ValidationContext& messages, Host& host, bool checkValueLimit) {
  ItableReading reading;
  std::string header;
  if (!ReadHeader(lines, header)) return reading;
  reading.HeaderLine = header;

  ITable table;
  table.GammaCount = kGammaCount;
  table.Symmetric = HeaderSymmetryCode(header) != 0;
  table.PlaneCount = table.Symmetric ? kSymmetricColumns : kMaxFileColumns;
  table.GammaAngles = kGammaAngles;
  table.PlaneAngles = kPlaneAngles;
  table.AdjustedAtG0 = false;

  ValueReader values(lines);
  for (int g = 1; g <= kGammaCount; ++g) {
    for (int position = 1; position <= table.PlaneCount; ++position) {
      const std::optional<float> value = values.Next();
      if (!value) return reading;
      // Only the first 27 values of a row are held against the limit.
      if (checkValueLimit && position <= kSymmetricColumns && *value > kValueLimit) {
        ShowValidationMessage(messages, host, 32);
        reading.Result = LoadResult::ValueTooLarge;
        return reading;
      }
      if (!IsIntensity(*value)) return reading;
      table.Intensity(PlaneIndexOfFilePosition(position), g) = *value;
    }
    if (g == 1) {
      // A zero straight down is taken as 1 for the calculations; the designer is warned once.
      for (int c = 1; c <= table.PlaneCount; ++c) {
        if (table.Intensity(c, 1) != 0.0f) continue;
        table.Intensity(c, 1) = 1.0f;
        if (!table.AdjustedAtG0) ShowZeroAtGammaZeroWarning(messages, host);
        table.AdjustedAtG0 = true;
      }
    }
    if (!table.Symmetric) table.Intensity(kMaxPlanes, g) = table.Intensity(1, g);
  }
  reading.Table = std::move(table);
  reading.Result = LoadResult::Ok;
  return reading;
}

std::optional<FileOrderTable> FileOrderTableOfLines(LineReader& lines);

}  // namespace

ItableReading ReadItable(const std::string& path, const ValidationContext& messages, Host& host,
                         bool checkValueLimit) {
  LineReader lines(path);
  return ReadItableLines(lines, messages, host, checkValueLimit);
}

ItableReading ReadItableText(const std::string& text, const ValidationContext& messages, Host& host,
                             bool checkValueLimit) {
  LineReader lines(TextFile(text));
  return ReadItableLines(lines, messages, host, checkValueLimit);
}

std::optional<FileOrderTable> LoadFileOrderTable(const std::string& path) {
  LineReader lines(path);
  return FileOrderTableOfLines(lines);
}

std::optional<FileOrderTable> FileOrderTableOfText(const std::string& text) {
  LineReader lines(TextFile(text));
  return FileOrderTableOfLines(lines);
}

namespace {

std::optional<FileOrderTable> FileOrderTableOfLines(LineReader& lines) {
  FileOrderTable table;
  if (!ReadHeader(lines, table.HeaderLine)) return std::nullopt;
  table.Symmetric = HeaderSymmetryCode(table.HeaderLine) != 0;
  table.ColumnCount = table.Symmetric ? kSymmetricColumns : kMaxFileColumns;
  table.GammaAngles = kGammaAngles;
  table.Azimuths = kFileAzimuths;

  ValueReader values(lines);
  for (int row = 1; row <= kGammaCount; ++row) {
    for (int column = 1; column <= table.ColumnCount; ++column) {
      const std::optional<float> value = values.Next();
      // Whole numbers, ties to even.
      if (!value || !IsIntensity(*value)) return std::nullopt;
      table.Value(column, row) = static_cast<int16_t>(std::nearbyint(*value));
    }
  }
  return table;
}

}  // namespace

}  // namespace wayglow
