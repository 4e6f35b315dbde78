/*
 * Builds, binds and frees the GPU programs that the sprite pass draws with, two for vertices and
 * two for fragments, plus a one-texel white texture. A draw runs from begin to end, and between
 * them the caller switches the vertex and fragment halves separately. Each switch goes through
 * bind, which compares the wanted pair with the last bound pair and skips the render system when
 * they match. The programs must have been created before begin, and begin must come before any
 * switch, since a switch reuses the other half as it was last bound.
 */
#include "render/cSpriteShaders.h"
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreImage.h>
#include <OgreRenderSystem.h>
#include <OgreTextureManager.h>

namespace ruk
{
namespace
{
struct sSource
{
    const char* name;
    const char* file;
    Ogre::GpuProgramType type;
};
// Row i becomes m_programs[i], which is later indexed by eProgram, so the rows must keep the order
// of that enum.
const sSource SOURCES[] = {{"Sprite_VP", "vert_sprite.glsles", Ogre::GPT_VERTEX_PROGRAM},
                           {"Sprite3D_VP", "vert_3d.glsles", Ogre::GPT_VERTEX_PROGRAM},
                           {"Sprite_FP", "frag_sprite.glsles", Ogre::GPT_FRAGMENT_PROGRAM},
                           {"SpriteAlphaTest_FP", "frag_sprite_alphatest.glsles", Ogre::GPT_FRAGMENT_PROGRAM}};
const char* const WHITE_TEXTURE = "SpriteWhite";
const char* const WORLD_VIEW_PROJ = "worldviewproj_matrix";
const float ALPHA_TEST = 0.5f;
}

String cSpriteShaders::language()
{
    // The sources keep to what GLSL ES 1.00 and desktop GLSL 1.10 share, so OGRE's GL
    // render system, which compiles only "glsl", takes them as well.
    const Ogre::HighLevelGpuProgramManager& programs = Ogre::HighLevelGpuProgramManager::getSingleton();
    return programs.isLanguageSupported("glsles") ? "glsles" : "glsl";
}

// Can be called again: the old programs go first, which frees their names in the manager.
void cSpriteShaders::create()
{
    destroy();
    Ogre::HighLevelGpuProgramManager& manager = Ogre::HighLevelGpuProgramManager::getSingleton();
    const String lang = language();
    for (int i = 0; i < PROGRAMS; ++i)
    {
        Ogre::HighLevelGpuProgramPtr program =
            manager.createProgram(SOURCES[i].name, Ogre::RGN_INTERNAL, lang, SOURCES[i].type);
        // Stored before loading, so that destroy also removes a program that fails to compile.
        m_programs[i] = program;
        program->setSourceFile(SOURCES[i].file);
        program->load();
        if (program->hasCompileError() || !program->isSupported())
        {
            destroy();
            OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR,
                        String("The sprite program ") + SOURCES[i].file + " does not compile as " + lang,
                        "cSpriteShaders::create");
        }
        m_parameters[i] = program->createParameters();
    }
    // Found once: a look-up by name builds strings, and the matrices change every frame.
    m_matrixIndex[SPRITE_VP] = m_parameters[SPRITE_VP]->getConstantDefinition(WORLD_VIEW_PROJ).physicalIndex;
    m_matrixIndex[VP_3D] = m_parameters[VP_3D]->getConstantDefinition(WORLD_VIEW_PROJ).physicalIndex;
    // The sampler reads texture unit 0.
    m_parameters[SPRITE_FP]->setNamedConstant("diffuseMap", 0);
    m_parameters[ALPHA_TEST_FP]->setNamedConstant("diffuseMap", 0);
    m_parameters[ALPHA_TEST_FP]->setNamedConstant("u_alpha_test", ALPHA_TEST);

