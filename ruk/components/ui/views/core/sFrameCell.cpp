/*
 * Finds which part of a control's sprite sheet one animation frame shows, going from the image's
 * pixels to texture coordinates and then dividing by the grid.
 */
#include "ui/views/core/sFrameCell.h"
#include "ui/views/core/cControl.h"

namespace ruk
{
sFrameCell sFrameCell::make(const cControl& control, const cRect& rect, UInt frame)
{
    Vector2 source(1, 1);
    Vector2 fill(1, 1);
    const Ogre::TexturePtr texture = control.getTexture();
    if (texture && texture->getSrcWidth() && texture->getSrcHeight() && texture->getWidth() && texture->getHeight())
    {
        source = Vector2(Float(texture->getSrcWidth()), Float(texture->getSrcHeight()));
        fill = Vector2(source.x / Float(texture->getWidth()), source.y / Float(texture->getHeight()));
    }
    const UInt columns = std::max(control.getAnimColumns(), 1u);
    const UInt rows = std::max(control.getAnimRows(), 1u);
    sFrameCell cell;
    // Frames run along a row first: with 4 columns, frame 5 is column 1, row 1.
    cell.column = frame % columns;
    cell.row = frame / columns;
    // For a 96-pixel image in a 128-pixel texture, 4 columns give 0.75 * 96 / (4 * 96) = 0.1875.
    cell.width = fill.x * (rect.right - rect.left) / (Float(columns) * source.x);
    cell.height = fill.y * (rect.bottom - rect.top) / (Float(rows) * source.y);
    cell.left = fill.x * rect.left / source.x + Float(cell.column) * cell.width;
    cell.top = fill.y * rect.top / source.y + Float(cell.row) * cell.height;
    return cell;
}
}
