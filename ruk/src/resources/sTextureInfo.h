#pragma once
#include "core/rukTypes.h"
#include "utils/cRect.h"

namespace ruk
{
// One picture packed into an atlas texture.
struct sTextureInfo
{
    // The atlas texture holding the picture.
    String atlasName;
    // The picture's own name, lower-cased.
    String name;
    // How much of the full picture was trimmed away on each side, as a fraction of
    // the full size: left, top, right, bottom; all 0 for an untrimmed picture.
    cRect localRect;
    // The picture's rectangle in the atlas, in atlas pixels.
    cRect atlasRect;
    // The full (untrimmed) picture's size in pixels.
    Vector2 localSize = Vector2(0, 0);
};
}
