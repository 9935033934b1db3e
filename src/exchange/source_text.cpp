/*
 * Reads a photometric file's text for the IES and EULUMDAT readers: it settles the encoding, hands
 * out lines and blank-separated tokens, parses numbers, and reports every problem by throwing a
 * SourceTextError that carries the line and field. The SourceText constructor must run first: it
 * notes a UTF-16 mark, skips a UTF-8 byte-order mark and scans the rest for UTF-8. Each of these
 * steps returns the stream to where it found it. Readers then pull tokens through NextNumber and
 * NextCount, or through the shared helpers for angle lists and intensity blocks, and
 * FormatDiagnostic turns a caught error into one message.
 */
#include "exchange/source_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/text_codec.h"
#include "exchange/exchange_limits.h"

namespace wayglow {
namespace {

// Control bytes other than TAB, and the old end-of-file mark (Ctrl-Z) that some
// DOS-era files still carry, mean the file is not text.
bool IsBinaryByte(unsigned char c) { return (c < 0x20 && c != '\t' && c != 0x1A) || c == 0x7F; }
// Ctrl-Z counts as a blank, so a trailing end-of-file mark neither joins a token nor becomes one.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == 0x1A; }

// The five bytes Windows-1252 gives no character.
bool IsUndefinedCp1252(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

// Checks UTF-8 a byte at a time: code points up to U+10FFFF in their shortest
// form, no surrogates.
class Utf8Check {
 public:
  // False once the bytes so far cannot be UTF-8.
  bool Add(unsigned char b) {
    // Lead bytes C0, C1 and F5 to FF are refused outright: the first two could only start overlong
    // forms, and the rest would exceed U+10FFFF.
    if (need_ == 0) {
      if (b < 0x80) return true;
      if (b >= 0xC2 && b <= 0xDF) return Expect(1, 0x80, 0xBF);
      // Narrowing the second byte rejects overlong forms here (E0 80 80 would be U+0000). For ED,
      // the narrower range rejects the surrogates U+D800 to U+DFFF.
      if (b == 0xE0) return Expect(2, 0xA0, 0xBF);
      if (b == 0xED) return Expect(2, 0x80, 0x9F);
      if (b >= 0xE1 && b <= 0xEF) return Expect(2, 0x80, 0xBF);
      if (b == 0xF0) return Expect(3, 0x90, 0xBF);
      if (b >= 0xF1 && b <= 0xF3) return Expect(3, 0x80, 0xBF);
      if (b == 0xF4) return Expect(3, 0x80, 0x8F);
      return false;
    }
    // Only the first continuation byte may have a narrowed range; the reset below restores 80..BF
    // for any that follow.
    if (b < low_ || b > high_) return false;
    --need_;
    low_ = 0x80;
    high_ = 0xBF;
    return true;
  }
  // True when no sequence is left open.
  bool Complete() const { return need_ == 0; }

 private:
  bool Expect(int need, unsigned char low, unsigned char high) {
    need_ = need;
    low_ = low;
    high_ = high;
    return true;
  }
  int need_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
};

}  // namespace

// Returns true only when the UTF-8 mark EF BB BF was found, leaving the stream just past it;
// otherwise the stream is restored to where it started.
bool SkipByteOrderMark(std::istream& in) {
  const std::istream::pos_type start = in.tellg();
  char mark[3] = {};
  in.read(mark, 3);
  if (in.gcount() == 3 && mark[0] == '\xEF' && mark[1] == '\xBB' && mark[2] == '\xBF') return true;
  in.clear();
  // tellg gives -1 on a stream without positions; the put-back runs last byte first so the bytes
  // come back in their order.
  if (start != std::istream::pos_type(-1)) {
    in.seekg(start);
  } else {
    // A stream that cannot go back: put back what was read.
    for (std::streamsize i = in.gcount(); i > 0; --i) in.putback(mark[i - 1]);
  }
  return false;
}

// Reads the rest of the stream straight from its buffer. It answers UTF-8 only when every byte
// before the first binary byte or over-long line forms complete UTF-8 sequences, so pure ASCII
// counts as UTF-8.
TextEncoding DetectEncoding(std::istream& in) {
  const std::istream::pos_type start = in.tellg();
  // A stream that cannot be read twice is taken as it always was.
  if (start == std::istream::pos_type(-1)) return TextEncoding::Windows1252;
  Utf8Check utf8;
  bool valid = true;
  size_t lineLength = 0;
  std::streambuf& buffer = *in.rdbuf();
  for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
    const auto b = static_cast<unsigned char>(c);
    // A sequence still open at a line end makes the text invalid; sequences never span lines.
    if (b == '\n' || b == '\r') {
      valid = utf8.Complete();
      lineLength = 0;
    } else if (IsBinaryByte(b) || ++lineLength > exchange_limits::kMaxLineLength) {
      break;
    } else {
      valid = utf8.Add(b);
    }
    if (!valid) break;
  }
  valid = valid && utf8.Complete();
  in.clear();
  in.seekg(start);
  return valid ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

// A UTF-16 mark is only recorded here; the refusal comes from NextLine, so it carries the line
// number of the first line.
SourceText::SourceText(std::istream& in) : in_(in) {
  // UTF-16 (either byte order) is known by its mark, and named when refused.
  const std::istream::pos_type start = in_.tellg();
  char mark[2] = {};
  in_.read(mark, 2);
  utf16_ = in_.gcount() == 2 && ((mark[0] == '\xFF' && mark[1] == '\xFE') || (mark[0] == '\xFE' && mark[1] == '\xFF'));
  in_.clear();
  if (start != std::istream::pos_type(-1)) {
    in_.seekg(start);
  } else {
    for (std::streamsize i = in_.gcount(); i > 0; --i) in_.putback(mark[i - 1]);
  }
  SkipByteOrderMark(in_);
  encoding_ = DetectEncoding(in_);
}

// The character check rejects "inf", "nan", hex forms, commas and embedded blanks before
// from_chars sees them. The plus sign is stripped because from_chars does not accept it. Examples:
// "+1.5e2" gives 150, and "1e400" fails as out of range.
std::optional<double> ParseSourceNumber(std::string_view token) {
  if (token.empty() || token.size() > exchange_limits::kMaxTokenLength) return std::nullopt;
  if (token.find_first_not_of("0123456789.+-eE") != std::string_view::npos) return std::nullopt;
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A whole number below 1e15 loses its decimals, so 90.0 shows as "90". Any other value gets seven
// significant digits, so a float 0.1 shows as "0.1".
std::string ShownNumber(double value) {
  char text[40];
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.7g", value);
  }
  return text;
}

// Returns false only at the end of the stream. The line counter advances before the checks so that
// a failure names this line. LF, CR and CR LF each end one line.
bool SourceText::NextLine(std::string& line) {
  line.clear();
  raw_.clear();
  int c = in_.get();
  if (c == EOF) return false;
  ++lineNumber_;
  if (utf16_) {
    Fail("", "the file is UTF-16 text (its byte-order mark says so), which is not read: save it as UTF-8 or "
             "Windows-1252 text");
  }
  while (c != EOF && c != '\n' && c != '\r') {
    // The check comes before the append, so a line of exactly kMaxLineLength bytes passes.
    if (raw_.size() >= exchange_limits::kMaxLineLength) {
      Fail("", "the line is longer than " + std::to_string(exchange_limits::kMaxLineLength) +
                   " characters: this is not a photometric file");
    }
    const auto b = static_cast<unsigned char>(c);
    if (IsBinaryByte(b)) Fail("", "the file holds binary data (byte " + std::to_string(c) + "), not text");
    if (encoding_ == TextEncoding::Windows1252 && IsUndefinedCp1252(b)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(b));
      Fail("", std::string("the text is neither UTF-8 nor Windows-1252 (byte ") + hex +
                   " is a character of neither)");
    }
    raw_.push_back(static_cast<char>(c));
    c = in_.get();
  }
  if (c == '\r' && in_.peek() == '\n') in_.get();
  // raw_ keeps the file's bytes; the line handed out is always UTF-8.
  line = encoding_ == TextEncoding::Utf8 ? raw_ : Cp1252ToUtf8(raw_);
  return true;
}

// Skips blanks and empty lines. A token never spans lines, and tokenLine_ keeps the line it came
// from for NextCount.
bool SourceText::NextToken(std::string& token, long& line) {
  for (;;) {
    while (pos_ < current_.size() && IsBlank(current_[pos_])) ++pos_;
    if (pos_ < current_.size()) break;
    if (!NextLine(current_)) return false;
    pos_ = 0;
  }
  const size_t start = pos_;
  while (pos_ < current_.size() && !IsBlank(current_[pos_])) ++pos_;
  token.assign(current_, start, pos_ - start);
  line = tokenLine_ = lineNumber_;
  return true;
}

double SourceText::NextNumber(const std::string& field) {
  std::string token;
  long line = 0;
  if (!NextToken(token, line)) Fail(field, "the file ends before this value");
  const std::optional<double> value = ParseSourceNumber(token);
  if (!value) FailAt(line, field, "'" + CharLeft(token, 20) + "' is not a number");
  return *value;
}

// Both bounds are inclusive. For example, 2.5 fails as "not a whole number" and 0 with low 1 fails
// as "outside 1 to 10".
long SourceText::NextCount(const std::string& field, long low, long high) {
  const double value = NextNumber(field);
  if (value != std::floor(value)) FailAt(tokenLine_, field, ShownNumber(value) + " is not a whole number");
  if (value < low || value > high) {
    FailAt(tokenLine_, field,
           ShownNumber(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  }
  return static_cast<long>(value);
}

// Consumes one token when one is left; it is only useful as a final check.
bool SourceText::OnlyBlanksLeft() {
  std::string token;
  long line = 0;
  return !NextToken(token, line);
}

void SourceText::Fail(const std::string& field, const std::string& problem) const {
  FailAt(lineNumber_, field, problem);
}

// Every failure is a throw, so no caller line after a Fail runs. For example, the dereference of
// *value at 703 follows only a successful parse.
void SourceText::FailAt(long line, const std::string& field, const std::string& problem) const {
  throw SourceTextError{line, field, problem};
}

// Angles must rise strictly: a repeated angle fails like a descending one. Both range ends are
// allowed.
std::vector<float> ReadAscendingAngles(SourceText& text, long count, const std::string& what, float low,
                                       float high) {
  std::vector<float> angles;
  angles.reserve(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    const std::string field = what + " " + std::to_string(i + 1) + " of " + std::to_string(count);
    const float angle = static_cast<float>(text.NextNumber(field));
    if (angle < low || angle > high) {
      text.Fail(field, ShownNumber(angle) + " is outside " + ShownNumber(low) + " to " + ShownNumber(high) +
                           " degrees");
    }
    if (!angles.empty() && angle <= angles.back()) {
      text.Fail(field, ShownNumber(angle) + " does not follow " + ShownNumber(angles.back()) +
                           " in ascending order (angles out of order, or a count that does not match them)");
    }
    angles.push_back(angle);
  }
  return angles;
}

// Needs at least one gamma. For example, 0..90 and 0..180 pass silently, 90..180 adds the
// upward-only note, and 0..120 adds the note that light stops at 120.
void CheckGammaRange(SourceText& text, const std::vector<float>& gammas, const std::string& field,
                     std::vector<std::string>& notes) {
  const float first = gammas.front(), last = gammas.back();
  if (first != 0.0f && first != 90.0f) {
    text.Fail(field, "they run from " + ShownNumber(first) + " to " + ShownNumber(last) +
                         "; type C starts at 0 (or at 90 for light above the horizontal only)");
  }
  if (first == 90.0f) {
    notes.push_back("No light given below the horizontal (gamma " + ShownNumber(first) + " to " + ShownNumber(last) +
                    " only): the I-table holds upward light alone, and no spacing can comply.");
  }
  if (last != 180.0f && !(first == 0.0f && last == 90.0f)) {
    notes.push_back("No light given above gamma " + ShownNumber(last) + ": the file stops there, and the light beyond "
                    "it is taken as none.");
  }
}

// Values are read plane by plane, gammas within each plane, which is the order
// PhotometricSource::Value indexes. The negativity check uses the file's number; the finiteness
// check uses the value after scaling by factor.
std::vector<float> ReadIntensities(SourceText& text, const std::vector<float>& planes,
                                   const std::vector<float>& gammas, float factor, const std::string& planeWord,
                                   const std::string& gammaWord) {
  const size_t declared = planes.size() * gammas.size();
  std::vector<float> values;
  values.reserve(declared);
  std::string token;
  long line = 0;
  for (const float plane : planes) {
    for (const float gamma : gammas) {
      const std::string field =
          "intensity at " + planeWord + " " + ShownNumber(plane) + ", " + gammaWord + " " + ShownNumber(gamma);
      if (!text.NextToken(token, line)) {
        text.Fail(field, "the file ends here: found " + std::to_string(values.size()) +
                             " intensities, the header declares " + std::to_string(declared));
      }
      const std::optional<double> value = ParseSourceNumber(token);
      if (!value) text.FailAt(line, field, "'" + CharLeft(token, 20) + "' is not a number");
      if (*value < 0.0) text.FailAt(line, field, "the intensity " + ShownNumber(*value) + " is negative");
      const float scaled = static_cast<float>(*value) * factor;
      if (!std::isfinite(scaled)) text.FailAt(line, field, "the intensity " + ShownNumber(*value) + " is too large");
      values.push_back(scaled);
    }
  }
  // A token left after the declared count fails, so a count that is too small is caught as well as
  // one too large.
  if (text.NextToken(token, line)) {
    text.FailAt(line, "intensities", "values are left over after the " + std::to_string(declared) +
                                         " intensities the header declares");
  }
  return values;
}

std::string FormatDiagnostic(const ExchangeDiagnostic& d) {
  std::string text = d.Source;
  if (d.Line > 0) text += ", line " + std::to_string(d.Line);
  if (!d.Field.empty()) text += ", " + d.Field;
  return text + ": " + d.Problem;
}

}  // namespace wayglow
