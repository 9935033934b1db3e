/*
 * Gives the build date from WAYGLOW_BUILD_DATE, or else from the compiler's __DATE__.
 */
#include "base/build_info.h"

namespace wayglow {

#ifndef WAYGLOW_BUILD_DATE
#define WAYGLOW_BUILD_DATE __DATE__
#endif

std::string BuildDateText() { return WAYGLOW_BUILD_DATE; }

}  // namespace wayglow