    // One opaque white texel leaves a colour multiplied by it unchanged.
    Ogre::Image pixel(Ogre::PF_R8G8B8A8, 1, 1);
    pixel.setColourAt(Ogre::ColourValue::White, 0, 0, 0);
    m_white = Ogre::TextureManager::getSingleton().loadImage(WHITE_TEXTURE, Ogre::RGN_INTERNAL, pixel,
                                                             Ogre::TEX_TYPE_2D, 0);
}

void cSpriteShaders::destroy()
{
    // The managers may already be gone when this runs; the references are dropped all the same.
    Ogre::HighLevelGpuProgramManager* manager = Ogre::HighLevelGpuProgramManager::getSingletonPtr();
    for (int i = 0; i < PROGRAMS; ++i)
    {
        m_parameters[i].reset();
        if (m_programs[i] && manager)
            manager->remove(m_programs[i]);
        m_programs[i].reset();
    }
    if (m_white)
        if (Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr())
            textures->remove(m_white);
    m_white.reset();
    // PROGRAMS is one past the last index and so equals no real program: it stands for "nothing
    // bound".
    m_vertex = m_fragment = PROGRAMS;
}

void cSpriteShaders::begin(Ogre::RenderSystem* rs, const Ogre::Matrix4& worldViewProj)
{
    m_parameters[SPRITE_VP]->_writeRawConstant(m_matrixIndex[SPRITE_VP], worldViewProj, 16);
    // Whatever was bound before the draw is not ours: bind afresh.
    m_vertex = m_fragment = PROGRAMS;
    bind(rs, SPRITE_VP, SPRITE_FP);
}

void cSpriteShaders::end(Ogre::RenderSystem* rs)
{
    rs->unbindGpuProgram(Ogre::GPT_FRAGMENT_PROGRAM);
    rs->unbindGpuProgram(Ogre::GPT_VERTEX_PROGRAM);
    m_vertex = m_fragment = PROGRAMS;
}

// Needs no matrix: the one begin wrote stays in this program's own parameters while 3D objects are
// drawn in between.
void cSpriteShaders::bindSpriteVertex(Ogre::RenderSystem* rs) { bind(rs, SPRITE_VP, m_fragment); }

void cSpriteShaders::bind3dVertex(Ogre::RenderSystem* rs, const Ogre::Matrix4& worldViewProj)
{
    m_parameters[VP_3D]->_writeRawConstant(m_matrixIndex[VP_3D], worldViewProj, 16);
    // The matrix changes with each object: its parameters go up even when it stays bound.
    m_vertex = m_vertex == VP_3D ? PROGRAMS : m_vertex;
    bind(rs, VP_3D, m_fragment);
}

// The vertex half stays. renderBatchShader passes the stencil-write flag here, so batches that
// write the stencil get the alpha-test program.
void cSpriteShaders::bindFragment(Ogre::RenderSystem* rs, Bool alphaTest)
{
    bind(rs, m_vertex, alphaTest ? ALPHA_TEST_FP : SPRITE_FP);
}

void cSpriteShaders::bind(Ogre::RenderSystem* rs, eProgram vertex, eProgram fragment)
{
    if (vertex == m_vertex && fragment == m_fragment)
        return;
    if (vertex != m_vertex)
        rs->bindGpuProgram(m_programs[vertex]->_getBindingDelegate());
    if (fragment != m_fragment)
        rs->bindGpuProgram(m_programs[fragment]->_getBindingDelegate());
    m_vertex = vertex;
    m_fragment = fragment;
    // Both sets go up even if one program changed: going from SPRITE_VP with SPRITE_FP to
    // SPRITE_VP with ALPHA_TEST_FP binds one program but sends two parameter sets.
    rs->bindGpuProgramParameters(Ogre::GPT_VERTEX_PROGRAM, m_parameters[vertex], Ogre::GPV_ALL);
    rs->bindGpuProgramParameters(Ogre::GPT_FRAGMENT_PROGRAM, m_parameters[fragment], Ogre::GPV_ALL);
}
}
