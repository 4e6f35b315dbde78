/*
 * Drives the particle library from effect text to draw calls: the text goes in through an
 * in-memory stream, and a recording device keeps the draw counts, the state and the vertex bytes
 * that come out. The fixture creates the library and binds it to the device before each test, then
 * shuts it down. Tests that load an effect release their emitters first and then delete the file,
 * so both are gone before the shutdown. A parameterised fixture sends malformed effects down the
 * same load path.
 */
#include "render/pyro/pyro.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace PyroParticles;

namespace
{
// An effect file in memory, read with the engine's seek rules.
class cMemoryFile : public IPyroFileIO
{
public:
    explicit cMemoryFile(std::string bytes) : m_bytes(std::move(bytes)) {}
    // Copies what is left when fewer than size bytes remain and returns that count: with 10 bytes
    // and the position at 8, a request for 4 returns 2 and the next one 0.
    int Read(void* buffer, int size) override
    {
        const int count = std::min(size, int(m_bytes.size()) - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    int Write(const void*, int) override { return 0; }
    // An origin of 0 sets the position and 1 moves it. Any other origin subtracts the offset from
    // the size, so 4 in a file of 10 bytes gives 6, where fseek would add it. The result is the
    // new position, not a status.
    int Seek(int offset, int origin) override
    {
        m_position = origin == 0 ? offset : origin == 1 ? m_position + offset : int(m_bytes.size()) - offset;
        return m_position;
    }
    int Tell() override { return m_position; }

private:
    std::string m_bytes;
    int m_position = 0;
};

struct cVertexBuffer : PyroGraphics::IVertexBuffer2
{
    int OnLostDevice() override { return 0; }
    int OnResetDevice() override { return 0; }
    // Replaces the previous upload instead of appending to it, so the size of last tells how much
    // the latest call sent.
    int Upload(const void* data, uint32_t, uint32_t bytes, uint32_t) override
    {
        last.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
        return 0;
    }
    std::vector<uint8_t> last;
};

// Records what the kit asks of its device.
struct cRecordingDevice : PyroGraphics::IDevice
{
    int BeginScene(int, int) override { return 0; }
    int SetBlending(int source, int destination) override
    {
        blending = {source, destination};
        return 0;
    }
    int CreateVertexBuffer2(PyroGraphics::IVertexBuffer2** buffer, uint32_t vertices, uint32_t size, uint32_t format,
                            uint32_t) override
    {
        vertexCount = vertices;
        vertexSize = size;
        vertexFormat = format;
        *buffer = lastBuffer = new cVertexBuffer();
        return 0;
    }
    int CreateIndexBuffer(PyroGraphics::IIndexBuffer**, uint32_t, uint32_t, uint32_t) override { return -1; }
    int CreateTexture(PyroGraphics::ITexture**, PyroGraphics::CBitmap*, uint32_t) override { return -1; }
    int CreateBitmap(PyroGraphics::CBitmap**, uint32_t*, uint32_t, uint32_t, uint32_t) override { return -1; }
    int SetWorldMatrix(const float*) override { return 0; }
    int SetTexture(int, PyroGraphics::ITexture* texture) override
    {
        textureSet = true;
        return 0;
    }
    int RenderQuads2(PyroGraphics::IVertexBuffer2*, int, int quads, uint32_t) override
    {
        draws.push_back(quads);
        return 0;
    }
    int EndScene() override { return 0; }
    void ConvertColor(const PyroGraphics::CColor& colour, uint32_t* packed) override
    {
        *packed = uint32_t(colour.a * 255) << 24 | uint32_t(colour.r * 255) << 16;
    }

    std::pair<int, int> blending{-1, -1};
    uint32_t vertexCount = 0, vertexSize = 0, vertexFormat = 0;
    bool textureSet = false;
    std::vector<int> draws;
    cVertexBuffer* lastBuffer = nullptr;
};

// The numbers suit the tests: 100 births a second with a life of one second, and a maximum of 1000
// that lets 600 particles through but cuts 5000. The second emitter states nothing but its rate,
// so the other statements can be left out.
const char* const FOUNTAIN = "pyro 1\n"
                             "# two emitters, no images\n"
                             "emitter fountain\n"
                             "  rate 100\n  life 1\n  speed 10 10\n  direction 90\n  spread 0\n"
                             "  colour 1 1 1 1  0 0 0 0\n  size 4 8\n  blend 4 1\n  max 1000\n"
                             "end\n"
                             "emitter second\n  rate 1\nend\n";

class PyroLibraryTest : public ::testing::Test
{
protected:
    PyroLibraryTest() : m_library(CreateParticleLibrary(PYRO_SDK_VERSION, PYRO_OPTION_EXTERNAL_IMAGES))
    {
        m_library->Init(&m_device, 0);
    }
    // Done runs while m_device is still alive, because members are destroyed after the destructor
    // body.
    ~PyroLibraryTest() override
    {
        m_library->Done();
        DestroyParticleLibrary(m_library);
    }

    // The stream is a local, so the library must have read all it needs by the time LoadPyroFile
    // returns. The caller has to call Delete on the result; a refused effect throws and leaves the
    // caller nothing to delete.
    IPyroFile* load(const std::string& text)
    {
        cMemoryFile file(text);
        return m_library->LoadPyroFile(&file);
    }

    cRecordingDevice m_device;
    IPyroParticleLibrary* m_library;
};

TEST(PyroLibrary, RefusesAnotherVersion)
{
    try
    {
        // 0x10200 holds one byte for each part, 01, 02 and 00, which the message prints as 1.2.0.
        // The refusal comes at creation, before any Init.
        CreateParticleLibrary(0x10200, PYRO_OPTION_EXTERNAL_IMAGES);
        FAIL();
    }
    catch (const CPyroException& e)
    {
        EXPECT_STREQ("Incompatible Pyro.dll and SDK version (DLL = 1.1.15, SDK = 1.2.0)", e.GetText());
    }
}

TEST_F(PyroLibraryTest, AsksForOneBatchOf24ByteVertices)
{
    // Nothing has been rendered yet, so the buffer is made during Init: 512 quads of 4 vertices
    // are 2048.
    EXPECT_EQ(512u, m_library->GetParticleBatchSize());
    EXPECT_EQ(2048u, m_device.vertexCount);
    EXPECT_EQ(24u, m_device.vertexSize);
    EXPECT_EQ(0x10009u, m_device.vertexFormat);
}

TEST_F(PyroLibraryTest, EmittersComeByNameAndAreFreshEachTime)
{
    IPyroFile* file = load(FOUNTAIN);
    ASSERT_EQ(2, file->GetNumEmitters());
    EXPECT_STREQ("fountain", file->GetEmitter(0)->GetName());
    EXPECT_EQ(nullptr, file->GetEmitter(2));
    std::unique_ptr<IPyroParticleEmitter> a(file->CreateEmitter("fountain"));
    std::unique_ptr<IPyroParticleEmitter> b(file->CreateEmitter("fountain"));
    EXPECT_NE(a.get(), b.get());
    EXPECT_THROW(file->CreateEmitter("missing"), CPyroException);
    a.reset();
    b.reset();
    file->Delete();
}

TEST_F(PyroLibraryTest, ParticlesAreBornAtTheRateAndDieAfterTheirLife)
{
    IPyroFile* file = load(FOUNTAIN);
    std::unique_ptr<IPyroParticleEmitter> emitter(file->CreateEmitter("fountain"));
    emitter->Move(100, 50);
    emitter->Update(0.25f);
    EXPECT_EQ(25, emitter->GetParticleCount());
    emitter->Update(0.5f);
    EXPECT_EQ(75, emitter->GetParticleCount());
    // With births stopped the count can only fall: 75 less the 25 born in the first 0.25 s leaves
    // 50. The age runs on regardless, 0.25 + 0.5 + 0.5 = 1.25.
    emitter->SetEmitting(false);
    emitter->Update(0.5f); // the first 25 reach their life of one second
    EXPECT_EQ(50, emitter->GetParticleCount());
    EXPECT_FLOAT_EQ(1.25f, emitter->GetAge());
    emitter->Restart();
    EXPECT_EQ(0, emitter->GetParticleCount());
    EXPECT_FLOAT_EQ(0, emitter->GetAge());
    emitter.reset();
    file->Delete();
}

TEST_F(PyroLibraryTest, RenderDrawsBatchesOfAtMost512Quads)
{
    IPyroFile* file = load(FOUNTAIN);
    std::unique_ptr<IPyroParticleEmitter> emitter(file->CreateEmitter("fountain"));
    emitter->Render();
    EXPECT_TRUE(m_device.draws.empty()); // no particles, no draw
    emitter->Emit(10, 20, 600);
    emitter->Render();
    EXPECT_EQ((std::vector<int>{512, 88}), m_device.draws);
    EXPECT_EQ((std::pair<int, int>{4, 1}), m_device.blending);
    EXPECT_TRUE(m_device.textureSet);
    emitter.reset();
    file->Delete();
}

TEST_F(PyroLibraryTest, PlaceAndScaleMapTheEmittersSpaceToTheScreen)
{
    IPyroFile* file = load(FOUNTAIN);
    std::unique_ptr<IPyroParticleEmitter> emitter(file->CreateEmitter("fountain"));
    emitter->Emit(10, 20, 1); // a particle of size 4 at (10, 20)
    emitter->Place(100, 50);
    emitter->Scale(2);
    emitter->Render();
    ASSERT_NE(nullptr, m_device.lastBuffer);
    const std::vector<uint8_t>& bytes = m_device.lastBuffer->last;
    ASSERT_EQ(4u * 24u, bytes.size());
    // Each vertex begins with x and y as floats, so the first 8 of its 24 bytes are copied.
    // Corners 0 and 2 are opposite ends of the quad.
    float corners[4][2];
    for (int k = 0; k < 4; ++k)
        std::memcpy(corners[k], bytes.data() + 24 * k, sizeof(corners[k]));
    // (10 - 2, 20 - 2) and (10 + 2, 20 + 2), doubled and moved by (100, 50).
    EXPECT_FLOAT_EQ(116, corners[0][0]);
    EXPECT_FLOAT_EQ(86, corners[0][1]);
    EXPECT_FLOAT_EQ(124, corners[2][0]);
    EXPECT_FLOAT_EQ(94, corners[2][1]);
    emitter.reset();
    file->Delete();
}

TEST_F(PyroLibraryTest, TheBoundsHoldEveryParticleAsRenderDrawsIt)
{
    IPyroFile* file = load(FOUNTAIN);
    std::unique_ptr<IPyroParticleEmitter> emitter(file->CreateEmitter("fountain"));
    float left = 0, top = 0, right = 0, bottom = 0;
    EXPECT_FALSE(emitter->GetBounds(left, top, right, bottom)) << "no particles";
    emitter->Emit(10, 20, 1);
    emitter->Emit(-10, 30, 1);
    // Placed after the births, so particles already alive follow the emitter. The first one sets
    // the top, (20 - 2) * 2 + 50 = 86, and the right edge; the second sets the left, (-10 - 2) * 2
    // + 100 = 76, and the bottom.
    emitter->Place(100, 50);
    emitter->Scale(2);
    ASSERT_TRUE(emitter->GetBounds(left, top, right, bottom));
    // Size 4 at (10, 20) and at (-10, 30), doubled and moved by (100, 50).
    EXPECT_FLOAT_EQ(76, left);
    EXPECT_FLOAT_EQ(86, top);
    EXPECT_FLOAT_EQ(124, right);
    EXPECT_FLOAT_EQ(114, bottom);
    emitter.reset();
    file->Delete();
}

TEST_F(PyroLibraryTest, EmitStopsAtTheMaximum)
{
    IPyroFile* file = load(FOUNTAIN);
    std::unique_ptr<IPyroParticleEmitter> emitter(file->CreateEmitter("fountain"));
    emitter->Emit(0, 0, 5000);
    EXPECT_EQ(1000, emitter->GetParticleCount());
    emitter.reset();
    file->Delete();
}

struct sBadEffect
{
    // Becomes the suffix of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::string text;
};

// Takes WithParamInterface instead of TestWithParam, since the latter would bring in
// ::testing::Test a second time beside the fixture's.
class PyroBadFileTest : public PyroLibraryTest, public ::testing::WithParamInterface<sBadEffect>
{
};

TEST_P(PyroBadFileTest, IsRefusedWithAClearError)
{
    EXPECT_THROW(load(GetParam().text), CPyroException);
}

// image_cut_short declares 100 bytes of image but has 3 after its data line; unknown_texture names
// a texture that no line declares.
INSTANTIATE_TEST_SUITE_P(
    Cases, PyroBadFileTest,
    ::testing::Values(sBadEffect{"empty", ""}, sBadEffect{"not_an_effect", "PNG\n"},
                      sBadEffect{"no_emitter", "pyro 1\n"},
                      sBadEffect{"unknown_statement", "pyro 1\nemitter a\n  colours 1\nend\n"},
                      sBadEffect{"missing_numbers", "pyro 1\nemitter a\n  speed 1\nend\n"},
                      sBadEffect{"zero_life", "pyro 1\nemitter a\n  life 0\nend\n"},
                      sBadEffect{"unknown_texture", "pyro 1\nemitter a\n  texture dot\nend\n"},
                      sBadEffect{"image_cut_short", "pyro 1\ntexture dot 100\nemitter a\nend\ndata\nPNG"},
                      sBadEffect{"statement_outside", "pyro 1\nrate 5\nemitter a\nend\n"},
                      // Numbers that would overflow the emission count or index past a table.
                      sBadEffect{"absurd_rate", "pyro 1\nemitter a\n  rate 1e30\nend\n"},
                      sBadEffect{"absurd_max", "pyro 1\nemitter a\n  max 1e20\nend\n"},
                      sBadEffect{"unknown_blend", "pyro 1\nemitter a\n  blend 4 99\nend\n"}),
    [](const ::testing::TestParamInfo<sBadEffect>& info) { return std::string(info.param.name); });
}
