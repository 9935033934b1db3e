// The output settings file.
#include "fuzz_support.h"
#include "reports/output_settings.h"

using namespace wayglow;

// The input is written to a file first because the reader opens a path; an empty path skips it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Scratch().Write("Quillon-Output.cfg", data, size);
  if (!path.empty()) ReadOutputSettings(path);
  return 0;
}
