// The sprite pass drawn through GPU programs: for render systems without the
// fixed-function pipeline, or when asked for. Everything but the program binding is
// shared with the fixed path (cSpriteManager.cpp).
#include "render/cSpriteManager.h"
#include <OgreRenderSystem.h>

namespace ruk
{
void cSpriteManager::renderShaders(const cChangedAreas<Int>* parts, Bool capture)
{
    m_shaders.begin(m_renderSystem, m_projection * m_screen.transform);
    drawSprites(parts, capture);
    m_shaders.end(m_renderSystem);
}

void cSpriteManager::renderBatchShader(const sBatch& batch)
{
    setStencil(batch.renderFlags);
    m_shaders.bindFragment(m_renderSystem, batch.renderFlags & SPRITE_STENCIL_WRITE);
    if (batch.renderable)
        m_shaders.bind3dVertex(m_renderSystem, m_projection * batchWorld(batch));
    else
        m_shaders.bindSpriteVertex(m_renderSystem);
    drawBatch(batch);
}
}
