// The multi file mode file: the remembered folder and luminaire, and the
// selection dialog's start folder read from it.
#include "app/app_state.h"
#include "app/multi_file_mode.h"
#include "fuzz_support.h"

using namespace wayglow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Scratch().Write("Quillon-MultiFileMode.dat", data, size);
  if (path.empty()) return 0;
  ReadMultiFileModeFile(path);
  AppState state;
  state.Files.MultiFileModeFile = path;
  MultiFilesStartFolder(state);
  return 0;
}
