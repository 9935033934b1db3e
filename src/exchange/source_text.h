#pragma once
// Reading the text of a photometric file: its encoding decided first, bounded
// lines with their numbers, a stream of blank-separated numbers over any number
// of lines, and the one way a reader stops (SourceTextError, caught where the
// reading began and turned into its diagnostic).
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_diagnostic.h"
#include "exchange/photometric_source.h"

namespace wayglow {

// How the bytes of a file are read as text. A file whose bytes are all valid
// UTF-8 is UTF-8 (plain ASCII included); any other is Windows-1252.
enum class TextEncoding { Utf8, Windows1252 };

// Skips a UTF-8 byte-order mark at the stream's position; true when there was one.
bool SkipByteOrderMark(std::istream& in);

// The encoding of the text from the stream's position on, which it returns to.
// Only the bytes the line reader would accept are looked at: the scan ends at
// a byte that is not text or a line longer than the limit, where the reading
// will stop anyway.
TextEncoding DetectEncoding(std::istream& in);

struct SourceTextError {
  long Line;
  std::string Field;
  std::string Problem;
};

class SourceText {
 public:
  // Skips a byte-order mark and decides the encoding before the first line.
  explicit SourceText(std::istream& in);

  // The next line as UTF-8 (line end removed); false at the end of the input.
  // A line longer than the limit, holding control bytes (a binary file) or, in
  // a file that is not UTF-8, a byte Windows-1252 leaves undefined stops the
  // reading.
  bool NextLine(std::string& line);
  TextEncoding Encoding() const { return encoding_; }
  // The number of the line last read (1-based).
  long LineNumber() const { return lineNumber_; }

  // The next blank-separated token, on this line or the following ones; false
  // at the end of the input. `line` is the token's line number.
  bool NextToken(std::string& token, long& line);
  // The next token read as a finite number; a missing token or one that is not
  // a number stops the reading naming `field`.
  double NextNumber(const std::string& field);
  // The next token as a whole number from `low` to `high`.
  long NextCount(const std::string& field, long low, long high);
  // True when nothing but blanks (and an old end-of-file mark) is left.
  bool OnlyBlanksLeft();

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
  [[noreturn]] void FailAt(long line, const std::string& field, const std::string& problem) const;

 private:
  std::istream& in_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  bool utf16_ = false;  // the file starts with a UTF-16 byte-order mark
  long lineNumber_ = 0;
  std::string raw_;
  std::string current_;
  size_t pos_ = 0;
  long tokenLine_ = 0;
};

// `count` angles in strictly ascending order, each from `low` to `high`;
// `what` names them in messages ("vertical angle").
std::vector<float> ReadAscendingAngles(SourceText& text, long count, const std::string& what, float low,
                                       float high);

// Gamma angles of type C (ascending): they start at 0 or 90 degrees and may
// stop short of 90 or 180, the light beyond the last angle being none, which
// a note in `notes` tells. A range that starts elsewhere stops the reading
// naming `field` on the current line.
void CheckGammaRange(SourceText& text, const std::vector<float>& gammas, const std::string& field,
                     std::vector<std::string>& notes);

// The intensities of `planes` x `gammas`, plane by plane, each finite and not
// negative, times `factor`. A file that ends early is told how many values it
// holds against how many its header declares; so is one with values left over.
// `planeWord` and `gammaWord` name the angles in messages.
std::vector<float> ReadIntensities(SourceText& text, const std::vector<float>& planes,
                                   const std::vector<float>& gammas, float factor, const std::string& planeWord,
                                   const std::string& gammaWord);

// A number of a photometric file: optional sign, digits with an optional decimal
// point, optional exponent; std::nullopt for anything else (words, "nan", "inf",
// "1,5") and for values that overflow.
std::optional<double> ParseSourceNumber(std::string_view token);

// A value as the messages show it: shortest form, at most 7 significant digits.
std::string ShownNumber(double value);

// Runs `parse` (a function of SourceText& returning the source) over `in`;
// the SourceTextError that stops it becomes the result's diagnostic.
template <typename Parse>
SourceReadResult ReadSource(std::istream& in, const std::string& name, Parse parse) {
  SourceReadResult result;
  SourceText text(in);
  try {
    result.Source = parse(text);
  } catch (const SourceTextError& e) {
    result.Error = ExchangeDiagnostic{name, e.Line, e.Field, e.Problem};
  }
  return result;
}

}  // namespace wayglow
