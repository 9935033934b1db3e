#pragma once
// What the designer says of the luminaire besides its I-table.
#include <cstdint>
#include <string>

namespace wayglow {

struct LuminaireData {
  std::string Description;     // at most 40 characters
  std::string LampText;        // lamp wattage and type, at most 40 characters
  std::string StoresCode;      // at most 10 characters, may be empty
  float LampFlux = 3800.0f;    // initial lamp flux, lumens
  float MaintenanceFactor = 0.7f;
  float UpcastAngle = 5.0f;    // degrees
  int16_t LightSource = -1;    // -1 none, 0..7 (see LightSourceName)
  int16_t ClassificationType = 0;
  int16_t IpRating = 0;        // 0 none, 5 IP5x, 6 IP6x
  // Power the luminaire draws from the supply, driver or control gear
  // included, watts; 0 when unknown (the energy figures then say so).
  float SystemPower = 0.0f;
};

// The system power the description takes, watts (0: unknown).
inline constexpr float kMaxSystemPower = 100000.0f;

// The initial lamp flux the description takes, lumens.
inline constexpr float kMinLampFlux = 100.0f;
inline constexpr float kMaxLampFlux = 100000.0f;

// Light source codes.
enum LightSourceCode : int16_t {
  kLightSourceNone = -1, kMV = 0, kMH = 1, kHPS = 2, kLPS = 3, kOther = 4, kT5 = 5, kCFL = 6, kLED = 7
};

// The caption of a light source choice ("HPS"); "" for none.
std::string LightSourceChoice(int code);
// The name reports print ("HPS - High Pressure Sodium"); "Unspecified" for none.
std::string LightSourceName(int code);

}  // namespace wayglow
