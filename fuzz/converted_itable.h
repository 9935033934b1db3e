#pragma once
// What the photometric readers' harnesses hold every conversion to: the
// I-table text it gives reads back through the program's own I-table reader
// with status 0, in the calculation form and in file order, whatever the
// source's text was. A table that does not stops the run at once, as a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/app_state.h"
#include "fuzz_support.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"

namespace wayglow::fuzz {

inline void CheckConvertedItable(const std::string& itableText) {
  const std::string path =
      Scratch().Write("converted.cie", reinterpret_cast<const uint8_t*>(itableText.data()), itableText.size());
  if (path.empty()) return;
  QuietHost host;
  AppState state;
  state.Files.WorkingItableFile = Scratch().Path("converted.tmp");
  if (PrepareWorkingCopy(host, path, state.Files.WorkingItableFile) != kPrepareOk ||
      LoadItable(state, host) != LoadResult::Ok || !LoadFileOrderTable(state.Files.WorkingItableFile)) {
    std::abort();
  }
}

}  // namespace wayglow::fuzz
