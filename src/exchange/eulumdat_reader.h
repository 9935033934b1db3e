#pragma once
// EULUMDAT photometric files (.ldt): the fixed header lines, the lamp sets, the
// angles and the intensities in cd per 1000 lm, every symmetry indicator.
#include <istream>
#include <string>

#include "exchange/photometric_source.h"

namespace wayglow {

// Reads a EULUMDAT file from `in`; `name` is used only in messages.
SourceReadResult ReadEulumdat(std::istream& in, const std::string& name);

}  // namespace wayglow
