#pragma once
// The one kind of message a photometric file reader or the conversion gives:
// which file, which line (1-based; 0 when the problem is not on one line), which
// field and what is wrong with it.
#include <string>

namespace wayglow {

struct ExchangeDiagnostic {
  std::string Source;  // the display name of the file
  long Line = 0;
  std::string Field;
  std::string Problem;
};

// "lamp.ies, line 12, number of vertical angles: 'x' is not a number"
std::string FormatDiagnostic(const ExchangeDiagnostic& diagnostic);

}  // namespace wayglow
