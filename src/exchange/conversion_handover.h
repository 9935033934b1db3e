#pragma once
// What a conversion hands on to the luminaire description of the I-table it
// wrote: the initial lamp flux its values are per 1000 of, the lamp text of
// the file, and whether the file says its lamps are LEDs. It is remembered
// beside the I-table (a small record file in the data folder, keyed by the
// I-table's path and SHA-256), so that the description opened later, in this
// session or the next, starts from it; accepting the description uses it up.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/itable_conversion.h"
#include "exchange/photometric_source.h"

namespace wayglow {

struct ConversionHandOver {
  std::string Description;  // the luminaire text of the I-table's header, at most 40 characters
  float LampFlux = 0.0f;  // whole lumens; 0 when the file gives no flux
  std::string LampText;   // fit for the lamp field: no comma, at most 40 characters
  bool Led = false;
  // The light source the lamp text names (a code of the luminaire
  // description), std::nullopt when it names none or more than one.
  std::optional<int16_t> LightSource;
  // The lamp set the flux and lamp text are of (EULUMDAT, 1-based; 0 all sets
  // lit together or a file without sets) and its wattage as the file gives it
  // ("" when none): the system power of the luminaire with those lamps.
  int LampSet = 0;
  std::string LampSetWatts;
  // The conversion's doubts about the flux (its warnings, joined by "; "):
  // the luminaire description shows them beside the flux and asks before
  // taking it. "" when there are none.
  std::string FluxWarning;
  float SystemPower = 0.0f;  // watts the luminaire draws (driver included); 0 when the file gives none
};

// Where an I-table made by converting a maker's photometric file came from.
struct ItableOrigin {
  std::string SourceFile;  // the photometric file's name
  std::string Format;      // "IES LM-63", "EULUMDAT"
  float StreetSide = 0;    // the source's C angle turned to the I-table's front, degrees
  std::string FluxBasis;   // what the I-table's kilolumen stands for
  int LampSet = 0;         // the EULUMDAT lamp set used (kAllLampSets: all; 0: a file without sets)
  // What the file says of the luminaire and its measurement ("" where it says
  // nothing), at most kOriginTextChars characters each.
  std::string Maker, Catalogue, TestLab, ReportNumber, TestDate, IssueDate, ColourTemperature;
  bool Absolute = false;              // the file gives the luminaire's own flux, not its lamps'
  std::optional<float> StatedLor;     // the light output ratio the file states, per cent
  std::vector<std::string> Warnings;  // the conversion's doubts about the file's flux
};

inline constexpr size_t kOriginTextChars = 200;

// The origin of `table`, converted from `source` (the file `sourceFile`).
ItableOrigin OriginOf(const PhotometricSource& source, const ItableConversion& table, const std::string& sourceFile);

// The hand-over of `table`, converted from `source`: absolute photometry hands
// on the luminaire flux stated or integrated, relative photometry the lamps
// times their flux. The system power is an IES file's input watts, or the
// wattage of the EULUMDAT lamp sets whose flux it runs with.
ConversionHandOver HandOverOf(const PhotometricSource& source, const ItableConversion& table);

// The wattage of the lamp set used, as the file gives it ("" when it gives
// none, or for a file without sets); all sets lit together: their sum.
std::string LampSetWatts(const PhotometricSource& source);

// True when a lamp text names LEDs ("LED", "LEDs", "1xLED", "LED110-CLO/730",
// "light emitting diode"), not a word that holds the letters ("SEALED").
bool NamesLeds(std::string_view lampText);

// The light source a lamp text names: LED (as NamesLeds), HPS ("high
// pressure sodium"), LPS ("low pressure sodium"), MH ("metal halide"), MV
// ("mercury"), CFL ("compact fluorescent") or T5, each as a word
// of its own ("HPS70", "2xT5" count; "MHz" does not). std::nullopt when the
// text names none, or two that differ.
std::optional<int16_t> LightSourceNamed(std::string_view lampText);

// The system power a source states, watts: IES input watts; EULUMDAT the
// wattage of the lamp set used (all sets lit together: their sum). 0 when it
// gives none, or a wattage is no positive number.
float SourceSystemPower(const PhotometricSource& source);

// A short text that tells files of different bytes apart (a hash and the length).
std::string ContentTag(std::string_view bytes);

// The record file of the hand-overs, in the data folder.
inline constexpr const char* kConversionsFileName = "Quillon-Conversions.dat";

// Remembers the hand-over of the I-table at `itablePath` as it is now; false
// when the record file cannot be written.
bool RememberHandOver(const std::string& recordFile, const std::string& itablePath, const ConversionHandOver& handOver);
// The hand-over remembered for `itablePath`, only while the I-table still
// holds the bytes the conversion wrote.
std::optional<ConversionHandOver> FindHandOver(const std::string& recordFile, const std::string& itablePath);
// Drops the hand-over of `itablePath` (the description was accepted).
void ForgetHandOver(const std::string& recordFile, const std::string& itablePath);

}  // namespace wayglow
