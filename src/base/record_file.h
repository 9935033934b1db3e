#pragma once
// Files of fixed-length records, numbered from 1. A record holds a 16-bit
// little-endian character count followed by that many Windows-1252
// characters; the rest of the record is filler (zero bytes).
#include <string>
#include <string_view>

namespace wayglow {

inline constexpr int kSettingsRecordSize = 256;
inline constexpr int kSettingsTextLength = 128;

// The text of record n exactly as stored (UTF-8), or "" for a missing file, a
// record beyond the end or any error. A damaged record, whose count is larger
// than the record or than the bytes the file still holds, reads as "".
std::string ReadFixedRecord(const std::string& path, int recordSize, int n);

// Writes record n holding `text` (its characters, converted to Windows-1252;
// cut to fit the record). Records before n that do not exist yet are written
// as zero bytes. The file is replaced as a whole, so a failure never leaves a
// half-written record; false on failure (also when the file exists but cannot
// be read, so its other records are never lost).
bool WriteFixedRecord(const std::string& path, int recordSize, int n, const std::string& text);

// Settings record files (256-byte records): the text trimmed at both ends.
std::string ReadSettingsRecord(const std::string& path, int n);
// Stores the text trimmed and blank-padded or cut to 128 characters.
bool WriteSettingsRecord(const std::string& path, int n, const std::string& text);

// Byte-level forms of the above, on a file's content held in memory (the
// characters stay Windows-1252). RecordBytes gives the characters of record n
// ("" beyond the end or when damaged); MakeRecord builds one record of
// `recordSize` bytes (the characters cut to fit, zero filler).
std::string RecordBytes(std::string_view fileBytes, int recordSize, int n);
std::string MakeRecord(int recordSize, std::string_view characters);

}  // namespace wayglow
