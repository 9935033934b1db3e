#pragma once
// Opening a photometric file by its path: the content first (an I-table, or an
// IES file named "*.ldt", is told for what it is), then IES for "*.ies" or a
// file whose text names its form or its tilt data as IES files do, EULUMDAT for
// "*.ldt" and anything else.
#include <string>

#include "exchange/photometric_source.h"

namespace wayglow {

// True for a name ending in ".ies" or ".ldt" (any letter case).
bool IsPhotometricFileName(const std::string& path);

// True for a file the I-table selection hands to the conversion: a name ending
// in ".ies" or ".ldt", or a file that is not an I-table in the fixed layout and
// names its form (IESNA...) or its tilt data (TILT=) as IES files do.
bool IsPhotometricFile(const std::string& path);

// Reads the file at `path`; the messages name it by its file name.
SourceReadResult ReadPhotometricFile(const std::string& path);

}  // namespace wayglow
