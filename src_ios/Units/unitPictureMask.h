#pragma once
#include "core/rukTypes.h"
#include "resources/cMask.h"

// The mask of a unit's picture, which the build writes beside each picture of the units:
// "textures/units/NAME.png" has "masks/units/NAME.mask". Null for any other picture and
// where the data holds no such mask (a frame sheet has none). Loaded once and shared.
ruk::MaskPtr unitPictureMask(const ruk::String& picture);
