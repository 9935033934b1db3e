#pragma once
// Window geometry is given in position units (twips, 1440 to the inch); the
// screen works in pixels. Sizes keep their proportions through the screen's
// logical resolution.
#include <QRect>

namespace wayglow {

// Twips per logical pixel of the primary screen (15 at 96 dots per inch).
double TwipsPerPixel();
int TwipsToPixels(double twips);
int PixelsToTwips(int pixels);

}  // namespace wayglow
