#pragma once
// A catalogue ranked at one mounting height and width: which file lights the
// street for the least energy, the fewest poles or the lowest power density.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/multi_file_mode.h"
#include "design/energy.h"

namespace wayglow {

enum class RankKey { Energy, Poles, Pdi };

// "energy", "poles" or "pdi"; std::nullopt for anything else.
std::optional<RankKey> RankKeyFromText(std::string_view text);

struct RankedFile {
  const BatchFileResult* File = nullptr;
  bool Compliant = false;  // a compliant spacing at the height and width asked
  CellEnergy Cell;         // its figures there (when compliant)
  int Place = 0;           // its place in the ranking from 1; 0 when it has none (no key to rank it by)
};

// The files in ranking order: those with a compliant spacing at (height,
// width) first, lowest kWh/km a year (energy), luminaires per km (poles) or
// D_P (pdi) first, ties by the larger spacing; then those compliant whose
// power is unknown (energy, pdi), by spacing; then the rest in catalogue
// order. A file's table holds the height and width when it lies within
// 0.001 m of one of its own.
std::vector<RankedFile> RankBatch(const std::vector<BatchFileResult>& files, RankKey key, float height, float width,
                                  float luminairesPerSpan, const OperatingProfile& profile);

// The ranking as text lines: what was ranked and on what assumptions, then a
// line a file.
std::vector<std::string> RankingLines(const std::vector<RankedFile>& ranked, RankKey key, float height, float width,
                                      float luminairesPerSpan, const OperatingProfile& profile);

}  // namespace wayglow
