#pragma once
// The logic of the conversion dialog: the photometric file read, its facts, the
// street side proposed and turned by the designer in quarter turns, the I-table
// file to write, and Convert's checks in order. The desktop window shows what
// this holds; messages go out through the Host.
#include <optional>
#include <string>
#include <vector>

#include "exchange/conversion_handover.h"
#include "exchange/itable_conversion.h"
#include "exchange/photometric_source.h"
#include "photometry/itable.h"
#include "pictures/plan_view.h"

namespace wayglow {

struct AppState;
class Host;

// Title of the conversion dialog's messages.
inline constexpr const char* kConversionTitle = "Convert Photometric File";
// The open-file dialog's filter for photometric files.
inline constexpr const char* kPhotometricFilter = "Photometric files (*.ies *.ldt)";

// The I-table's calculation form of a conversion, as the I-table reader would
// load it from the written file (a zero straight down taken as 1).
ITable CalculationTable(const ItableConversion& table);

// The plan view beside the facts: the light on the ground around the luminaire
// at this mounting height, untilted, in lux per 1000 lm.
inline constexpr float kPreviewHeight = 8.0f;

// The file name suggested for the I-table: the photometric file's own with ".cie".
std::string SuggestedItablePath(const std::string& sourcePath);

class ConversionForm {
 public:
  ConversionForm(const AppState& state, Host& host) : state_(state), host_(host) {}

  // Reads the file; false, after an error message that names the line and
  // field, when it is refused.
  bool Open(const std::string& sourcePath);

  // 0 as proposed, 1..3: turned by 90, 180 or 270 degrees from the proposal.
  int Turn() const { return turn_; }
  void SetTurn(int quarterTurns);
  float StreetSide() const;
  const StreetSideProposal& Proposal() const { return proposal_; }
  // The text of each turn's choice: "As proposed: front at file azimuth 90",
  // "Turned 90°: front at file azimuth 180"...
  std::string TurnText(int quarterTurns) const;

  // EULUMDAT sets of lamps, which are alternatives: the choice is offered
  // with two sets or more. Choices() lists "Set 1: ..." for each set, then
  // "All sets lit together"; LampSetChoice() is the position in that list
  // (the first set on opening). Choosing converts anew.
  bool OffersLampSets() const;
  std::vector<std::string> LampSetChoices() const;
  int LampSetChoice() const;
  void SetLampSetChoice(int position);
  // quillon-cli's --lamp-set: a set number or kAllLampSets; false with `error`
  // when the file has no such set.
  bool UseLampSet(int set, std::string& error);

  // The facts of the file and of its conversion at the present turn.
  std::vector<std::string> Facts() const;
  // The conversion at the present turn; std::nullopt when it is refused (Problem says why).
  const std::optional<ItableConversion>& Table() const { return table_; }
  const std::string& Problem() const { return problem_; }
  // The plan view of the present conversion (its Error set when it is refused).
  PlanView Preview() const;

  const std::string& SourcePath() const { return sourcePath_; }
  std::string TargetPath;

  // Convert: the target named and not the source, a question before replacing
  // a file, the conversion, the file written and what it hands on to the
  // luminaire description remembered beside it. True when it was written.
  bool Convert();
  // What the present conversion hands on to the luminaire description.
  ConversionHandOver HandOver() const;
  // The message after Convert: the I-table written and the flux to enter,
  // then, unless in multi file mode (where no I-table is opened), whether to
  // open the I-table now.
  std::string WrittenText() const;
  bool OffersToOpen() const;
  // Where the present conversion comes from (valid while Table() is set).
  ItableOrigin Origin() const;

 private:
  void Reconvert();

  const AppState& state_;
  Host& host_;
  std::string sourcePath_;
  std::optional<PhotometricSource> read_;    // as read (its first set used)
  std::optional<PhotometricSource> source_;  // with the lamp set chosen
  StreetSideProposal proposal_;
  int turn_ = 0;
  std::optional<ItableConversion> table_;
  std::string problem_;
};

}  // namespace wayglow
