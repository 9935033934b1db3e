// IES LM-63 files: the reader, then the street side and the conversion of
// whatever it accepts, whose I-table must read back.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "converted_itable.h"
#include "exchange/ies_reader.h"
#include "exchange/itable_conversion.h"

using namespace wayglow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const SourceReadResult read = ReadIes(in, "fuzz.ies");
  if (!read.Source) return 0;
  const StreetSideProposal proposal = ProposeStreetSide(*read.Source);
  const ConversionResult converted = ConvertToItable(*read.Source, proposal.Degrees, "", "fuzz.ies");
  if (converted.Table) fuzz::CheckConvertedItable(ItableFileText(*converted.Table));
  return 0;
}
