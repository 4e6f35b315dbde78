#include "render/cLastingGround.h"
#include <algorithm>

namespace ruk
{
cLastingGround::eUse cLastingGround::use(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches,
                                         Float contentScale, Bool mayCapture)
{
    const size_t count = std::min(end(), sprites.size());
    cChangedAreas<Float> changed;
    const Bool still =
        count > 0 && m_seen.compare(sprites, debugBatches, contentScale, changed, 0, count) == cSpriteSnapshot::SAME;
    if (still && m_valid)
        return SHOWN;
    m_valid = false;
    if (still && mayCapture)
        return CAPTURE;
    // A ground that moves (the view scrolls) is drawn as it is until it stands still.
    if (!still)
        m_seen.take(sprites, debugBatches, contentScale, 0, count);
    return DRAWN;
}
}
