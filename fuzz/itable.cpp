// The I-table reader, calculation form: the raw file is cleaned into a working
// copy and read with and without the 9999 limit; the input is also read as if
// it were a (damaged) working copy itself.
#include "app/app_state.h"
#include "fuzz_support.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"

using namespace wayglow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source = fuzz::Scratch().Write("input.cie", data, size);
  if (source.empty()) return 0;
  fuzz::QuietHost host;
  AppState state;
  state.Files.WorkingItableFile = fuzz::Scratch().Path("working.tmp");
  if (PrepareWorkingCopy(host, source, state.Files.WorkingItableFile) == kPrepareOk) {
    LoadItable(state, host, false);
    LoadItable(state, host, true);
  }
  state.Files.WorkingItableFile = source;
  if (LoadItable(state, host, true) == LoadResult::Ok) {
    ItableHeaderText(state.ItableHeaderLine);
    ItableListedHeaderText(state.ItableHeaderLine);
  }
  return 0;
}
