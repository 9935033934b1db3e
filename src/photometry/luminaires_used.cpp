/*
 * Reads and writes the remembered luminaires file as one byte string. ReadUsedFile loads it whole,
 * and UsedFile turns record numbers into records read back as UTF-8 text. LastRecord limits the
 * count in record 1 to what the bytes hold, and every search and loop stops there.
 * RememberLuminaire changes a luminaire's record and then the count in memory, and writes the file
 * once; the other functions only read.
 */
#include "photometry/luminaires_used.h"

#include <algorithm>

#include "base/file_util.h"
#include "base/record_file.h"
#include "base/text_codec.h"
#include "base/text_util.h"

namespace wayglow {
namespace {

// Widths in characters; laid end to end they give the starts ParseLuminaireRecord reads at: 0,
// 128, 168, 208, 218, 224, 230, then digits at 236 to 238 and the power at 239.
constexpr int kPathWidth = 128;
constexpr int kDescriptionWidth = 40;
constexpr int kLampWidth = 40;
constexpr int kStoresCodeWidth = 10;
constexpr int kNumberWidth = 6;

// A number as the record holds it: its number text without the leading blank.
std::string NumberField(float value) {
  // A number text such as " 0.8" becomes "0.8", then is padded with blanks to six characters.
  std::string text = NumberText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return PadRight(text, kNumberWidth);
}

// Codes 0 to 9 give their digit; a negative code such as none gives a blank, which
// ParseLuminaireRecord reads back as no light source.
std::string DigitField(int value) {
  return value >= 0 && value <= 9 ? std::string(1, static_cast<char>('0' + value)) : " ";
}

// Characters [start, start + width) of a record text (0-based), trimmed.
std::string Field(const std::string& text, size_t start, size_t width) {
  return Trim(CharMid(text, start, width));
}

// The remembered luminaires file held in memory (Windows-1252 bytes).
struct UsedFile {
  std::string bytes;

  std::string Record(int n) const { return Cp1252ToUtf8(RecordBytes(bytes, kLuminaireRecordSize, n)); }

  int LastRecord() const {
    // Counts a partial last record and is at least 1: 1100 bytes hold (1100 + 511) / 512 = 3
    // records.
    const double held = std::max(static_cast<double>((bytes.size() + kLuminaireRecordSize - 1) /
                                                     kLuminaireRecordSize),
                                 1.0);
    const double stored = LeadingNumber(Record(1));
    // A count that is no number of a record is taken as "every record held".
    return static_cast<int>(stored < 1 ? held : std::min(stored, held));
  }

  // The record holding `itablePath`, or 0.
  int Find(const std::string& itablePath) const {
    const std::string wanted = UpperCase(itablePath);
    // An empty path matches no record, so remembering it always adds a new one.
    if (wanted.empty()) return 0;
    const int last = LastRecord();
    // Record 1 holds the count, so the search starts at 2; the comparison is in upper case, so
    // C:\A.IES matches c:\a.ies.
    for (int n = 2; n <= last; ++n) {
      if (UpperCase(Field(Record(n), 0, kPathWidth)) == wanted) return n;
    }
    return 0;
  }

