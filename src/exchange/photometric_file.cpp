#include "exchange/photometric_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "app/file_util.h"
#include "app/text_util.h"
#include "exchange/eulumdat_reader.h"
#include "exchange/exchange_limits.h"
#include "exchange/ies_reader.h"

namespace wayglow {
namespace {

std::string Extension(const std::string& path) {
  return UpperCase(std::filesystem::path(path).extension().string());
}

// An IES file names its tilt data within its first lines; EULUMDAT never does.
bool LooksLikeIes(std::istream& in) {
  std::string line;
  for (int i = 0; i < exchange_limits::kMaxHeaderLines && in; ++i) {
    char buffer[256];
    in.getline(buffer, sizeof buffer);
    if (in.fail() && !in.eof()) in.clear();  // a longer line: its start is enough
    if (UpperCase(TrimLeft(buffer)).rfind("TILT=", 0) == 0) return true;
  }
  return false;
}

}  // namespace

bool IsPhotometricFileName(const std::string& path) {
  const std::string extension = Extension(path);
  return extension == ".IES" || extension == ".LDT";
}

bool IsPhotometricFile(const std::string& path) {
  if (IsPhotometricFileName(path)) return true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  char first[16] = {};
  in.read(first, sizeof first - 1);
  // Columns 5-15 of an I-table's first line in the fixed layout.
  const std::string columns = std::string(first, static_cast<size_t>(in.gcount())).substr(std::min<size_t>(4, static_cast<size_t>(in.gcount())));
  if (columns == "   0   0   " || columns == "   1   0   ") return false;
  in.clear();
  in.seekg(0);
  return LooksLikeIes(in);
}

SourceReadResult ReadPhotometricFile(const std::string& path) {
  const std::string name = NameOf(path);
  if (const std::string why = WhyNotReadable(path); !why.empty()) {
    SourceReadResult result;
    result.Error = {name, 0, "", "the file cannot be read: " + why};
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SourceReadResult result;
    result.Error = {name, 0, "", "the file cannot be opened: " + std::generic_category().message(errno)};
    return result;
  }
  const std::string extension = Extension(path);
  bool ies = extension == ".IES";
  if (extension != ".IES" && extension != ".LDT") {
    ies = LooksLikeIes(in);
    in.clear();
    in.seekg(0);
  }
  return ies ? ReadIes(in, name) : ReadEulumdat(in, name);
}

}  // namespace wayglow
