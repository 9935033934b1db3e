#pragma once
// An IES or EULUMDAT file of a batch, converted in memory as the conversion
// dialog would propose it: its own street side, its own flux.
#include <optional>
#include <string>

#include "exchange/conversion_handover.h"
#include "exchange/itable_conversion.h"

namespace wayglow {

struct BatchConversion {
  std::optional<ItableConversion> Table;  // std::nullopt: refused, Problem says why
  std::string Problem;
  std::string FormatName;   // "IES LM-63-2002", "EULUMDAT"
  ConversionHandOver HandOver;
  std::string FluxSource;   // where the flux comes from, for the report: "the file's lamps"...
  ItableOrigin Origin;      // the file's facts and the conversion's, for the data sheet
};

// Reads the file at `path`, proposes its street side and converts it, a
// EULUMDAT file with lamp set `lampSet` (1-based, or kAllLampSets; a file
// without that set is refused).
BatchConversion ConvertForBatch(const std::string& path, int lampSet = 1);

}  // namespace wayglow
