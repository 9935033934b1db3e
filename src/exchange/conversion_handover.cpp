#include "exchange/conversion_handover.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "base/file_util.h"
#include "base/sha256.h"
#include "base/text_codec.h"
#include "base/text_util.h"
#include "exchange/source_text.h"
#include "photometry/itable_reader.h"
#include "photometry/luminaire_data.h"

namespace wayglow {
namespace {

constexpr size_t kTextChars = 40;  // the description's and the lamp field's length
// The newest records are kept; an older conversion is long since opened or forgotten.
constexpr size_t kMaxRecords = 50;

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The SHA-256 of the file's bytes: a record holds for that I-table alone.
std::optional<std::string> Checksum(const std::string& path) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return Sha256Hex(*bytes);
}

// The record file holds kMaxRecords lines of bounded fields; one far larger
// is no record file of this program and is read as none.
constexpr uintmax_t kMaxRecordFileBytes = 1u << 20;

// A text of a record as the luminaire description takes it: control
// characters and commas as blanks, at most kTextChars characters.
std::string RecordText(const std::string& text) {
  std::string clean = PrintableText(text);
  std::replace(clean.begin(), clean.end(), ',', ' ');
  return Trim(CharLeft(clean, kTextChars));
}

std::string Key(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// One line a record: checksum, flux, LED flag, lamp text, description, flux
// warning, path, separated by TABs (the texts hold none, the path comes
// last; a record of five fields before the path is from before the
// warning). A known system power follows the flux after a blank ("3800 70"):
// a reader that knows only the flux reads its leading number and the line
// keeps its fields. Texts are kept as the
// program holds them (UTF-8 and the platform's path bytes).
struct Record {
  std::string Checksum, Path;
  ConversionHandOver HandOver;
};

std::vector<Record> ReadRecords(const std::string& file) {
  std::vector<Record> records;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxRecordFileBytes) return records;
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes || bytes->size() > kMaxRecordFileBytes) return records;
  std::istringstream in(*bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    size_t start = 0;
    for (int i = 0; i < 6; ++i) {
      const size_t tab = line.find('\t', start);
      if (tab == std::string::npos) break;
      fields.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    if (fields.size() == 5) fields.push_back("");  // no warning field: the path follows the description
    if (fields.size() != 6) continue;  // a damaged line is dropped
    Record r;
    r.Checksum = fields[0];
    char* rest = nullptr;
    r.HandOver.LampFlux = std::strtof(fields[1].c_str(), &rest);
    if (rest && *rest == ' ') {
      const float power = std::strtof(rest + 1, nullptr);
      if (power > 0.0f && power <= kMaxSystemPower) r.HandOver.SystemPower = power;
    }
    r.HandOver.Led = fields[2] == "1";
    r.HandOver.LampText = RecordText(fields[3]);
    r.HandOver.Description = RecordText(fields[4]);
    r.HandOver.FluxWarning = PrintableText(fields[5]);
    r.Path = line.substr(start);
    if (r.Checksum.size() != 64 || r.Path.find('\0') != std::string::npos) continue;
    if (!std::isfinite(r.HandOver.LampFlux) || r.HandOver.LampFlux < 0.0f) r.HandOver.LampFlux = 0.0f;
    records.push_back(std::move(r));
  }
  return records;
}

bool WriteRecords(const std::string& file, const std::vector<Record>& records) {
  std::string text;
  for (const Record& r : records) {
    char flux[32];
    std::snprintf(flux, sizeof flux, "%.0f", static_cast<double>(r.HandOver.LampFlux));
    std::string fluxField = flux;
    if (r.HandOver.SystemPower > 0.0f) {
      std::snprintf(flux, sizeof flux, " %g", static_cast<double>(r.HandOver.SystemPower));
      fluxField += flux;
    }
    text += r.Checksum + '\t' + fluxField + '\t' + (r.HandOver.Led ? "1" : "0") + '\t' + r.HandOver.LampText + '\t' +
            r.HandOver.Description + '\t' + r.HandOver.FluxWarning + '\t' + r.Path + "\r\n";
  }
  return WriteWholeFile(file, text);
}

}  // namespace

std::string ContentTag(std::string_view bytes) {
  // FNV-1a, 64 bits, and the length.
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%016llx-%zu", static_cast<unsigned long long>(hash), bytes.size());
  return text;
}

