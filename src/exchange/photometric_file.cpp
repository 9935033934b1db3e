#include "exchange/photometric_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "base/file_util.h"
#include "base/text_util.h"
#include "exchange/eulumdat_reader.h"
#include "exchange/exchange_limits.h"
#include "exchange/ies_reader.h"
#include "exchange/source_text.h"
#include "photometry/itable_reader.h"

namespace wayglow {
namespace {

std::string Extension(const std::string& path) {
  return UpperCase(std::filesystem::path(path).extension().string());
}

// What a file holds, told from its first lines whatever its name.
enum class Content { Itable, Ies, Eulumdat, Other };

// An IES file names its form on its first line or its tilt data within its
// first lines. A EULUMDAT file has a number alone on each of its lines 2 to 6
// (type, symmetry, planes, their spacing, intensities per plane), which no IES
// file has before its tilt line; its text lines (a luminaire named "TILT=...")
// then count for nothing. A byte-order mark counts for nothing either.
Content ContentOf(std::istream& in) {
  SkipByteOrderMark(in);
  bool eulumdatShape = true;
  for (int i = 0; i < exchange_limits::kMaxHeaderLines && in; ++i) {
    char buffer[256];
    in.getline(buffer, sizeof buffer);
    if (in.fail() && !in.eof()) in.clear();  // a longer line: its start is enough
    std::string_view line(buffer);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string upper = UpperCase(Trim(line));
    if (i == 0 && IsFixedLayoutHeader(line)) return Content::Itable;
    if (i == 0 && (upper.rfind("IESNA", 0) == 0 || upper.rfind("IES:", 0) == 0)) return Content::Ies;
    if (i >= 1 && i <= 5) {
      eulumdatShape = eulumdatShape && ParseSourceNumber(upper).has_value();
      if (i == 5 && eulumdatShape) return Content::Eulumdat;
    }
    if (upper.rfind("TILT=", 0) == 0) return Content::Ies;
  }
  return Content::Other;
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
  return ContentOf(in) == Content::Ies;
}

SourceReadResult ReadPhotometricFile(const std::string& path) {
  const std::string name = NameOf(path);
  SourceReadResult result;
  if (const std::string why = WhyNotReadable(path); !why.empty()) {
    result.Error = {name, 0, "", "the file cannot be read: " + why};
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.Error = {name, 0, "", "the file cannot be opened: " + std::generic_category().message(errno)};
    return result;
  }
  // The content decides before the name: a file is never read as the format
  // its name claims when its first lines say otherwise.
  const Content content = ContentOf(in);
  in.clear();
  in.seekg(0);
  const std::string extension = Extension(path);
  if (content == Content::Itable) {
    result.Error = {name, 1, "", "this is an I-table (CIE/SAASTAN layout), not an IES or EULUMDAT file; "
                                 "it needs no conversion and opens as it is"};
    return result;
  }
  if (content == Content::Ies && extension == ".LDT") {
    result.Error = {name, 0, "", "this is an IES file (it names its tilt data, TILT=), not a EULUMDAT file as its "
                                 "name says; named *.ies it can be converted"};
    return result;
  }
  const bool ies = extension == ".IES" || (extension != ".LDT" && content == Content::Ies);
  return ies ? ReadIes(in, name) : ReadEulumdat(in, name);
}

}  // namespace wayglow
