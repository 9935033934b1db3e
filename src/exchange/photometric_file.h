#pragma once
// Opening a photometric file by its path: IES for "*.ies" or a file whose text
// has a TILT= line, EULUMDAT for "*.ldt" and anything else.
#include <string>

#include "exchange/photometric_source.h"

namespace wayglow {

// True for a name ending in ".ies" or ".ldt" (any letter case).
bool IsPhotometricFileName(const std::string& path);

// Reads the file at `path`; the messages name it by its file name.
SourceReadResult ReadPhotometricFile(const std::string& path);

}  // namespace wayglow
