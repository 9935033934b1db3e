#pragma once
// Numbers in the messages and captions of the pictures: the shortest text
// that reads back as the same float ("0.5", "180"), whatever the locale.
#include <string>

namespace wayglow {

std::string PictureNumber(float value);

struct GridPicture;
struct LuminaireData;

// The flux behind a picture's values: "3800 lm lamp flux x maintenance
// factor 0.7 x de-rating 0.75 (1995 lm)".
std::string FluxBasis(const LuminaireData& luminaire, float derating);
// What a plan view's lux stand for, stated under it wherever it is drawn:
// "lx for " and the flux basis.
std::string PlanBasis(const LuminaireData& luminaire, float derating);

// The titles the pictures carry, on screen, on paper and in files: they
// name the luminaire (its description; the file name goes below).
std::string PolarTitle(const std::string& luminaire);
std::string PlanTitle(const std::string& luminaire);
// The luminaire's description, or the I-table's file name when it has none.
std::string LuminaireName(const std::string& description, const std::string& itablePath);
// "Local road: height 7.5 m, road reserve 12 m, spacing 35.2 m" and what the values are.
std::string GridTitle(const GridPicture& picture);

}  // namespace wayglow
