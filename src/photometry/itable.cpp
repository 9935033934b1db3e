/*
 * Holds the fixed angles shared by every I-table: the gamma angles, the C angles of the
 * calculation form and the file azimuths in the order a file lists them. Every table read from a
 * file takes these arrays whole, and PlaneIndexOfFilePosition links the file order to the C order.
 */
#include "photometry/itable.h"

namespace wayglow {

// The gamma angles step by 10 degrees up to 30, then 5 up to 45, then 2.5 up to 105, then 15 up to
// 180, for 36 angles in all.
const std::array<float, kGammaCount> kGammaAngles = {
    0.0f,   10.0f, 20.0f, 30.0f, 35.0f,  40.0f, 45.0f,  47.5f,  50.0f,  52.5f,  55.0f,  57.5f,
    60.0f,  62.5f, 65.0f, 67.5f, 70.0f,  72.5f, 75.0f,  77.5f,  80.0f,  82.5f,  85.0f,  87.5f,
    90.0f,  92.5f, 95.0f, 97.5f, 100.0f, 102.5f, 105.0f, 120.0f, 135.0f, 150.0f, 165.0f, 180.0f};

// C = (90 - azimuth) normalised to 0..360: the file's azimuths mirrored about 45 degrees.
const std::array<float, kMaxPlanes> kPlaneAngles = {
    0.0f,   15.0f,  30.0f,  40.0f,  45.0f,  50.0f,  55.0f,  60.0f,  65.0f,  70.0f,  75.0f,
    80.0f,  85.0f,  90.0f,  95.0f,  100.0f, 105.0f, 110.0f, 115.0f, 120.0f, 125.0f, 130.0f,
    135.0f, 140.0f, 150.0f, 165.0f, 180.0f,  // indexes 1-27
    195.0f, 210.0f, 220.0f, 225.0f, 230.0f, 235.0f, 240.0f, 245.0f, 250.0f, 255.0f, 260.0f,
    265.0f, 270.0f, 275.0f, 280.0f, 285.0f, 290.0f, 295.0f, 300.0f, 305.0f, 310.0f, 315.0f,
    320.0f, 330.0f, 345.0f,  // indexes 28-52
    360.0f};

// Position p is stored at C index PlaneIndexOfFilePosition(p). For example, position 1 (270) maps
// to C index 27, which is 180. Position 28 (105) maps to C index 52, which is 345, and (90 - 105)
// normalised is 345.
const std::array<float, kMaxFileColumns> kFileAzimuths = {
    270.0f, 285.0f, 300.0f, 310.0f, 315.0f, 320.0f, 325.0f, 330.0f, 335.0f, 340.0f, 345.0f,
    350.0f, 355.0f,  // positions 1-13
    0.0f,   5.0f,   10.0f,  15.0f,  20.0f,  25.0f,  30.0f,  35.0f,  40.0f,  45.0f,  50.0f,
    60.0f,  75.0f,  90.0f,  // positions 14-27
    105.0f, 120.0f, 130.0f, 135.0f, 140.0f, 145.0f, 150.0f, 155.0f, 160.0f, 165.0f, 170.0f,
    175.0f, 180.0f, 185.0f, 190.0f, 195.0f, 200.0f, 205.0f, 210.0f, 215.0f, 220.0f, 225.0f,
    230.0f, 240.0f, 255.0f};  // positions 28-52

}  // namespace wayglow
