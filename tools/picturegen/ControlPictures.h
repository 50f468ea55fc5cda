#pragma once
// The three small pictures that controls draw frame by frame.
#include "PictureCanvas.h"

namespace picturegen {

// 69 x 69: the disc under each band's gain knob, with the gain scale. The
// knob turns about (34.5, 30), 4.5 pixels above the disc's centre, where the
// layout puts the gain knobs.
void DrawGainDisc(const PictureCanvas& canvas);
// 56 x 112: an on/off lamp button, off on top, on below.
void DrawSwitch(const PictureCanvas& canvas);
// 100 x 138: three frames of a three-way selector, "Wide", "Medium" and
// "Narrow" lit in turn.
void DrawBandwidthSelector(const PictureCanvas& canvas);

} // namespace picturegen
