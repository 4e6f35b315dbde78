#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// The longest side, in pixels, of a texture the render system accepts. Image and mask
// headers are checked against it before anything of their claimed size is made. Until
// the render window has asked its driver it is a side every current driver accepts.
UInt getLargestTextureSide();
void setLargestTextureSide(UInt side);
// Asks the driver of the current rendering context; keeps the value when there is none.
void readLargestTextureSide();
// Whether an image of this size fits a texture.
Bool fitsTexture(UInt width, UInt height);
}
