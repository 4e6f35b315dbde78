#include "Tips/tipPlacement.h"
#include "ui/views/core/cControl.h"

using namespace ruk;

void placeBeside(cControl* tip, const Vector2& anchor, const Vector2& offset, const Vector2& flip)
{
    const Vector2 half = tip->getSize() / 2;
    const Bool left = flip.x < anchor.x;
    const Bool above = flip.y < anchor.y;
    tip->setInverceX(left);
    tip->setInverceY(above);
    const Float x = left ? anchor.x - half.x - offset.x : anchor.x + half.x + offset.x;
    const Float y = above ? anchor.y - half.y - offset.y : anchor.y + half.y + offset.y;
    tip->setPosition(x, y);
}