namespace {

// True when `word` stands in `upper` as a word of its own: no letter before it
// (but the "x" of a count, "2xT5") and no letter after it (digits may follow,
// "HPS70", unless `digitEnds`).
bool NamesWord(const std::string& upper, std::string_view word, bool digitEnds = false) {
  for (size_t at = upper.find(word); at != std::string::npos; at = upper.find(word, at + 1)) {
    const bool countX = at >= 2 && upper[at - 1] == 'X' && IsDigit(upper[at - 2]);
    if (at > 0 && IsLetter(upper[at - 1]) && !countX) continue;
    const size_t after = at + word.size();
    if (after < upper.size() && (IsLetter(upper[after]) || (digitEnds && IsDigit(upper[after])))) continue;
    return true;
  }
  return false;
}

}  // namespace

std::optional<int16_t> LightSourceNamed(std::string_view lampText) {
  const std::string upper = UpperCase(lampText);
  struct Name {
    int16_t Code;
    std::vector<std::string_view> Words;
  };
  static const Name kNames[] = {
      {kHPS, {"HPS", "HIGH PRESSURE SODIUM"}},
      {kLPS, {"LPS", "LOW PRESSURE SODIUM"}},
      {kMH, {"MH", "METAL HALIDE"}},
      {kMV, {"MV", "MERCURY"}},
      {kCFL, {"CFL", "COMPACT FLUORESCENT"}},
  };
  std::optional<int16_t> found;
  const auto take = [&](int16_t code) {
    if (found && *found != code) return false;
    found = code;
    return true;
  };
  if (NamesLeds(lampText) && !take(kLED)) return std::nullopt;
  for (const Name& name : kNames) {
    for (const std::string_view word : name.Words) {
      if (NamesWord(upper, word) && !take(name.Code)) return std::nullopt;
    }
  }
  // "T5", not "T50" or "T5A"; a "T5" inside "CFL T5" names the tube form.
  if (NamesWord(upper, "T5", true) && !found) found = kT5;
  return found;
}

bool NamesLeds(std::string_view lampText) {
  const std::string upper = UpperCase(lampText);
  if (upper.find("LIGHT EMITTING DIODE") != std::string::npos) return true;
  for (size_t at = upper.find("LED"); at != std::string::npos; at = upper.find("LED", at + 1)) {
    // Before: no letter, except the "x" of a count ("1xLED", "2X LED" has a blank).
    const bool countX = at >= 2 && upper[at - 1] == 'X' && IsDigit(upper[at - 2]);
    if (at > 0 && IsLetter(upper[at - 1]) && !countX) continue;
    // After: no letter, except a plural "s".
    size_t after = at + 3;
    if (after < upper.size() && upper[after] == 'S') ++after;
    if (after < upper.size() && IsLetter(upper[after])) continue;
    return true;
  }
  return false;
}

std::string LampSetWatts(const PhotometricSource& source) {
  const std::vector<LampSet>& sets = source.LampSets;
  if (source.LampSetUsed >= 1 && source.LampSetUsed <= static_cast<int>(sets.size())) {
    return Trim(sets[static_cast<size_t>(source.LampSetUsed - 1)].Wattage);
  }
  if (source.LampSetUsed != kAllLampSets) return "";
  // All sets lit together draw the sum, when every set gives a number.
  double watts = 0.0;
  for (const LampSet& set : sets) {
    const std::optional<double> w = ParseSourceNumber(Trim(set.Wattage));
    if (!w) return "";
    watts += *w;
  }
  return ShownNumber(static_cast<float>(watts));
}

