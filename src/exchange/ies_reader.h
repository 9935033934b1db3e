#pragma once
// IES LM-63 photometric files (the 1986, 1991, 1995, 2002 and 2019 forms), type C
// photometry only.
#include <istream>
#include <string>

#include "exchange/photometric_source.h"

namespace wayglow {

// Reads an IES file from `in`; `name` is used only in messages.
SourceReadResult ReadIes(std::istream& in, const std::string& name);

}  // namespace wayglow
