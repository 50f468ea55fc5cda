#pragma once
// The editor's colours, as the controls drawn over the pictures use them.
#include "PictureCanvas.h"

namespace picturegen {

inline const Colour kDark = FromBytes(51, 51, 51);
inline const Colour kLight = FromBytes(200, 200, 200);
inline const Colour kMid = FromBytes(139, 139, 139);
inline const Colour kAmber = FromBytes(255, 205, 67);
inline const Colour kGrey = FromBytes(127, 127, 127);

} // namespace picturegen
