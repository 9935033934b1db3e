#pragma once
// What the ies and eulumdat harnesses share: the options of a conversion taken
// from the head of the input, then the street side, the conversion and its
// text. An input that starts "@" holds the options on its first line,
// "@STREET-SIDE<TAB>DESCRIPTION"; any other input is the file alone, converted
// at the proposed street side as the desktop program does.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "converted_itable.h"
#include "exchange/itable_conversion.h"

namespace wayglow::fuzz {

struct ConvertOptions {
  std::optional<std::string> StreetSide;
  std::string Description;
};

// Splits the options off the input; returns the file's text.
inline std::string_view TakeConvertOptions(std::string_view input, ConvertOptions& options) {
  if (input.empty() || input.front() != '@') return input;
  const size_t end = input.find('\n');
  const std::string_view line = input.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
  const size_t tab = line.find('\t');
  options.StreetSide = std::string(line.substr(0, tab));
  if (tab != std::string_view::npos) options.Description = std::string(line.substr(tab + 1));
  return end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
}

// Everything the convert command does with a source it read, but writing;
// the I-table text it gives must read back (converted_itable.h).
inline void ConvertAsAsked(const SourceReadResult& read, const ConvertOptions& options, const std::string& name) {
  if (!read.Source) return;
  const StreetSideProposal proposal = ProposeStreetSide(*read.Source);
  float streetSide = proposal.Degrees;
  if (options.StreetSide) {
    std::string error;
    StreetSideFromText(*options.StreetSide, error);  // the option's own check
    // Any float at all (nan, inf, 1e39 as inf), for the conversion's own check.
    streetSide = std::strtof(options.StreetSide->c_str(), nullptr);
  }
  const ConversionResult converted = ConvertToItable(*read.Source, streetSide, options.Description, name);
  ConversionFacts(*read.Source, proposal, converted.Table ? &*converted.Table : nullptr);
  // What it writes must read back through the program's own I-table reader.
  if (converted.Table) CheckConvertedItable(ItableFileText(*converted.Table));
}

}  // namespace wayglow::fuzz
