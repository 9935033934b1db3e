/*
 * Reads and writes numbered fixed-size records, each a two-byte little-endian count, that many
 * characters and zero filler. RecordBytes and MakeRecord work on bytes held in memory;
 * ReadFixedRecord seeks to one record and decodes it through RecordBytes, while WriteFixedRecord
 * loads the whole file, splices in a record built by MakeRecord and hands the result to
 * WriteWholeFile. Conversion between UTF-8 and Windows-1252 happens here, around the byte-level
 * helpers.
 */
#include "base/record_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/file_util.h"
#include "base/text_codec.h"
#include "base/text_util.h"

namespace wayglow {

std::string RecordBytes(std::string_view fileBytes, int recordSize, int n) {
  if (n < 1 || recordSize < 3) return "";
  // Record n starts at (n-1)*recordSize: n=3 with 256-byte records gives offset 512, and the count
  // is in bytes 512 and 513.
  const size_t offset = static_cast<size_t>(n - 1) * static_cast<size_t>(recordSize);
  if (offset + 2 > fileBytes.size()) return "";
  const auto lo = static_cast<unsigned char>(fileBytes[offset]);
  const auto hi = static_cast<unsigned char>(fileBytes[offset + 1]);
  const size_t count = lo | (static_cast<size_t>(hi) << 8);
  // A 256-byte record holds at most 254 characters, so a larger count, or one that runs past the
  // data, marks the record as damaged.
  if (count > static_cast<size_t>(recordSize - 2) || offset + 2 + count > fileBytes.size()) return "";
  return std::string(fileBytes.substr(offset + 2, count));
}

std::string MakeRecord(int recordSize, std::string_view characters) {
  std::string record(static_cast<size_t>(recordSize), '\0');
  // Characters beyond recordSize-2 are dropped.
  const size_t count = std::min(characters.size(), static_cast<size_t>(recordSize - 2));
  record[0] = static_cast<char>(count & 0xFF);
  record[1] = static_cast<char>((count >> 8) & 0xFF);
  std::copy_n(characters.begin(), count, record.begin() + 2);
  return record;
}

std::string ReadFixedRecord(const std::string& path, int recordSize, int n) {
  if (n < 1 || recordSize < 3) return "";
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(path, ec)) return "";
  // Only the record itself is read, however large the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  in.seekg(static_cast<std::streamoff>(n - 1) * recordSize);
  std::string record(static_cast<size_t>(recordSize), '\0');
  in.read(record.data(), recordSize);
  // A record cut short by the end of the file keeps only the bytes actually read. A seek past the
  // end reads none, so the result is "". The buffer is then read as its own record 1.
  record.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return Cp1252ToUtf8(RecordBytes(record, recordSize, 1));
}

bool WriteFixedRecord(const std::string& path, int recordSize, int n, const std::string& text) {
  if (n < 1 || recordSize < 3) return false;
  std::string data;
  std::error_code ec;
  // A missing file starts from nothing, but an existing one that cannot be read fails here rather
  // than being replaced by zero bytes.
  if (std::filesystem::exists(path, ec)) {
    auto existing = ReadWholeFile(path);
    if (!existing) return false;
    data = std::move(*existing);
  }
  const size_t offset = static_cast<size_t>(n - 1) * static_cast<size_t>(recordSize);
  // Zero-byte growth gives each skipped record a count of 0, so it reads as "".
  if (data.size() < offset + recordSize) data.resize(offset + recordSize, '\0');
  data.replace(offset, static_cast<size_t>(recordSize), MakeRecord(recordSize, Utf8ToCp1252(text)));
  return WriteWholeFile(path, data);
}

std::string ReadSettingsRecord(const std::string& path, int n) {
  return Trim(ReadFixedRecord(path, kSettingsRecordSize, n));
}

bool WriteSettingsRecord(const std::string& path, int n, const std::string& text) {
  return WriteFixedRecord(path, kSettingsRecordSize, n, PadRight(Trim(text), kSettingsTextLength));
}

}  // namespace wayglow
