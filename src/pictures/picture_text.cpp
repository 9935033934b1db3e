#include "pictures/picture_text.h"

#include <charconv>

namespace wayglow {

std::string PictureNumber(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace wayglow
