#pragma once
// The remembered luminaires: one record per I-table path, so that choosing the
// same I-table again brings its description back.
//
// A file of 512-byte records (see base/record_file.h). Record 1 holds the number
// of the last record in use as a 256-character text (" 2" and blanks with one
// luminaire); records 2 onward hold one luminaire each as a 256-character text:
//   1-128 I-table path, 129-168 description, 169-208 lamp text,
//   209-218 stores code, 219-224 lamp flux, 225-230 maintenance factor,
//   231-236 upcast angle, 237 light source digit (blank: none),
//   238 classification type digit, 239 IP rating digit, 240-245 system
//   power (blanks when unknown), 246-256 blanks. The system power came later:
//   it sits in what were blanks, which every reader of the record skips.
// Texts are blank-padded; numbers are their number text without the leading
// blank, blank-padded and cut to the field.
#include <optional>
#include <string>
#include <vector>

#include "photometry/luminaire_data.h"

namespace wayglow {

inline constexpr int kLuminaireRecordSize = 512;
inline constexpr int kLuminaireTextLength = 256;

struct RememberedLuminaire {
  std::string ItablePath;
  LuminaireData Luminaire;
};

// The 256-character text of one luminaire record.
std::string LuminaireRecordText(const std::string& itablePath, const LuminaireData& luminaire);
// A record text read back: texts trimmed, numbers by their value (a blank
// field reads as 0), a blank light source digit as none. A short record (one
// converted from the older file) reads its missing fields as blanks.
RememberedLuminaire ParseLuminaireRecord(const std::string& text);

// The number of the last record in use: the number in record 1, but never
// beyond the records the file holds; a damaged count (below 1, or no number)
// counts every record the file holds. So a damaged count can neither make a
// new record overwrite record 1 or a remembered luminaire, nor land far past
// the end of the file. 1 for a missing or empty file.
int LastLuminaireRecord(const std::string& file);

// The first record 2..last whose path, trimmed, equals `itablePath` without
// regard to letter case; std::nullopt when the file is missing or holds none.
std::optional<LuminaireData> FindRememberedLuminaire(const std::string& file, const std::string& itablePath);

// The I-table paths of records 2..last, trimmed, in record order (empty ones
// included); none when the file is missing.
std::vector<std::string> RememberedItablePaths(const std::string& file);

// Rewrites the record of `itablePath`, or adds one after the last and counts it
// in record 1; creates the file with record 2 when it is missing. False when
// the file cannot be written.
bool RememberLuminaire(const std::string& file, const std::string& itablePath, const LuminaireData& luminaire);

}  // namespace wayglow
