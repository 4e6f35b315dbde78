#pragma once
#include "core/rukTypes.h"
#include <OgreGpuProgramParams.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreTexture.h>

namespace Ogre { class RenderSystem; }

namespace ruk
{
// The four GPU programs of the sprite pass's shader path, built from the engine's own
// sources in the internal resource group, and their parameters. Binding goes through
// here so that a program already bound is not bound again: each new pair of programs
// gets both parameter sets, as the render system links the pair into one program.
class cSpriteShaders
{
public:
    ~cSpriteShaders() { destroy(); }

    // Compiles the programs; throws when a source is missing or does not compile.
    void create();
    void destroy();
    Bool isCreated() const { return bool(m_programs[SPRITE_VP]); }

    // Binds the sprite programs for a draw whose sprites are placed by worldViewProj.
    void begin(Ogre::RenderSystem* rs, const Ogre::Matrix4& worldViewProj);
    void end(Ogre::RenderSystem* rs);
    // The vertex program of the sprites, or the one of the 3D objects with its matrix.
    void bindSpriteVertex(Ogre::RenderSystem* rs);
    void bind3dVertex(Ogre::RenderSystem* rs, const Ogre::Matrix4& worldViewProj);
    // The sprite fragment program, or the one that drops what is not opaque enough.
    void bindFragment(Ogre::RenderSystem* rs, Bool alphaTest);
    // Stands in for "no texture": the fragment programs always multiply by a texture.
    const Ogre::TexturePtr& white() const { return m_white; }

    // The language the sources are compiled as on the active render system.
    static String language();

private:
    enum eProgram
    {
        SPRITE_VP,
        VP_3D,
        SPRITE_FP,
        ALPHA_TEST_FP,
        PROGRAMS
    };
    void bind(Ogre::RenderSystem* rs, eProgram vertex, eProgram fragment);

    Ogre::HighLevelGpuProgramPtr m_programs[PROGRAMS];
    Ogre::GpuProgramParametersSharedPtr m_parameters[PROGRAMS];
    // Where each vertex program's matrix lies in its parameters.
    size_t m_matrixIndex[VP_3D + 1] = {0, 0};
    Ogre::TexturePtr m_white;
    // What is bound; PROGRAMS: nothing.
    eProgram m_vertex = PROGRAMS;
    eProgram m_fragment = PROGRAMS;
};
}
