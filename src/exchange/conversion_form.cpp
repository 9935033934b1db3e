/*
 * Backs the conversion dialog. Open reads the file into read_ and copies it to source_, proposes
 * the street side once and resets the turn. Each later change of lamp set or turn calls Reconvert,
 * which replaces table_ and problem_, so Facts, Preview, HandOver, Origin and Convert all follow
 * the latest choice. Open has to succeed before the other calls that convert or read the source.
 */
#include "exchange/conversion_form.h"

#include <cmath>
#include <filesystem>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "exchange/eulumdat_reader.h"
#include "exchange/photometric_file.h"
#include "exchange/source_text.h"

namespace wayglow {

ITable CalculationTable(const ItableConversion& t) {
  ITable table;
  table.GammaCount = kGammaCount;
  table.Symmetric = t.Symmetric;
  table.PlaneCount = static_cast<int16_t>(t.ColumnCount());
  table.GammaAngles = kGammaAngles;
  table.PlaneAngles = kPlaneAngles;
  // Each gamma row is copied with file column p moved to its plane index; a zero straight down (g
  // == 1) is taken as 1, as the I-table reader takes it.
  for (int g = 1; g <= kGammaCount; ++g) {
    for (int p = 1; p <= t.ColumnCount(); ++p) {
      const float value = static_cast<float>(t.Values[g - 1][p - 1]);
      table.Intensity(PlaneIndexOfFilePosition(p), g) = g == 1 && value == 0.0f ? 1.0f : value;
    }
    // An asymmetric table repeats plane 1 in the last plane, which closes the planes round the
    // full circle.
    if (!t.Symmetric) table.Intensity(kMaxPlanes, g) = table.Intensity(1, g);
  }
  return table;
}

std::string SuggestedItablePath(const std::string& sourcePath) {
  // For example, "lamp.ies" becomes "lamp.cie"; a name with no extension gets ".cie" added.
  return std::filesystem::path(sourcePath).replace_extension(".cie").string();
}

bool ConversionForm::Open(const std::string& sourcePath) {
  sourcePath_ = sourcePath;
  SourceReadResult read = ReadPhotometricFile(sourcePath);
  if (!read.Source) {
    host_.Beep();
    host_.ShowMessage(MsgIcon::Error, state_.ProductTitle + " - " + kConversionTitle,
                      "The photometric file cannot be converted.\r\r" + FormatDiagnostic(read.Error));
    return false;
  }
  read_ = std::move(read.Source);
  source_ = read_;
  proposal_ = ProposeStreetSide(*source_);
  TargetPath = SuggestedItablePath(sourcePath);
  // The turn is reset before converting, so a new file starts at its own proposal.
  turn_ = 0;
  Reconvert();
  return true;
}

bool ConversionForm::OffersLampSets() const { return source_ && source_->LampSets.size() > 1; }

std::vector<std::string> ConversionForm::LampSetChoices() const {
  std::vector<std::string> choices;
  if (!OffersLampSets()) return choices;
  for (size_t i = 0; i < source_->LampSets.size(); ++i) {
    const LampSet& set = source_->LampSets[i];
    std::string text = "Set " + std::to_string(i + 1) + ": " + std::to_string(std::abs(set.Count)) + " x " +
                       (set.Type.empty() ? std::string("(no type)") : set.Type) + ", " + ShownNumber(set.Flux) + " lm";
    if (!set.Wattage.empty()) text += ", " + set.Wattage + " W";
    choices.push_back(text);
  }
  choices.push_back("All sets lit together");
  return choices;
}

// Set n sits at position n - 1, and "All sets" sits after the last set: with 3 sets all lit, the
// position is 3.
int ConversionForm::LampSetChoice() const {
  if (!source_ || source_->LampSetUsed == 0) return 0;
  return source_->LampSetUsed == kAllLampSets ? static_cast<int>(source_->LampSets.size())
                                              : source_->LampSetUsed - 1;
}

void ConversionForm::SetLampSetChoice(int position) {
  if (!OffersLampSets() || position < 0) return;
  const int sets = static_cast<int>(source_->LampSets.size());
  std::string error;
  // Any position past the last set means all sets lit together; a refused set is ignored here.
  UseLampSet(position >= sets ? kAllLampSets : position + 1, error);
}

bool ConversionForm::UseLampSet(int set, std::string& error) {
  if (!read_) return false;
  // The set is applied to a copy of the file as read, so choices never build on one another, and a
  // refusal leaves source_ and table_ as they were.
  PhotometricSource chosen = *read_;
  if (!wayglow::UseLampSet(chosen, set, error)) return false;
  source_ = std::move(chosen);
  Reconvert();
  return true;
}

void ConversionForm::SetTurn(int quarterTurns) {
  // Any count is brought into 0..3, for example -1 gives 3 and 5 gives 1.
  turn_ = ((quarterTurns % 4) + 4) % 4;
  Reconvert();
}

// With a proposal of 270 and a turn of 2, 270 + 180 = 450 gives 90.
float ConversionForm::StreetSide() const { return std::fmod(proposal_.Degrees + 90.0f * static_cast<float>(turn_), 360.0f); }

std::string ConversionForm::TurnText(int quarterTurns) const {
  const float side = std::fmod(proposal_.Degrees + 90.0f * static_cast<float>(quarterTurns), 360.0f);
  return (quarterTurns == 0 ? std::string("As proposed") : "Turned " + std::to_string(90 * quarterTurns) + "\xC2\xB0") +
         ": front at file azimuth " + ShownNumber(side);
}

void ConversionForm::Reconvert() {
  ConversionResult result = ConvertToItable(*source_, StreetSide(), "", NameOf(sourcePath_));
  table_ = std::move(result.Table);
  // problem_ is cleared on success, so Problem() only ever holds the latest refusal.
  problem_ = table_ ? std::string() : FormatDiagnostic(result.Error);
}

std::vector<std::string> ConversionForm::Facts() const {
  if (!source_) return {};
  std::vector<std::string> facts = ConversionFacts(*source_, proposal_, table_ ? &*table_ : nullptr);
  if (!table_) facts.push_back("Refused: " + problem_);
  return facts;
}

PlanView ConversionForm::Preview() const {
  if (!table_) {
    PlanView none;
    none.Error = "No plan view: the conversion is refused.";
    return none;
  }
  return MakePlanView(CalculationTable(*table_), 1.0f, kPreviewHeight, 0.0f, kPreviewHeight);
}

bool ConversionForm::Convert() {
  const std::string title = state_.ProductTitle + " - " + kConversionTitle;
  const auto fail = [&](const std::string& text) {
    host_.Beep();
    host_.ShowMessage(MsgIcon::Error, title, text);
    return false;
  };
  if (!table_) return fail("The photometric file cannot be converted.\r\r" + problem_);
  if (TargetPath.find_first_not_of(' ') == std::string::npos) return fail("Enter the name of the I-table file to write.");
  std::error_code ec;
  // With the error_code overload, a target that does not exist yet compares as not equivalent and
  // no exception is thrown.
  if (std::filesystem::equivalent(TargetPath, sourcePath_, ec)) {
    return fail("The I-table cannot be written over the photometric file itself.");
  }
  // Answering No returns false with no further message.
  if (FileExists(TargetPath) &&
      host_.ShowMessage(MsgIcon::Warning, title, TargetPath + " already exists.\r\rReplace it?", MsgButtons::YesNo) !=
          MsgResult::Yes) {
    return false;
  }
  std::string error;
  if (!WriteItableFile(*table_, TargetPath, error)) return fail("The I-table was not written: " + error + ".");
  // Without the record the success message still names the flux to enter.
  RememberHandOver(state_.Files.ConversionsFile, TargetPath, HandOver());
  return true;
}

ConversionHandOver ConversionForm::HandOver() const {
  return table_ ? HandOverOf(*source_, *table_) : ConversionHandOver{};
}

std::string ConversionForm::WrittenText() const {
  std::string text = "The I-table was written:\r\r" + TargetPath;
  const ConversionHandOver handOver = HandOver();
  // The flux line appears only when the hand-over carries a positive lamp flux.
  if (handOver.LampFlux > 0.0f) {
    text += "\r\rEnter " + ShownNumber(handOver.LampFlux) + " lm as the initial lamp flux of this luminaire.";
  }
  return OffersToOpen() ? text + "\r\rOpen the I-table now?" : text;
}

bool ConversionForm::OffersToOpen() const { return !state_.MultiFileMode; }

ItableOrigin ConversionForm::Origin() const {
  // Without a complete conversion, the origin holds only what is known: the file name, the format
  // and the lamp set of the source, and the street side and flux basis of the table.
  if (source_ && table_) return OriginOf(*source_, *table_, NameOf(sourcePath_));
  ItableOrigin origin;
  origin.SourceFile = NameOf(sourcePath_);
  if (source_) {
    origin.Format = source_->FormatName;
    origin.LampSet = source_->LampSetUsed;
  }
  if (table_) {
    origin.StreetSide = table_->StreetSide;
    origin.FluxBasis = table_->Basis;
  }
  return origin;
}

}  // namespace wayglow
