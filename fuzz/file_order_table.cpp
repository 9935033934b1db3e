// The I-table reader, file-order form (listings, the UWLR): the raw file
// cleaned into a working copy, and the input read directly as a working copy.
#include "app/app_state.h"
#include "fuzz_support.h"
#include "photometry/itable_reader.h"

using namespace wayglow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source = fuzz::Scratch().Write("input.cie", data, size);
  if (source.empty()) return 0;
  fuzz::QuietHost host;
  const AppState state;
  const std::string working = fuzz::Scratch().Path("working.tmp");
  if (PrepareWorkingCopy(host, source, working) == kPrepareOk) LoadFileOrderTable(working);
  LoadFileOrderTable(source);
  return 0;
}
