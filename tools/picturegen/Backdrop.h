#pragma once
// 700 x 600: the editor's backdrop, with the knob faces, scales, meter
// housings and every caption, placed around the controls of the layout table.
#include "PictureCanvas.h"

namespace picturegen {

void DrawBackdrop(const PictureCanvas& canvas);

} // namespace picturegen
