#pragma once
// Files of fixed-length records, numbered from 1. A record holds a 16-bit
// little-endian character count followed by that many Windows-1252
// characters; the rest of the record is filler (zero bytes).
#include <string>

namespace wayglow {

inline constexpr int kSettingsRecordSize = 256;
inline constexpr int kSettingsTextLength = 128;

// The text of record n exactly as stored (UTF-8), or "" for a missing file, a
// record beyond the end or any error. A count larger than the record is cut.
std::string ReadFixedRecord(const std::string& path, int recordSize, int n);

// Writes record n holding `text` (its characters, converted to Windows-1252;
// cut to fit the record). Records before n that do not exist yet are written
// as zero bytes. The file is replaced as a whole, so a failure never leaves a
// half-written record; false on failure.
bool WriteFixedRecord(const std::string& path, int recordSize, int n, const std::string& text);

// Settings record files (256-byte records): the text trimmed at both ends.
std::string ReadSettingsRecord(const std::string& path, int n);
// Stores the text trimmed and blank-padded or cut to 128 characters.
bool WriteSettingsRecord(const std::string& path, int n, const std::string& text);

}  // namespace wayglow
