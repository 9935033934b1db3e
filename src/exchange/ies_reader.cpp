/*
 * Reads an IES LM-63 file through SourceText in the file's own order. The first line may name the
 * form, and that form decides how the ballast line's second value is treated. The keyword and text
 * lines up to TILT= give the descriptive fields. Included tilt data are checked for their shape
 * and skipped, and then the lamp, ballast, angle and intensity numbers follow. Every refusal goes
 * through text.Fail with the field it concerns, and ReadIes hands ParseIes to ReadSource together
 * with the stream and the display name.
 */
#include "exchange/ies_reader.h"

#include <cmath>
#include <initializer_list>
#include <map>

#include "base/text_codec.h"
#include "base/text_util.h"
#include "exchange/exchange_limits.h"
#include "exchange/source_text.h"

namespace wayglow {
namespace {

namespace limits = exchange_limits;

// The parts of the format that change between forms: the name shown and how the ballast line's
// second value is read.
struct IesForm {
  std::string Name;       // "IES LM-63-2002"
  bool HasLampFactor;     // the second value of the ballast line multiplies the candela (forms before 2002)
  std::string ThirdName;  // what the second value of the ballast line is called
};

// The form from the first line: "IESNA91", "IESNA:LM-63-1995", "IESNA:LM-63-2002",
// "IES:LM-63-2019"; a file without such a line is in the 1986 form.
std::optional<IesForm> FormOfFirstLine(const std::string& upper) {
  // rfind(..., 0) is a prefix test. "IES:LM-63-2019" passes it, holds neither "91" nor "1995", and
  // so is taken as the 2019 form.
  if (upper.rfind("IESNA", 0) != 0 && upper.rfind("IES:", 0) != 0) return std::nullopt;
  if (upper.find("91") != std::string::npos) return IesForm{"IES LM-63-1991", true, "ballast-lamp photometric factor"};
  if (upper.find("1995") != std::string::npos) return IesForm{"IES LM-63-1995", true, "ballast-lamp photometric factor"};
  if (upper.find("2019") != std::string::npos) return IesForm{"IES LM-63-2019", false, "file generation type"};
  if (upper.find("2002") != std::string::npos) return IesForm{"IES LM-63-2002", false, "future use field"};
  // A form line with no known year keeps up to 30 of its characters in the name and is read like
  // the 2002 form.
  return IesForm{"IES (" + CharLeft(upper, 30) + ")", false, "future use field"};
}

// The header up to TILT=, gathered before any number is read.
struct IesHeader {
  std::map<std::string, std::string> Keywords;  // first value of each keyword, [MORE] lines joined on
  std::string FirstText;                        // first line of free text (the 1986 form has no keywords)
  std::string Tilt;                             // what follows TILT=
};

// Keyword and text lines up to and including the TILT= line.
IesHeader ReadHeaderLines(SourceText& text, std::string line) {
  IesHeader header;
  std::string lastKeyword;
  for (int count = 0;; ++count) {
    const std::string trimmed = Trim(line);
    // "TILT=" (blanks allowed before the "="); a text line may start with "TILTED".
    const size_t equals = trimmed.find_first_not_of(' ', 4);
    if (UpperCase(trimmed).rfind("TILT", 0) == 0 && equals != std::string::npos && trimmed[equals] == '=') {
      header.Tilt = Trim(trimmed.substr(equals + 1));
      return header;
    }
    if (!trimmed.empty() && trimmed.front() == '[' && trimmed.find(']') != std::string::npos) {
      const size_t close = trimmed.find(']');
      const std::string keyword = UpperCase(trimmed.substr(1, close - 1));
      const std::string value = Trim(trimmed.substr(close + 1));
      if (keyword == "MORE") {
        // [MORE] adds its value to the keyword just read, after a blank.
        if (!lastKeyword.empty() && !value.empty()) header.Keywords[lastKeyword] += " " + value;
      } else {
        // emplace keeps the first value of a repeated keyword. Clearing lastKeyword drops the
        // repeat's [MORE] lines instead of adding them to the first value.
        lastKeyword = header.Keywords.count(keyword) ? std::string() : keyword;
        header.Keywords.emplace(keyword, value);
      }
    } else if (header.FirstText.empty()) {
      // Kept for the 1986 form, whose luminaire text is its first free line.
      header.FirstText = trimmed;
    }
    // The count is tested after the line is examined, so kMaxHeaderLines + 1 lines are looked at
    // before the read is refused.
    if (count >= limits::kMaxHeaderLines) {
      text.Fail("", "no TILT= line within the first " + std::to_string(limits::kMaxHeaderLines) +
                        " lines: this is not an IES file");
    }
    if (!text.NextLine(line)) text.Fail("TILT", "the file ends before its TILT= line: this is not a complete IES file");
  }
}

// TILT=INCLUDE: the lamp-to-luminaire geometry and the angle and factor pairs,
// read for their shape only (the I-table is the luminaire as measured).
void SkipIncludedTilt(SourceText& text) {
  // The geometry code (1 to 3) and all the pairs are read only to move past them and to check
  // them; nothing is kept.
  text.NextCount("lamp-to-luminaire geometry", 1, 3);
  const long pairs = text.NextCount("number of tilt angles", 1, limits::kMaxTiltPairs);
  ReadAscendingAngles(text, pairs, "tilt angle", 0.0f, 180.0f);
  for (long i = 0; i < pairs; ++i) {
    if (text.NextNumber("tilt multiplying factor " + std::to_string(i + 1)) < 0.0) {
      text.Fail("tilt multiplying factor " + std::to_string(i + 1), "the factor is negative");
    }
  }
}

// !(value > 0.0) refuses zero, negatives and NaN alike.
double PositiveNumber(SourceText& text, const std::string& field) {
  const double value = text.NextNumber(field);
  if (!(value > 0.0)) text.Fail(field, ShownNumber(value) + " must be above 0");
  return value;
}

// The horizontal angles' range tells the symmetry.
PlaneSymmetry HorizontalSymmetry(SourceText& text, const std::vector<float>& h) {
  // The caller reads at least one horizontal angle, so front() and back() exist. For example, 0 to
  // 90 is Quadrant and 0 to 360 is None, while 0 to 120 matches no case and is refused.
  const float first = h.front(), last = h.back();
  if (first == 0.0f && last == 0.0f) return PlaneSymmetry::Rotational;
  if (first == 0.0f && last == 90.0f) return PlaneSymmetry::Quadrant;
  if (first == 0.0f && last == 180.0f) return PlaneSymmetry::MirrorC0C180;
  if (first == 0.0f && last > 180.0f && last <= 360.0f) return PlaneSymmetry::None;
  if (first == 90.0f && last == 270.0f) return PlaneSymmetry::MirrorC90C270;
  text.Fail("horizontal angles", "they run from " + ShownNumber(first) + " to " + ShownNumber(last) +
                                     "; type C allows 0 alone, 0 to 90, 0 to 180, 90 to 270, or 0 to above 180 up to 360");
}

PhotometricSource ParseIes(SourceText& text) {
  PhotometricSource s;
  s.Format = SourceFormat::Ies;
  std::string line;
  if (!text.NextLine(line)) text.Fail("", "the file is empty");
  // Without a form line the file is the 1986 form, and its first line is already a header line.
  IesForm form{"IES LM-63-1986", true, "ballast-lamp photometric factor"};
  if (const std::optional<IesForm> stated = FormOfFirstLine(UpperCase(Trim(line)))) {
    form = *stated;
    if (!text.NextLine(line)) text.Fail("TILT", "the file ends before its TILT= line");
  }
  s.FormatName = form.Name;
  const IesHeader header = ReadHeaderLines(text, line);
  const auto keyword = [&](const char* key) {
    const auto it = header.Keywords.find(key);
    return it == header.Keywords.end() ? std::string() : it->second;
  };
  s.Maker = keyword("MANUFAC");
  s.Catalogue = keyword("LUMCAT");
  s.Luminaire = keyword("LUMINAIRE");
  // Only a file with no keyword at all takes its first text line as the luminaire.
  if (s.Luminaire.empty() && header.Keywords.empty()) s.Luminaire = header.FirstText;
  s.Lamp = keyword("LAMP");
  s.TestLab = keyword("TESTLAB");
  s.ReportNumber = keyword("TEST");
  const auto firstOf = [&](std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      if (const std::string value = keyword(key); !value.empty()) return value;
    }
    return std::string();
  };
  s.TestDate = firstOf({"TESTDATE", "DATE"});
  s.IssueDate = keyword("ISSUEDATE");
  // No keyword of the format holds it; makers add one of their own.
  s.ColourTemperature = firstOf({"COLORTEMP", "COLOURTEMP", "CCT", "_CCT", "_COLORTEMP", "_COLOURTEMP"});

