#pragma once
// Multi file (batch) mode: the remembered folder and luminaire data of the
// last batch.
#include <optional>
#include <string>

#include "photometry/luminaire_data.h"

namespace wayglow {

struct MultiFileModeRecord {
  std::string Folder;
  LuminaireData Luminaire;
};

// Reads MultiFileModeFile; std::nullopt when it is missing or cannot be read.
std::optional<MultiFileModeRecord> ReadMultiFileModeFile(const std::string& path);
// Writes it anew (replacing it); false on failure.
bool WriteMultiFileModeFile(const std::string& path, const MultiFileModeRecord& record);

}  // namespace wayglow
