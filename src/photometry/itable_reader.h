#pragma once
// Reading an I-table: the cleaned working copy, then the calculation form or
// the file-order form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "photometry/itable.h"

namespace wayglow {

struct ValidationContext;
class Host;

// 0 ready; 1 not in the fixed CIE layout or unreadable; 2 IESNA layout; 3 TAB found.
using PrepareStatus = int16_t;
inline constexpr PrepareStatus kPrepareOk = 0;
inline constexpr PrepareStatus kPrepareNotCie = 1;
inline constexpr PrepareStatus kPrepareIesna = 2;
inline constexpr PrepareStatus kPrepareTab = 3;

// Checks and normalises `source` into `destination`. Shows the TAB messages
// itself: one for each of the first three TABs of the line, then one counting
// the rest.
PrepareStatus PrepareWorkingCopy(Host& host, const std::string& source, const std::string& destination);
// The same in memory: `text` (an I-table's bytes) checked and normalised into
// `copy`, byte for byte the working copy PrepareWorkingCopy would write.
PrepareStatus PrepareWorkingText(Host& host, const std::string& text, std::string& copy);

enum class LoadResult {
  Ok,
  ReadFailure,    // missing values, unreadable text or a value that is no intensity
                  // (negative, or above 32767 once rounded); the caller reports it
  ValueTooLarge,  // a value above 9999 with the limit check: message 32 shown, end the program
};

// A working copy read in the calculation form.
struct ItableReading {
  LoadResult Result = LoadResult::ReadFailure;
  ITable Table;            // whole only when Result is Ok
  std::optional<std::string> HeaderLine;  // line 1 (UTF-8) once read, even when a value then fails
};

// Reads the working copy `path`. A zero at gamma 0 becomes 1 with one warning
// per reading; the warnings and message 32 are shown as `messages` says.
ItableReading ReadItable(const std::string& path, const ValidationContext& messages, Host& host,
                         bool checkValueLimit = false);
// The same from a working copy held in memory.
ItableReading ReadItableText(const std::string& text, const ValidationContext& messages, Host& host,
                             bool checkValueLimit = false);


// Reads a working copy in file order, values rounded to whole numbers (ties to
// even). std::nullopt when the file cannot be read, holds too few values, a value
// that is not a number, or one that is no intensity as for LoadItable.
std::optional<FileOrderTable> LoadFileOrderTable(const std::string& path);
std::optional<FileOrderTable> FileOrderTableOfText(const std::string& text);

// True for line 1 of a file in the fixed layout: columns 5-15 are the symmetry
// code, the zero field and three blanks ("   0   0   " or "   1   0   ").
bool IsFixedLayoutHeader(std::string_view line);

// Fields of an I-table header line (line 1, UTF-8): the whole number of columns
// 1-4, the symmetry code of columns 5-8 (each read by its leading number and
// rounded to a whole number; 0 means asymmetric), the header text shown to the
// user (from column 14 on, trimmed) and the header text as listed (from column 13
// on, leading blanks removed).
int16_t HeaderNumber(const std::string& headerLine);
int16_t HeaderSymmetryCode(const std::string& headerLine);
std::string ItableHeaderText(const std::string& headerLine);
std::string ItableListedHeaderText(const std::string& headerLine);

}  // namespace wayglow
