// The sprite pass with many quads over a few textures: CPU time per frame, draw calls
// per frame and heap allocations per drawn frame once the buffers have grown; and SDL2's
// renderer drawing the same scene, the peer its whole frames are weighed against (the
// CPU time of the whole process: Mesa rasterizes in threads of its own).
#include "core/cEngine.h"
#include "core/cLogic.h"
#include "core/iSubLogic.h"
#include "render/cSpriteManager.h"
#include "support/allocationCount.h"
#include "support/cTestApplication.h"
#include <OgreImage.h>
#include <OgreRenderQueueListener.h>
#include <OgreSceneManager.h>
#include <OgreRenderWindow.h>
#include <OgreTextureManager.h>
#include <SDL2/SDL.h>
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
    void process(Float) override
    {
        allocationCount::setCounting(true);
        m_scene.queue(m_sprites);
        allocationCount::setCounting(false);
    }
    Bool isPaused() override { return false; }
    String getName() override { return "bench queue"; }
    void onRegister() override {}
    void onUnregister() override {}

private:
    const sScene& m_scene;
    cSpriteManager& m_sprites;
};

// Switches the sprite manager's counting on or off when its queue group comes up: one
// listener is registered before the sprite manager and one after it, so that together
// they enclose its batching and drawing.
class cDrawCounting : public Ogre::RenderQueueListener
{
public:
    explicit cDrawCounting(bool on) : m_on(on) {}
    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String&, bool&) override
    {
        if (queueGroupId == Ogre::RENDER_QUEUE_OVERLAY)
            allocationCount::setCounting(m_on);
    }

private:
    bool m_on;
};

// The CPU side of one frame alone: queueing and building the batches into vertex memory.
void BM_QueueAndBatch(benchmark::State& state)
{
    cTestApplication app(false);
    {
        cSpriteManager sprites;
        const sScene scene(int(state.range(0)));
        cSpriteBatcher batcher;
        std::vector<sSpriteGpuVertex> vertices;
        for (auto _ : state)
        {
            scene.queue(sprites);
            const UInt budget = cSpriteBatcher::vertexBudget(sprites.getSprites());
            if (vertices.size() < budget)
                vertices.resize(budget);
            batcher.build(sprites.getSprites(), vertices.data(), false, 1.0f);
            benchmark::DoNotOptimize(vertices.data());
        }
        state.counters["batches/frame"] = double(batcher.batches().size());
    }
}

// The peer: SDL2's renderer on its OpenGL driver drawing the same scene into a window of
// the same size, whole frames with the swap, as the sprite pass's figures below. It does
// the same work: textures filtered linearly as the sprites are, and its draws batched as
// SDL does unless a driver is named (naming one, as here, would turn that off and cost
// it a draw call per quad where the sprite pass makes one per run of a texture).
void BM_SdlRenderFrame(benchmark::State& state)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer)
    {
        state.SkipWithError(SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    std::vector<SDL_Texture*> textures;
    const Uint32 pixels[64] = {};
    for (int t = 0; t < TEXTURES; ++t)
    {
        textures.push_back(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 8, 8));
        SDL_UpdateTexture(textures.back(), nullptr, pixels, 8 * 4);
        SDL_SetTextureBlendMode(textures.back(), SDL_BLENDMODE_BLEND);
    }
    std::vector<SDL_FRect> quads(size_t(state.range(0)));
    for (size_t i = 0; i < quads.size(); ++i)
        quads[i] = {float(i % 100) * 10, float(i / 100 % 76) * 10, 8, 8};
    auto frame = [&]() {
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < quads.size(); ++i)
            SDL_RenderCopyF(renderer, textures[i / RUN % TEXTURES], nullptr, &quads[i]);
        SDL_RenderPresent(renderer);
    };
    // As on the other side, the first frames set the driver up.
    for (int i = 0; i < 3; ++i)
        frame();
    for (auto _ : state)
        frame();
    for (SDL_Texture* texture : textures)
        SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// Whole frames drawn by OGRE's GL render system (Mesa under Xvfb) on either path, with the heap
// allocations of each drawn frame once the first frames have grown the buffers: those of
// the sprite manager (queueing, batching, drawing) and those of the whole frame.
void BM_RenderFrame(benchmark::State& state)
{
    cTestApplication app(false);
    cEngine* engine = app.engine();
    {
        cDrawCounting countOn(true), countOff(false);
        engine->mSceneManager->addRenderQueueListener(&countOn);
        cSpriteManager sprites;
        sprites.initialize(engine->mSceneManager, engine->mViewport, Ogre::RENDER_QUEUE_OVERLAY);
        sprites.setShaderPath(state.range(1) != 0);
        state.SetLabel(sprites.isShaderPath() ? "shaders" : "fixed");
        engine->mSceneManager->addRenderQueueListener(&countOff);
        const sScene scene(int(state.range(0)));
        cQueue queue(scene, sprites);
        engine->mLogic->addSubLogic(&queue);
        app.frames(3);
        allocationCount::reset();
        allocationCount::reset(allocationCount::WHOLE);
        size_t frames = 0;
        for (auto _ : state)
        {
            allocationCount::setCounting(true, allocationCount::WHOLE);
            app.frames(1);
            allocationCount::setCounting(false, allocationCount::WHOLE);
            ++frames;
        }
        state.counters["draw calls/frame"] = double(engine->mWindow->getStatistics().batchCount);
        state.counters["sprite batches/frame"] = double(sprites.getBatches().size());
        state.counters["sprite allocs/frame"] = double(allocationCount::count()) / double(frames);
        state.counters["frame allocs/frame"] = double(allocationCount::count(allocationCount::WHOLE)) / double(frames);
        engine->mLogic->removeSubLogic(&queue);
        engine->mSceneManager->removeRenderQueueListener(&countOff);
        engine->mSceneManager->removeRenderQueueListener(&countOn);
        sprites.shutdown();
    }
}
}

BENCHMARK(BM_QueueAndBatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// The second argument: 0 draws through the fixed-function pipeline, 1 through the GPU programs.
BENCHMARK(BM_RenderFrame)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlRenderFrame)->Arg(1000)->Arg(10000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
