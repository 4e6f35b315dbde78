#pragma once

namespace ruk
{
// An object that draws itself inside the sprite pass: it sets its own textures and
// blending, and the world matrix maps its virtual-screen positions to the window.
class iSelfRenderable
{
public:
    virtual ~iSelfRenderable() {}
    virtual void render() = 0;
};
}