  void Put(int n, const std::string& text) {
    // Record n starts at (n - 1) * 512: writing record 2 into empty bytes first grows them to 1024
    // zero bytes, then replaces the second half.
    const size_t offset = static_cast<size_t>(n - 1) * kLuminaireRecordSize;
    if (bytes.size() < offset + kLuminaireRecordSize) bytes.resize(offset + kLuminaireRecordSize, '\0');
    bytes.replace(offset, kLuminaireRecordSize, MakeRecord(kLuminaireRecordSize, Utf8ToCp1252(text)));
  }
};

std::optional<UsedFile> ReadUsedFile(const std::string& file) {
  auto bytes = ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  return UsedFile{std::move(*bytes)};
}

}  // namespace

std::string LuminaireRecordText(const std::string& itablePath, const LuminaireData& luminaire) {
  std::string text = PadRight(itablePath, kPathWidth);
  text += PadRight(luminaire.Description, kDescriptionWidth);
  text += PadRight(luminaire.LampText, kLampWidth);
  text += PadRight(luminaire.StoresCode, kStoresCodeWidth);
  text += NumberField(luminaire.LampFlux);
  text += NumberField(luminaire.MaintenanceFactor);
  text += NumberField(luminaire.UpcastAngle);
  text += DigitField(luminaire.LightSource);
  text += DigitField(luminaire.ClassificationType);
  text += DigitField(luminaire.IpRating);
  // The system power lies in the record's blanks, which every reader skips; an
  // unknown power leaves them blank.
  if (luminaire.SystemPower > 0.0f) text += NumberField(luminaire.SystemPower);
  return PadRight(text, kLuminaireTextLength);
}

RememberedLuminaire ParseLuminaireRecord(const std::string& text) {
  RememberedLuminaire r;
  r.ItablePath = Field(text, 0, kPathWidth);
  LuminaireData& l = r.Luminaire;
  l.Description = Field(text, 128, kDescriptionWidth);
  l.LampText = Field(text, 168, kLampWidth);
  l.StoresCode = Field(text, 208, kStoresCodeWidth);
  l.LampFlux = LeadingSingle(Field(text, 218, kNumberWidth));
  l.MaintenanceFactor = LeadingSingle(Field(text, 224, kNumberWidth));
  l.UpcastAngle = LeadingSingle(Field(text, 230, kNumberWidth));
  const std::string source = Field(text, 236, 1);
  l.LightSource = source.empty() ? int16_t{kLightSourceNone} : RoundToInt16(LeadingNumber(source));
  l.ClassificationType = RoundToInt16(LeadingNumber(Field(text, 237, 1)));
  l.IpRating = RoundToInt16(LeadingNumber(Field(text, 238, 1)));
  const float power = LeadingSingle(Field(text, 239, kNumberWidth));
  // A blank field or a power outside 0 to kMaxSystemPower reads as 0, the unknown power that
  // LuminaireRecordText leaves blank.
  l.SystemPower = power > 0.0f && power <= kMaxSystemPower ? power : 0.0f;
  return r;
}

int LastLuminaireRecord(const std::string& file) {
  const auto used = ReadUsedFile(file);
  // An unreadable file gives 1, as if it held only the count.
  return used ? used->LastRecord() : 1;
}

std::optional<LuminaireData> FindRememberedLuminaire(const std::string& file, const std::string& itablePath) {
  const auto used = ReadUsedFile(file);
  if (!used) return std::nullopt;
  const int n = used->Find(itablePath);
  if (n == 0) return std::nullopt;
  return ParseLuminaireRecord(used->Record(n)).Luminaire;
}

std::vector<std::string> RememberedItablePaths(const std::string& file) {
  std::vector<std::string> paths;
  const auto used = ReadUsedFile(file);
  if (!used) return paths;
  const int last = used->LastRecord();
  for (int n = 2; n <= last; ++n) paths.push_back(Field(used->Record(n), 0, kPathWidth));
  return paths;
}

bool RememberLuminaire(const std::string& file, const std::string& itablePath, const LuminaireData& luminaire) {
  // A missing file starts empty: LastRecord gives 1 and Find gives 0, so the luminaire goes to
  // record 2 and the count becomes 2.
  UsedFile used;
  if (FileExists(file)) {
    auto existing = ReadUsedFile(file);
    if (!existing) return false;  // never replace a file that could not be read
    used = std::move(*existing);
  }
  int last = used.LastRecord();
  int record = used.Find(itablePath);
  if (record == 0) record = ++last;
  used.Put(record, LuminaireRecordText(itablePath, luminaire));
  // The count is written again even when an existing record was replaced, so a damaged count is
  // stored as the limited value LastRecord gave.
  used.Put(1, PadRight(NumberText(last), kLuminaireTextLength));
  // The record and the count are replaced together, in one write.
  return WriteWholeFile(file, used.bytes);
}

}  // namespace wayglow
