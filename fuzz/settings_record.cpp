// Settings record files (fixed-length records): every record of the input read
// as settings text, and the set-up records loaded for both calculation modes.
#include "app/app_state.h"
#include "base/record_file.h"
#include "design/categories.h"
#include "design/design_setup.h"
#include "design/setup_form.h"
#include "fuzz_support.h"

using namespace wayglow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Scratch().Write("Quillon.cfg", data, size);
  if (path.empty()) return 0;
  const int records = static_cast<int>(size / kSettingsRecordSize) + 2;
  for (int n = 0; n <= records; ++n) ReadSettingsRecord(path, n);
  for (const int16_t mode : {kCalcModeLocalRoads, kCalcModePathways}) {
    DesignSetup setup;
    LoadSetupRecord(mode, ReadSettingsRecord(path, SetupRecordNumber(mode)), setup);
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RecordBytes(bytes, 472, 1);
  return 0;
}
