#pragma once
// Numbers in the messages and captions of the pictures: the shortest text
// that reads back as the same float ("0.5", "180"), whatever the locale.
#include <string>

namespace wayglow {

std::string PictureNumber(float value);

}  // namespace wayglow
