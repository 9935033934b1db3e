#include "exchange/source_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "exchange/exchange_limits.h"

namespace wayglow {
namespace {

// Control bytes other than TAB, and the old end-of-file mark (Ctrl-Z) that some
// DOS-era files still carry, mean the file is not text.
bool IsBinaryByte(unsigned char c) { return (c < 0x20 && c != '\t' && c != 0x1A) || c == 0x7F; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == 0x1A; }

}  // namespace

std::optional<double> ParseSourceNumber(std::string_view token) {
  if (token.empty() || token.size() > exchange_limits::kMaxTokenLength) return std::nullopt;
  if (token.find_first_not_of("0123456789.+-eE") != std::string_view::npos) return std::nullopt;
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string ShownNumber(double value) {
  char text[40];
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.7g", value);
  }
  return text;
}

bool SourceText::NextLine(std::string& line) {
  line.clear();
  int c = in_.get();
  if (c == EOF) return false;
  ++lineNumber_;
  while (c != EOF && c != '\n' && c != '\r') {
    if (line.size() >= exchange_limits::kMaxLineLength) {
      Fail("", "the line is longer than " + std::to_string(exchange_limits::kMaxLineLength) +
                   " characters: this is not a photometric file");
    }
    if (IsBinaryByte(static_cast<unsigned char>(c))) {
      Fail("", "the file holds binary data (byte " + std::to_string(c) + "), not text");
    }
    line.push_back(static_cast<char>(c));
    c = in_.get();
  }
  if (c == '\r' && in_.peek() == '\n') in_.get();
  return true;
}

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
  if (!value) FailAt(line, field, "'" + token.substr(0, 20) + "' is not a number");
  return *value;
}

long SourceText::NextCount(const std::string& field, long low, long high) {
  const double value = NextNumber(field);
  if (value != std::floor(value)) FailAt(tokenLine_, field, ShownNumber(value) + " is not a whole number");
  if (value < low || value > high) {
    FailAt(tokenLine_, field,
           ShownNumber(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  }
  return static_cast<long>(value);
}

bool SourceText::OnlyBlanksLeft() {
  std::string token;
  long line = 0;
  return !NextToken(token, line);
}

void SourceText::Fail(const std::string& field, const std::string& problem) const {
  FailAt(lineNumber_, field, problem);
}

void SourceText::FailAt(long line, const std::string& field, const std::string& problem) const {
  throw SourceTextError{line, field, problem};
}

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
      if (!value) text.FailAt(line, field, "'" + token.substr(0, 20) + "' is not a number");
      if (*value < 0.0) text.FailAt(line, field, "the intensity " + ShownNumber(*value) + " is negative");
      const float scaled = static_cast<float>(*value) * factor;
      if (!std::isfinite(scaled)) text.FailAt(line, field, "the intensity " + ShownNumber(*value) + " is too large");
      values.push_back(scaled);
    }
  }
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
