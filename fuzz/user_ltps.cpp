// The user LTP file.
#include "design/categories.h"
#include "fuzz_support.h"

using namespace wayglow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty path means the scratch folder or the write failed; then nothing is read.
  const std::string path = fuzz::Scratch().Write("Quillon-UserLTPs.dat", data, size);
  if (!path.empty()) ReadUserLtps(path);
  return 0;
}