ConversionHandOver HandOverOf(const PhotometricSource& source, const ItableConversion& table) {
  ConversionHandOver h;
  if (table.KilolumenFlux > 0.0f) h.LampFlux = std::round(table.KilolumenFlux);
  std::string lamp;
  // The description refuses commas; control characters and TABs go as well.
  for (const char c : source.Lamp) lamp.push_back(c == ',' || static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
  h.LampText = Trim(CharLeft(Trim(lamp), kTextChars));
  // The header's note on absolute photometry is for the I-table's reader, not a name.
  std::string text = ItableHeaderText(table.HeaderLine);
  if (const size_t note = text.rfind(" (absolute photometry"); note != std::string::npos) text.erase(note);
  h.Description = Trim(CharLeft(text, kTextChars));
  h.Led = NamesLeds(source.Lamp);
  h.LightSource = LightSourceNamed(source.Lamp);
  h.LampSet = source.LampSetUsed;
  for (const std::string& warning : table.Warnings) h.FluxWarning += (h.FluxWarning.empty() ? "" : "; ") + warning;
  h.LampSetWatts = LampSetWatts(source);
  h.SystemPower = SourceSystemPower(source);
  return h;
}

ItableOrigin OriginOf(const PhotometricSource& source, const ItableConversion& table, const std::string& sourceFile) {
  const auto text = [](const std::string& t) { return Trim(CharLeft(Trim(t), kOriginTextChars)); };
  ItableOrigin o;
  o.SourceFile = sourceFile;
  o.Format = source.FormatName;
  o.LampSet = source.LampSetUsed;
  o.StreetSide = table.StreetSide;
  o.FluxBasis = table.Basis;
  o.Maker = text(source.Maker);
  o.Catalogue = text(source.Catalogue);
  o.TestLab = text(source.TestLab);
  o.ReportNumber = text(source.ReportNumber);
  o.TestDate = text(source.TestDate);
  o.IssueDate = text(source.IssueDate);
  o.ColourTemperature = text(source.ColourTemperature);
  o.Absolute = source.Absolute;
  o.StatedLor = source.StatedLor;
  o.Warnings = table.Warnings;
  return o;
}

float SourceSystemPower(const PhotometricSource& source) {
  if (source.Format == SourceFormat::Ies) return source.InputWatts;
  // EULUMDAT: the wattage of the lamp set used; all sets lit together draw the sum.
  const std::vector<LampSet>& sets = source.LampSets;
  std::vector<const LampSet*> used;
  if (source.LampSetUsed >= 1 && source.LampSetUsed <= static_cast<int>(sets.size())) {
    used.push_back(&sets[static_cast<size_t>(source.LampSetUsed - 1)]);
  } else if (source.LampSetUsed == kAllLampSets) {
    for (const LampSet& set : sets) used.push_back(&set);
  }
  float total = 0.0f;
  for (const LampSet* set : used) {
    // The whole text must be the number ("2x35" is no wattage to add up).
    const std::string text = Trim(set->Wattage);
    char* end = nullptr;
    const double watts = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !(watts > 0.0 && watts <= 1e6)) return 0.0f;
    total += static_cast<float>(watts);
  }
  return total <= kMaxSystemPower ? total : 0.0f;
}

bool RememberHandOver(const std::string& recordFile, const std::string& itablePath, const ConversionHandOver& handOver) {
  const std::optional<std::string> checksum = Checksum(itablePath);
  if (!checksum) return false;
  Record fresh{*checksum, Key(itablePath), handOver};
  for (std::string* text : {&fresh.HandOver.LampText, &fresh.HandOver.Description, &fresh.HandOver.FluxWarning}) {
    for (char& c : *text) {
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
  }
  if (fresh.Path.find_first_of("\r\n") != std::string::npos) return false;  // no line can hold it
  std::vector<Record> records{fresh};
  for (Record& r : ReadRecords(recordFile)) {
    if (r.Path != fresh.Path && records.size() < kMaxRecords) records.push_back(std::move(r));
  }
  return WriteRecords(recordFile, records);
}

std::optional<ConversionHandOver> FindHandOver(const std::string& recordFile, const std::string& itablePath) {
  const std::string key = Key(itablePath);
  for (const Record& r : ReadRecords(recordFile)) {
    if (r.Path != key) continue;
    if (Checksum(itablePath) != r.Checksum) return std::nullopt;  // the I-table was replaced since
    return r.HandOver;
  }
  return std::nullopt;
}

void ForgetHandOver(const std::string& recordFile, const std::string& itablePath) {
  const std::string key = Key(itablePath);
  std::vector<Record> records = ReadRecords(recordFile);
  const size_t before = records.size();
  std::erase_if(records, [&](const Record& r) { return r.Path == key; });
  if (records.size() != before) WriteRecords(recordFile, records);
}

}  // namespace wayglow
