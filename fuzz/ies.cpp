// IES LM-63 files: the reader, then the street side and the conversion of
// whatever it accepts, with the street side and description the input's first
// line may give (convert_options.h).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "convert_options.h"
#include "exchange/ies_reader.h"

using namespace wayglow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ConvertOptions options;
  const std::string_view file = fuzz::TakeConvertOptions(std::string_view(reinterpret_cast<const char*>(data), size), options);
  std::istringstream in{std::string(file)};
  fuzz::ConvertAsAsked(ReadIes(in, "fuzz.ies"), options, "fuzz.ies");
  return 0;
}
