// The sprite pass with many quads over a few textures: CPU time per frame, draw calls
// per frame and heap allocations per frame once the buffers have grown.
#include "core/cEngine.h"
#include "core/cLogic.h"
#include "core/iSubLogic.h"
#include "render/cSpriteManager.h"
#include "support/allocationCount.h"
#include "support/cTestApplication.h"
#include <OgreImage.h>
#include <OgreRenderWindow.h>
#include <OgreTextureManager.h>
#include <benchmark/benchmark.h>

namespace
{
using namespace ruk;

const int TEXTURES = 4;
// Neighbouring quads share a texture in runs, as the views of one panel do.
const int RUN = 50;

struct sScene
{
    explicit sScene(int count)
    {
        for (int t = 0; t < TEXTURES; ++t)
        {
            Ogre::Image image(Ogre::PF_R8G8B8A8, 8, 8);
            textures.push_back(Ogre::TextureManager::getSingleton()
                                   .loadImage("bench" + std::to_string(t), Ogre::RGN_INTERNAL, image)
                                   ->getHandle());
        }
        quads.resize(size_t(count));
        for (int i = 0; i < count; ++i)
        {
            sSpriteElement& quad = quads[size_t(i)];
            const Float x = Float(i % 100) * 10, y = Float(i / 100 % 76) * 10;
            const Vector2 corners[4] = {{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}};
            for (int c = 0; c < 4; ++c)
                quad.vertices[size_t(c)].position = corners[c];
            quad.texture = textures[size_t(i / RUN % TEXTURES)];
        }
    }
    void queue(cSpriteManager& sprites) const
    {
        sprites.clearSprites();
        for (const sSpriteElement& quad : quads)
            sprites.addSprites(&quad);
    }
    std::vector<Ogre::ResourceHandle> textures;
    std::vector<sSpriteElement> quads;
};

// Queues the scene inside the engine update, as the UI pass does.
class cQueue : public iSubLogic
{
public:
    cQueue(const sScene& scene, cSpriteManager& sprites) : m_scene(scene), m_sprites(sprites) {}
    void process(Float) override { m_scene.queue(m_sprites); }
    Bool isPaused() override { return false; }
    String getName() override { return "bench queue"; }
    void onRegister() override {}
    void onUnregister() override {}

private:
    const sScene& m_scene;
    cSpriteManager& m_sprites;
};

// The CPU side of one frame: queueing and building the batches into vertex memory.
void BM_QueueAndBatch(benchmark::State& state)
{
    cTestApplication app(false);
    {
        cSpriteManager sprites;
        const sScene scene(int(state.range(0)));
        cSpriteBatcher batcher;
        std::vector<sSpriteGpuVertex> vertices;
        size_t allocations = 0, frames = 0;
        for (auto _ : state)
        {
            allocationCount::setCounting(true);
            scene.queue(sprites);
            const UInt budget = cSpriteBatcher::vertexBudget(sprites.getSprites());
            if (vertices.size() < budget)
                vertices.resize(budget);
            batcher.build(sprites.getSprites(), vertices.data(), false, 1.0f);
            allocationCount::setCounting(false);
            if (frames++ == 0)
                allocationCount::reset();  // the first frame grows the buffers
            benchmark::DoNotOptimize(vertices.data());
        }
        allocations = allocationCount::count();
        state.counters["batches/frame"] = double(batcher.batches().size());
        state.counters["allocs/frame"] = frames > 1 ? double(allocations) / double(frames - 1) : 0;
    }
}

// Whole frames drawn by OGRE's GL render system (Mesa under Xvfb).
void BM_RenderFrame(benchmark::State& state)
{
    cTestApplication app(false);
    cEngine* engine = app.engine();
    {
        cSpriteManager sprites;
        sprites.initialize(engine->mSceneManager, engine->mViewport, Ogre::RENDER_QUEUE_OVERLAY);
        const sScene scene(int(state.range(0)));
        cQueue queue(scene, sprites);
        engine->mLogic->addSubLogic(&queue);
        app.frames(2);
        for (auto _ : state)
            app.frames(1);
        state.counters["draw calls/frame"] = double(engine->mWindow->getStatistics().batchCount);
        state.counters["sprite batches/frame"] = double(sprites.getBatches().size());
        engine->mLogic->removeSubLogic(&queue);
        sprites.shutdown();
    }
}
}

BENCHMARK(BM_QueueAndBatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
