/*
 * Converts between twips and pixels at the primary screen's logical resolution, rounding to the
 * nearest whole unit.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace wayglow {

double TwipsPerPixel() {
  double dpi = 96.0;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const double logical = screen->logicalDotsPerInch();
    // With no screen, or a value outside 48 to 480, 96 is used: 1440 / 96 = 15 twips per pixel.
    if (logical >= 48.0 && logical <= 480.0) dpi = logical;
  }
  return 1440.0 / dpi;
}

int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel())); }

int PixelsToTwips(int pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixel())); }

}  // namespace wayglow