  const std::string tilt = UpperCase(header.Tilt);
  if (tilt == "INCLUDE") {
    SkipIncludedTilt(text);
    s.Notes.push_back("The tilt data of the file (TILT=INCLUDE) were read and not applied: "
                      "the I-table is the luminaire as measured.");
  } else if (tilt != "NONE") {
    text.Fail("TILT", "the tilt data are in another file (TILT=" + CharLeft(header.Tilt, 40) +
                          "), which is not read; a file with TILT=NONE or TILT=INCLUDE can be converted");
  }

  s.LampCount = static_cast<int>(text.NextCount("number of lamps", 1, 1000));
  const double lumens = text.NextNumber("lumens per lamp");
  // Exactly -1 marks absolute photometry; such a file's LampFlux stays 0.
  s.Absolute = lumens == -1.0;
  if (!s.Absolute && !(lumens > 0.0)) {
    text.Fail("lumens per lamp", ShownNumber(lumens) + " must be above 0, or -1 for absolute photometry");
  }
  // The total of all lamps: 2 lamps of 5000 lm give 10000 lm.
  s.LampFlux = s.Absolute ? 0.0f : static_cast<float>(lumens * s.LampCount);
  if (!s.Absolute && !(s.LampFlux >= limits::kMinFlux && s.LampFlux <= limits::kMaxFlux)) {
    text.Fail("lumens per lamp", ShownNumber(lumens) + " lm" +
                                     (s.LampCount > 1 ? " x " + std::to_string(s.LampCount) + " lamps" : std::string()) +
                                     " is not a flux from " + ShownNumber(limits::kMinFlux) + " to " +
                                     ShownNumber(limits::kMaxFlux) + " lm, the range the intensities can be scaled by");
  }
  const double multiplier = PositiveNumber(text, "candela multiplier");
  const long verticals = text.NextCount("number of vertical angles", 2, limits::kMaxGammas);
  const long horizontals = text.NextCount("number of horizontal angles", 1, limits::kMaxPlanes);
  // Each count alone can pass while their product cannot. For example, 721 verticals x 361
  // horizontals are 260281 values, which is over kMaxValues.
  if (verticals * horizontals > limits::kMaxValues) {
    text.Fail("number of horizontal angles", std::to_string(verticals) + " x " + std::to_string(horizontals) +
                                                 " intensities are more than the " +
                                                 std::to_string(limits::kMaxValues) + " a file may hold");
  }
  const double type = text.NextNumber("photometric type");
  // Types 2 and 3 are named for what they hold before any other value is refused.
  if (type == 2.0 || type == 3.0) {
    text.Fail("photometric type", std::string("the file holds type ") + (type == 2.0 ? "B" : "A") +
                                      " photometry; only type C (photometric type 1) can be converted");
  }
  if (type != 1.0) text.Fail("photometric type", ShownNumber(type) + " is not a photometric type (1, 2 or 3)");
  const double units = text.NextNumber("units type");
  if (units != 1.0 && units != 2.0) text.Fail("units type", ShownNumber(units) + " is neither 1 (feet) nor 2 (metres)");
  // The luminous opening is read only to reach the ballast line.
  text.NextNumber("luminous opening width");
  text.NextNumber("luminous opening length");
  text.NextNumber("luminous opening height");
  const double ballast = PositiveNumber(text, "ballast factor");
  // Only the forms with a lamp factor require a positive second value. The later forms read it and
  // leave it unchecked.
  const double third = form.HasLampFactor ? PositiveNumber(text, form.ThirdName) : text.NextNumber(form.ThirdName);
  const double watts = text.NextNumber("input watts");
  // A power that is no positive number is simply not stated.
  s.InputWatts = watts > 0.0 && watts <= 1e6 ? static_cast<float>(watts) : 0.0f;
  // With multiplier 1, ballast 0.95 and a 1995-form lamp factor of 0.9, the factor is 0.855. From
  // the 2002 form on, the second value does not count.
  const double factor = multiplier * ballast * (form.HasLampFactor ? third : 1.0);
  s.ValueFactor = static_cast<float>(factor);
  // The test is on the float, so a product that overflows or falls to zero or below the normal
  // range in single precision is refused. The word large or small comes from the double product.
  if (!std::isnormal(s.ValueFactor)) {
    text.Fail("candela multiplier", "the factors " + ShownNumber(multiplier) + " x " + ShownNumber(ballast) +
                                        (form.HasLampFactor ? " x " + ShownNumber(third) : std::string()) +
                                        " multiply to a value too " + (factor > 1.0 ? "large" : "small"));
  }

  // Vertical angles come before horizontal ones in the file, and this order of reading follows it.
  s.Gammas = ReadAscendingAngles(text, verticals, "vertical angle", 0.0f, 180.0f);
  CheckGammaRange(text, s.Gammas, "vertical angles", s.Notes);
  s.Planes = ReadAscendingAngles(text, horizontals, "horizontal angle", 0.0f, 360.0f);
  s.Symmetry = HorizontalSymmetry(text, s.Planes);
  // The intensities are multiplied by ValueFactor as they are read.
  s.Values = ReadIntensities(text, s.Planes, s.Gammas, s.ValueFactor, "horizontal angle", "vertical angle");
  return s;
}

}  // namespace

SourceReadResult ReadIes(std::istream& in, const std::string& name) { return ReadSource(in, name, ParseIes); }

}  // namespace wayglow
