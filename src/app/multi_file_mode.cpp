#include "app/multi_file_mode.h"

#include <sstream>
#include <vector>

#include "app/file_util.h"
#include "app/text_util.h"

namespace wayglow {
namespace {

// A number as the file holds it: the sign place (blank or "-"), the digits and
// a trailing blank.
std::string FileNumber(float value) { return NumberText(value) + " "; }
std::string FileNumber(int value) { return NumberText(value) + " "; }

// The blank-separated numbers of a line, each read by its leading number.
std::vector<double> LineNumbers(const std::string& line) {
  std::vector<double> numbers;
  std::istringstream words(line);
  std::string word;
  while (words >> word) numbers.push_back(LeadingNumber(word));
  return numbers;
}

}  // namespace

std::optional<MultiFileModeRecord> ReadMultiFileModeFile(const std::string& path) {
  const auto lines = ReadTextLines(path);
  // Lines 1 to 5 must be there; lines 6 and 7 are optional.
  if (!lines || lines->size() < 5) return std::nullopt;
  const std::vector<double> flux = LineNumbers((*lines)[1]);
  if (flux.size() < 3) return std::nullopt;

  MultiFileModeRecord record;
  record.Folder = (*lines)[0];
  LuminaireData& lum = record.Luminaire;
  lum.LampFlux = static_cast<float>(flux[0]);
  lum.MaintenanceFactor = static_cast<float>(flux[1]);
  lum.UpcastAngle = static_cast<float>(flux[2]);
  lum.Description = (*lines)[2];
  lum.LampText = (*lines)[3];
  lum.StoresCode = (*lines)[4];
  if (lines->size() > 5) {
    const std::vector<double> codes = LineNumbers((*lines)[5]);
    if (codes.size() > 0) lum.LightSource = RoundToInt16(codes[0]);
    if (codes.size() > 1) lum.ClassificationType = RoundToInt16(codes[1]);
  }
  if (lines->size() > 6) {
    const std::vector<double> ip = LineNumbers((*lines)[6]);
    if (!ip.empty()) lum.IpRating = RoundToInt16(ip[0]);
  }
  return record;
}

bool WriteMultiFileModeFile(const std::string& path, const MultiFileModeRecord& record) {
  const LuminaireData& lum = record.Luminaire;
  // The classification type starts in column 15, the second print zone.
  const std::vector<std::string> lines = {
      record.Folder,
      FileNumber(lum.LampFlux) + FileNumber(lum.MaintenanceFactor) + FileNumber(lum.UpcastAngle),
      lum.Description,
      lum.LampText,
      lum.StoresCode,
      PadRight(FileNumber(lum.LightSource), 14) + FileNumber(lum.ClassificationType),
      FileNumber(lum.IpRating),
  };
  return WriteTextLines(path, lines);
}

}  // namespace wayglow
