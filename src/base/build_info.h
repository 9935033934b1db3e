#pragma once
// When this program was built, for the documents that state it (the design
// report's title block). The text reports keep the build text of the system
// they reproduce.
#include <string>

namespace wayglow {

// The build's date, "DD/MM/YYYY" (the date the build was configured, or the
// one SOURCE_DATE_EPOCH gives for a reproducible build).
std::string BuildDateText();

}  // namespace wayglow
