#pragma once
// EULUMDAT photometric files (.ldt): the fixed header lines, the lamp sets, the
// angles and the intensities in cd per 1000 lm, every symmetry indicator.
#include <istream>
#include <optional>
#include <string>

#include "exchange/photometric_source.h"

namespace wayglow {

// Reads a EULUMDAT file from `in`; `name` is used only in messages. With sets
// of lamps the first set is used.
SourceReadResult ReadEulumdat(std::istream& in, const std::string& name);

// Makes `set` (1-based, or kAllLampSets) the set the source's lamps, flux,
// lamp text and absolute photometry (a negative count in the set) are of.
// False with `error` when the file has no such set (or the sets' flux adds up
// beyond a float); the source is then unchanged.
bool UseLampSet(PhotometricSource& source, int set, std::string& error);

// "--lamp-set" as typed: a set number from 1, or "all"; std::nullopt with
// `error` otherwise.
std::optional<int> LampSetFromText(const std::string& text, std::string& error);

// How the lamp set used is named: "set 2 of 3", "all 3 sets lit together".
std::string LampSetText(const PhotometricSource& source);

}  // namespace wayglow
