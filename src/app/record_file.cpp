/*
 * Reads and writes numbered fixed-size records in one file, each a two-byte little-endian length
 * and then Windows-1252 text, converted to and from UTF-8 at the edges. Reading seeks straight to
 * one record. Writing loads the whole file, patches the record in memory and puts a rewritten copy
 * in its place, so other records keep their bytes. The settings helpers fix records at 256 bytes
 * and trim the text.
 */
#include "app/record_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/text_codec.h"
#include "app/text_util.h"

namespace fs = std::filesystem;

namespace wayglow {

std::string ReadFixedRecord(const std::string& path, int recordSize, int n) {
  if (n < 1 || recordSize < 3) return "";
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return "";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  // Record n starts at (n-1)*recordSize: with 256-byte records, record 3 starts at byte 512. A
  // record past the end reads fewer than 2 bytes and gives "".
  in.seekg(static_cast<std::streamoff>(n - 1) * recordSize);
  std::vector<char> record(static_cast<size_t>(recordSize), 0);
  in.read(record.data(), recordSize);
  const std::streamsize got = in.gcount();
  if (got < 2) return "";
  const auto lo = static_cast<unsigned char>(record[0]);
  const auto hi = static_cast<unsigned char>(record[1]);
  // Bytes 0x05, 0x01 give a length of 261; it is capped at the bytes actually read, so a short
  // last record yields only what is there.
  size_t count = lo | (hi << 8);
  count = std::min<size_t>(count, static_cast<size_t>(got - 2));
  return Cp1252ToUtf8(std::string_view(record.data() + 2, count));
}

bool WriteFixedRecord(const std::string& path, int recordSize, int n, const std::string& text) {
  if (n < 1 || recordSize < 3) return false;
  std::string data;
  {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (in) data.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  const size_t offset = static_cast<size_t>(n - 1) * recordSize;
  // Zero-filled records before n read back with a count of 0, that is as "".
  if (data.size() < offset + recordSize) data.resize(offset + recordSize, '\0');
  std::string bytes = Utf8ToCp1252(text);
  // The cut counts Windows-1252 bytes, after conversion, leaving room for the two count bytes.
  if (bytes.size() > static_cast<size_t>(recordSize - 2)) bytes.resize(recordSize - 2);
  // Clearing the whole record drops the tail of a longer earlier text.
  std::fill(data.begin() + offset, data.begin() + offset + recordSize, '\0');
  data[offset] = static_cast<char>(bytes.size() & 0xFF);
  data[offset + 1] = static_cast<char>((bytes.size() >> 8) & 0xFF);
  std::copy(bytes.begin(), bytes.end(), data.begin() + offset + 2);

  // Write beside the file, then replace it in one step.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

std::string ReadSettingsRecord(const std::string& path, int n) {
  return Trim(ReadFixedRecord(path, kSettingsRecordSize, n));
}

bool WriteSettingsRecord(const std::string& path, int n, const std::string& text) {
  // 128 padded characters stay within the 254 text bytes of a 256-byte record; reading trims the
  // padding off again.
  return WriteFixedRecord(path, kSettingsRecordSize, n, PadRight(Trim(text), kSettingsTextLength));
}

}  // namespace wayglow
