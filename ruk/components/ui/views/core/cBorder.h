#pragma once
#include "ui/views/core/cPicture.h"

namespace ruk
{
// A picture drawn as a nine-slice frame: the corners at their texture size, the edges
// and the centre stretched or tiled over the control's rectangle grown by the outset.
class cBorder : public cPicture
{
public:
    explicit cBorder(cView* parent);
    ~cBorder() override;

    Int getType() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void makeSprites(tSpriteElementVector& sprites, UInt frame, Float alpha) override;

    const Vector2& getTextureSize() const { return m_textureSize; }
    void setTextureSize(const Vector2& size);
    const Vector2& getSliceTopLeft() const { return m_sliceTopLeft; }
    const Vector2& getSliceBottomRight() const { return m_sliceBottomRight; }
    void setSlices(const Vector2& topLeft, const Vector2& bottomRight);
    const Vector2& getOutset() const { return m_outset; }
    void setOutset(const Vector2& outset);

protected:
    Vector2 m_textureSize;
    Vector2 m_sliceTopLeft;
    Vector2 m_sliceBottomRight;
    Vector2 m_outset;
    Bool m_tileTop;
    Bool m_tileLeft;
    Bool m_tileRight;
    Bool m_tileBottom;
    Bool m_tileMiddle;

private:
    void makePiece(tSpriteElementVector& sprites, const cRect& texture, const cRect& screen, Float alpha, Bool tile);
    void makePieceSprite(tSpriteElementVector& sprites, const cRect& texture, const cRect& screen, Float alpha);
    // Turns off the tiling of a piece whose texture part is smaller than a pixel, with
    // an error naming the file and the attribute.
    void checkTiling(iXml* xml, const String& attribute, Bool& tile, const cRect& texturePiece);
};
}
