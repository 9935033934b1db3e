// The remembered luminaires file: its count, every path, a look-up, adding a
// luminaire to it, and the conversion of the older file into it.
#include "app/startup.h"
#include "fuzz_support.h"
#include "photometry/luminaires_used.h"

using namespace wayglow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Scratch().Write("Quillon-LuminairesUsed.dat", data, size);
  if (path.empty()) return 0;
  LastLuminaireRecord(path);
  for (const std::string& itable : RememberedItablePaths(path)) FindRememberedLuminaire(path, itable);
  FindRememberedLuminaire(path, "/nowhere/absent.cie");
  RememberLuminaire(path, "/nowhere/added.cie", LuminaireData{});
  ConvertOldLuminaireFile(fuzz::Scratch().Write("old.dat", data, size), fuzz::Scratch().Path("converted.dat"));
  return 0;
}
