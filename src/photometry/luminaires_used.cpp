#include "photometry/luminaires_used.h"

#include <algorithm>
#include <filesystem>

#include "app/file_util.h"
#include "app/record_file.h"
#include "app/text_codec.h"
#include "app/text_util.h"

namespace wayglow {
namespace {

constexpr int kPathWidth = 128;
constexpr int kDescriptionWidth = 40;
constexpr int kLampWidth = 40;
constexpr int kStoresCodeWidth = 10;
constexpr int kNumberWidth = 6;

// A number as the record holds it: its number text without the leading blank.
std::string NumberField(float value) {
  std::string text = NumberText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return PadRight(text, kNumberWidth);
}

std::string DigitField(int value) {
  return value >= 0 && value <= 9 ? std::string(1, static_cast<char>('0' + value)) : " ";
}

// Characters [start, start + width) of a record text (0-based), trimmed.
std::string Field(const std::string& text, size_t start, size_t width) {
  return Trim(CharMid(text, start, width));
}

float NumberOf(const std::string& field) { return static_cast<float>(LeadingNumber(field)); }

std::string RecordText(const std::string& file, int n) {
  return ReadFixedRecord(file, kLuminaireRecordSize, n);
}

// The record holding `itablePath`, or 0.
int FindRecord(const std::string& file, const std::string& itablePath, int last) {
  const std::string wanted = UpperCase(itablePath);
  for (int n = 2; n <= last; ++n) {
    if (UpperCase(Field(RecordText(file, n), 0, kPathWidth)) == wanted) return n;
  }
  return 0;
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
  return PadRight(text, kLuminaireTextLength);
}

RememberedLuminaire ParseLuminaireRecord(const std::string& text) {
  RememberedLuminaire r;
  r.ItablePath = Field(text, 0, kPathWidth);
  LuminaireData& l = r.Luminaire;
  l.Description = Field(text, 128, kDescriptionWidth);
  l.LampText = Field(text, 168, kLampWidth);
  l.StoresCode = Field(text, 208, kStoresCodeWidth);
  l.LampFlux = NumberOf(Field(text, 218, kNumberWidth));
  l.MaintenanceFactor = NumberOf(Field(text, 224, kNumberWidth));
  l.UpcastAngle = NumberOf(Field(text, 230, kNumberWidth));
  const std::string source = Field(text, 236, 1);
  l.LightSource = source.empty() ? int16_t{kLightSourceNone} : RoundToInt16(LeadingNumber(source));
  l.ClassificationType = RoundToInt16(LeadingNumber(Field(text, 237, 1)));
  l.IpRating = RoundToInt16(LeadingNumber(Field(text, 238, 1)));
  return r;
}

int LastLuminaireRecord(const std::string& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return 1;
  const double records = static_cast<double>((size + kLuminaireRecordSize - 1) / kLuminaireRecordSize);
  const double held = std::max(records, 1.0);
  const double stored = LeadingNumber(RecordText(file, 1));
  // A count that is no number of a record is taken as "every record held".
  return static_cast<int>(stored < 1 ? held : std::min(stored, held));
}

std::optional<LuminaireData> FindRememberedLuminaire(const std::string& file, const std::string& itablePath) {
  if (!FileExists(file)) return std::nullopt;
  const int n = FindRecord(file, itablePath, LastLuminaireRecord(file));
  if (n == 0) return std::nullopt;
  return ParseLuminaireRecord(RecordText(file, n)).Luminaire;
}

bool RememberLuminaire(const std::string& file, const std::string& itablePath, const LuminaireData& luminaire) {
  int last = 1;
  int record = 0;
  if (FileExists(file)) {
    last = LastLuminaireRecord(file);
    record = FindRecord(file, itablePath, last);
  }
  if (record == 0) record = ++last;
  return WriteFixedRecord(file, kLuminaireRecordSize, record, LuminaireRecordText(itablePath, luminaire)) &&
         WriteFixedRecord(file, kLuminaireRecordSize, 1, PadRight(NumberText(last), kLuminaireTextLength));
}

}  // namespace wayglow
