// The design job reader: JSON, its fields and the stored I-table's checksum.
#include <string_view>

#include "app/design_job.h"
#include "fuzz_support.h"

using namespace wayglow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const JobReadResult read = ParseDesignJob(std::string_view(reinterpret_cast<const char*>(data), size));
  // A job that is taken must write out and read back as itself.
  if (read.Job) {
    const std::string text = DesignJobText(*read.Job);
    if (!ParseDesignJob(text).Job) __builtin_trap();
  }
  return 0;
}
