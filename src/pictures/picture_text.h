#pragma once
// Numbers in the messages and captions of the pictures: the shortest text
// that reads back as the same float ("0.5", "180"), whatever the locale.
#include <string>

namespace wayglow {

std::string PictureNumber(float value);

struct GridPicture;

// The titles the pictures carry, on screen, on paper and in files.
std::string PolarTitle(const std::string& itableName);
std::string PlanTitle(const std::string& itableName);
// "Local road: height 7.5 m, road reserve 12 m, spacing 35.2 m" and what the values are.
std::string GridTitle(const GridPicture& picture);

}  // namespace wayglow
