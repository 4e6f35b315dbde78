/*
 * Checks how cSpriteBatcher turns a list of sprite elements into GPU vertices and batches. The
 * caller sizes the vertex array with vertexBudget(), build() fills it, and the batcher then
 * answers for that build alone: its batches, how many lie before a break, how many vertices it
 * wrote, which slots changed and whether depth or stencil is used. The tests rely throughout on
 * the slot order of a quad, six slots filled from corners 1, 3, 0, 1, 2, 3.
 */
#include "render/cSpriteBatcher.h"
#include "render/iRenderable.h"
#include "render/iSelfRenderable.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;
typedef Ogre::RenderOperation RO;

// A 10 x 10 quad whose corners have uv (0, 0), (1, 10), (2, 20) and (3, 30), so that a corner
// written to the wrong slot shows in both u and v.
sSpriteElement quad(Ogre::ResourceHandle texture, UInt flags = 0, Float left = 0)
{
    sSpriteElement element;
    element.texture = texture;
    element.renderFlags = flags;
    const Vector2 corners[4] = {{left, 0}, {left + 10, 0}, {left + 10, 10}, {left, 10}};
    for (int i = 0; i < 4; ++i)
    {
        element.vertices[i].position = corners[i];
        element.vertices[i].uv = Vector2(Float(i), Float(i) * 10);
    }
    return element;
}

class SpriteBatcher : public ::testing::Test
{
protected:
    // Zeroes the vertices before it builds, so no test sees what an earlier build wrote. The
    // returned list is the batcher's own, and the next build replaces what it holds.
    const cSpriteBatcher::tBatchList& build(const std::vector<const sSpriteElement*>& sprites,
                                            Bool debug = false)
    {
        m_vertices.assign(cSpriteBatcher::vertexBudget(sprites), sSpriteGpuVertex{});
        m_batcher.build(sprites, m_vertices.data(), debug, 1.0f);
        return m_batcher.batches();
    }

    cSpriteBatcher m_batcher;
    std::vector<sSpriteGpuVertex> m_vertices;
};

// Draws nothing: the tests only need an address to find again in the batch.
struct sSelf : iSelfRenderable
{
    void render() override {}
};

struct sModel : iRenderable
{
    void getRenderOperation(UInt, Ogre::RenderOperation&) override {}
    UInt getRenderOperationCount() override { return 0; }
    Ogre::Matrix4 getWorldTransform() override { return Ogre::Matrix4::IDENTITY; }
    Bool getLocalBounds(Ogre::AxisAlignedBox&) override { return false; }
};

TEST(SpriteBatcherBudget, QuadsTakeSixVerticesAndTheBudgetIsAtLeast120)
{
    EXPECT_EQ(cSpriteBatcher::vertexBudget({}), 120u);
    // 121 quads take 121 x 6 = 726 vertices, well above the floor of 120. The single fan further
    // down needs only 4, so there the floor decides.
    std::vector<sSpriteElement> quads(121, quad(1));
    std::vector<const sSpriteElement*> list;
    for (const sSpriteElement& element : quads)
        list.push_back(&element);
    EXPECT_EQ(cSpriteBatcher::vertexBudget(list), 726u);
    sSpriteElement fan = quad(1);
    fan.operationType = RO::OT_TRIANGLE_FAN;
    EXPECT_EQ(cSpriteBatcher::vertexBudget({&fan}), 120u);
}

TEST(SpriteBatcherBudget, AVertexCountBeyondTheVerticesIsCut)
{
    sSpriteElement element = quad(1);
    element.operationType = RO::OT_TRIANGLE_STRIP;
    element.vertexCount = 1000;
    // The count an element claims is held to the vertices it really has, here the four of the
    // quad, so a build cannot read past their end.
    EXPECT_EQ(cSpriteBatcher::usableVertices(element), 4u);
    element.vertexCount = 4;
    element.operationType = RO::OT_TRIANGLE_LIST;
    // The claimed count stays at 4 while two vertices are left, so a quad is told by its real
    // vertices and not by the count alone.
    element.vertices.resize(2);
    // Too few vertices for a quad: drawn as what there is.
    EXPECT_FALSE(element.isQuad());
    EXPECT_EQ(cSpriteBatcher::usableVertices(element), 2u);
}

TEST_F(SpriteBatcher, AQuadIsWrittenAsTwoTrianglesInVertexOrder1301223)
{
    const sSpriteElement a = quad(7);
    const auto& batches = build({&a});
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].vertexCount, 6u);
    // Two triangles, 1-3-0 and 1-2-3, that share the diagonal from corner 1 to corner 3.
    const int order[6] = {1, 3, 0, 1, 2, 3};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(m_vertices[i].x, a.vertices[order[i]].position.x);
        EXPECT_EQ(m_vertices[i].y, a.vertices[order[i]].position.y);
        EXPECT_EQ(m_vertices[i].u, a.vertices[order[i]].uv.x);
        EXPECT_EQ(m_vertices[i].v, a.vertices[order[i]].uv.y);
        EXPECT_EQ(m_vertices[i].z, -1.0f);
        // No half-pixel shift on this platform.
    }
}

TEST_F(SpriteBatcher, ColoursArePackedAsRgbaBytes)
{
    sSpriteElement a = quad(1);
    for (sSpriteVertex& vertex : a.vertices)
        vertex.colour = Color(1, 0.5f, 0, 0.25f);
    build({&a});
    // Read byte by byte, because the order in memory is what counts here, not the value of the
    // integer.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&m_vertices[0].colour);
    EXPECT_EQ(bytes[0], 255);
    // 0.5 x 255 = 127.5 and, below, 0.25 x 255 = 63.75 fall between two bytes, so a difference of
    // one is allowed.
    EXPECT_NEAR(bytes[1], 128, 1);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_NEAR(bytes[3], 64, 1);
}

// Byte for byte as OGRE packs a colour, whatever the channel.
TEST_F(SpriteBatcher, ColoursArePackedAsOgrePacksThem)
{
    // Besides both ends of the range there are values between two byte steps, such as 0.999 x 255
    // = 254.745, where rounding and cutting off give different bytes.
    const Color colours[] = {Color(0, 0, 0, 0), Color(1, 1, 1, 1), Color(0.2f, 0.4f, 0.6f, 0.8f),
                             Color(1.0f / 255, 0.999f, 0.5f, 0.501f), Color(0.25f, 0.75f, 0.1f, 0.9f)};
    for (const Color& colour : colours)
    {
        sSpriteElement a = quad(1);
        a.vertices[2].colour = colour;
        build({&a});
        // The corner of index 2 is the fifth vertex of the two triangles.
        EXPECT_EQ(m_vertices[4].colour, colour.getAsBYTE()) << colour;
    }
}

// Describes the second of two quads; the first has texture 1, no flags and the triangle list type.
// The last field is the number of batches the pair must give.
struct sSplitCase
{
    const char* name;
    Ogre::ResourceHandle secondTexture;
    UInt secondFlags;
    RO::OperationType secondType;
    size_t batches;
};

class SpriteBatcherSplit : public SpriteBatcher, public ::testing::WithParamInterface<sSplitCase>
{
};

TEST_P(SpriteBatcherSplit, NeighboursShareABatchOnlyWhenTextureFlagsAndTypeAgree)
{
    const sSplitCase& c = GetParam();
    const sSpriteElement a = quad(1);
    sSpriteElement b = quad(c.secondTexture, c.secondFlags, 20);
    b.operationType = c.secondType;
    const auto& batches = build({&a, &b});
    ASSERT_EQ(batches.size(), c.batches);
    // Two quads in one batch make 2 x 6 vertices. When they split, the second batch must start
    // right where the first ends and carry the state of its own element.
    if (c.batches == 1)
        EXPECT_EQ(batches[0].vertexCount, 12u);
    else
    {
        EXPECT_EQ(batches[1].firstVertex, batches[0].vertexCount);
        EXPECT_EQ(batches[1].texture, c.secondTexture);
        EXPECT_EQ(batches[1].renderFlags, c.secondFlags);
    }
}

// Each case after the first differs from the first quad in one property alone, so a failure names
// the property that was not compared. The names become part of the test names, where only letters,
// digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBatcherSplit,
    ::testing::Values(sSplitCase{"Same", 1, 0, RO::OT_TRIANGLE_LIST, 1},
                      sSplitCase{"OtherTexture", 2, 0, RO::OT_TRIANGLE_LIST, 2},
                      sSplitCase{"OtherFlags", 1, SPRITE_ADDITIVE, RO::OT_TRIANGLE_LIST, 2},
                      sSplitCase{"OtherType", 1, 0, RO::OT_TRIANGLE_STRIP, 2}),
    [](const ::testing::TestParamInfo<sSplitCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteBatcher, FourVerticesOfAnotherTypeAreNotAQuad)
{
    sSpriteElement strip = quad(1);
    strip.operationType = RO::OT_TRIANGLE_STRIP;
    const auto& batches = build({&strip});
    ASSERT_EQ(batches.size(), 1u);
    // Only triangle lists are expanded to six vertices; a strip keeps its four, in their own
    // order.
    EXPECT_EQ(batches[0].vertexCount, 4u);
    EXPECT_EQ(batches[0].operationType, RO::OT_TRIANGLE_STRIP);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_vertices[i].x, strip.vertices[i].position.x);
}

TEST_F(SpriteBatcher, FansAndStripsNeverJoinTheirNeighbours)
{
    sSpriteElement fan1 = quad(1), fan2 = quad(1, 0, 20);
    // Texture, flags and type all agree here, so only the type itself can keep the two apart.
    // Drawn as one, the second fan's vertices would go on turning around the first fan's centre.
    fan1.operationType = fan2.operationType = RO::OT_TRIANGLE_FAN;
    const auto& batches = build({&fan1, &fan2});
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].vertexCount, 4u);
    EXPECT_EQ(batches[1].firstVertex, 4u);
}

TEST_F(SpriteBatcher, ASelfRenderableSplitsItsNeighboursAndWritesNoVertices)
{
    sSelf self;
    const sSpriteElement a = quad(1), c = quad(1, 0, 20);
    sSpriteElement b = quad(1);
    b.selfRenderable = &self;
    const auto& batches = build({&a, &b, &c});
    // The outer quads have the same texture and flags and would share a batch, but the middle
    // element has to be drawn between them.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[1].selfRenderable, &self);
    EXPECT_EQ(batches[1].vertexCount, 0u);
    // A batch without vertices still gets a start, the place reached so far, and the one after it
    // starts at the same slot.
    EXPECT_EQ(batches[1].firstVertex, 6u);
    EXPECT_EQ(batches[2].firstVertex, 6u);
    EXPECT_EQ(batches[2].vertexCount, 6u);
    EXPECT_EQ(m_vertices[6].x, c.vertices[1].position.x);
    // What the frame writes to the vertex buffer: the two quads, nothing for the element.
    EXPECT_EQ(m_batcher.vertexCount(), 12u);
}

TEST_F(SpriteBatcher, DebugColoursStartAtAQuarterRedAndStepPerBatch)
{
    const sSpriteElement a = quad(1), b = quad(2);
    build({&a, &b}, true);
    // In debug mode the batch colour replaces the white of the vertices. Slot 0 belongs to the
    // first batch and slot 6 to the second, one step of a quarter further.
    EXPECT_EQ(m_vertices[0].colour, Color(0.25f, 0, 0, 1).getAsBYTE());
    EXPECT_EQ(m_vertices[6].colour, Color(0.5f, 0, 0, 1).getAsBYTE());
}

TEST(SpriteBatcherColour, StepsRedThenGreenThenBlueAndWraps)
{
    Color colour(1, 0, 0, 1);
    cSpriteBatcher::nextBatchColour(colour);
    // Red is full, so it goes back to 0 and green takes the step. With all three full, as below,
    // none is left to take it and the colour starts again from black; alpha stays as it is.
    EXPECT_EQ(colour, Color(0, 0.25f, 0, 1));
    colour = Color(1, 1, 1, 1);
    cSpriteBatcher::nextBatchColour(colour);
    EXPECT_EQ(colour, Color(0, 0, 0, 1));
}

TEST_F(SpriteBatcher, AnEmptyListMakesNoBatch)
{
    EXPECT_TRUE(build({}).empty());
    EXPECT_EQ(m_batcher.vertexCount(), 0u);
}
}

namespace
{
// Quads of one texture would share a batch; the break splits them where a kept picture
// ends, and a build from a later index leaves the earlier ones out.
TEST_F(SpriteBatcher, ABreakEndsTheBatchesOfTheElementsBeforeItAndAFirstIndexSkipsThem)
{
    // Left to themselves these make two batches: a, b and c with texture 3, then d with texture 5.
    const sSpriteElement a = quad(3, 0, 0), b = quad(3, 0, 20), c = quad(3, 0, 40), d = quad(5, 0, 60);
    const std::vector<const sSpriteElement*> list{&a, &b, &c, &d};
    m_vertices.assign(cSpriteBatcher::vertexBudget(list), sSpriteGpuVertex{});

    // The last two arguments are the first index and the break. With a break at 2 the batches are
    // a and b, then c, then d.
    m_batcher.build(list, m_vertices.data(), false, 1.0f, 0, 2);
    ASSERT_EQ(m_batcher.batches().size(), 3u);
    // The number of batches on the near side of the break: a and b share one, so it is 1 and not
    // 2.
    EXPECT_EQ(m_batcher.batchesBeforeBreak(), 1u);
    EXPECT_EQ(m_batcher.batches()[0].vertexCount, 12u);
    EXPECT_EQ(m_batcher.batches()[1].firstVertex, 12u);
    EXPECT_EQ(m_batcher.batches()[1].vertexCount, 6u);

    // A break after the last element: every batch lies before it.
    m_batcher.build(list, m_vertices.data(), false, 1.0f, 0, 4);
    EXPECT_EQ(m_batcher.batches().size(), 2u);
    EXPECT_EQ(m_batcher.batchesBeforeBreak(), 2u);

    m_batcher.build(list, m_vertices.data(), false, 1.0f, 2);
    ASSERT_EQ(m_batcher.batches().size(), 2u);
    // No break was given, so no batch counts as lying before one.
    EXPECT_EQ(m_batcher.batchesBeforeBreak(), 0u);
    EXPECT_EQ(m_batcher.batches()[0].firstVertex, 0u);
    EXPECT_EQ(m_batcher.batches()[0].vertexCount, 6u);
    // Slot 2 of a quad comes from corner 0, so it holds c's left edge at 40; had a been written
    // there, it would be 0.
    EXPECT_EQ(m_vertices[2].x, c.vertices[0].position.x) << "the first written vertex is c's";
    EXPECT_EQ(m_batcher.vertexCount(), 12u) << "c and d only";

    // A first index equal to the size of the list is allowed and gives an empty build.
    m_batcher.build(list, m_vertices.data(), false, 1.0f, 4);
    EXPECT_TRUE(m_batcher.batches().empty());
    EXPECT_EQ(m_batcher.vertexCount(), 0u) << "nothing is left from the build before";
}
}

// The sprite pass clears the depth and stencil buffers only for a frame that needs them,
// so every element that tests or writes either must be told apart from flat sprites, in
// any place of the list, and a later build of flat sprites alone must not keep the answer.
TEST_F(SpriteBatcher, KnowsWhetherAnyBatchUsesDepthOrStencil)
{
    sModel model;
    sSelf self;
    sSpriteElement modelElement = quad(1);
    modelElement.renderable = &model;
    sSpriteElement selfElement = quad(1);
    selfElement.selfRenderable = &self;
    // Additive and opaque flags as well as a self-drawn element count as flat; a renderable or
    // either stencil flag does not.
    const sSpriteElement flat = quad(1), additive = quad(2, SPRITE_ADDITIVE | SPRITE_OPAQUE),
                         writer = quad(1, SPRITE_STENCIL_WRITE), reader = quad(1, SPRITE_STENCIL_READ | SPRITE_MIRROR);
    const struct
    {
        const char* name;
        std::vector<const sSpriteElement*> sprites;
        Bool uses;
    } cases[] = {{"nothing", {}, false},
                 {"flat sprites and a self-drawn effect", {&flat, &additive, &selfElement}, false},
                 {"a 3D model last", {&flat, &additive, &modelElement}, true},
                 {"a stencil writer first", {&writer, &flat}, true},
                 {"a stencil reader between", {&flat, &reader, &additive}, true}};
    for (const auto& c : cases)
    {
        build(c.sprites);
        EXPECT_EQ(m_batcher.usesDepthOrStencil(), c.uses) << c.name;
        // The same batcher builds again from flat sprites, which shows that the answer is worked
        // out afresh for each build.
        build({&flat});
        EXPECT_FALSE(m_batcher.usesDepthOrStencil()) << c.name << ", then flat sprites alone";
    }
}

// The sprite pass gives the GPU buffer only the vertices a build changed: a build must
// name every slot it changed, and none it left as it was.
TEST_F(SpriteBatcher, ABuildNamesTheVerticesItChangedSinceTheLastOne)
{
    sSpriteElement a = quad(3, 0, 0), b = quad(3, 0, 20), c = quad(3, 0, 40);
    const std::vector<const sSpriteElement*> list{&a, &b, &c};
    // Only this first build goes through the helper. It zeroes the vertices, so the later ones
    // call the batcher directly to keep what the build before them wrote.
    build(list);
    EXPECT_EQ(m_batcher.changedBegin(), 0u);
    EXPECT_EQ(m_batcher.changedEnd(), 18u) << "every slot held something else before";

    m_batcher.build(list, m_vertices.data(), false, 1.0f);
    // Begin equal to end means that nothing changed; the value itself does not matter.
    EXPECT_EQ(m_batcher.changedBegin(), m_batcher.changedEnd()) << "the same list again changes nothing";

    b.vertices[2].colour = Color(1, 0, 0, 1);
    m_batcher.build(list, m_vertices.data(), false, 1.0f);
    // Corner 2 is the fifth of a quad's six slots (corners 1, 3, 0, 1, 2, 3); b's are 6 to 11.
    EXPECT_EQ(m_batcher.changedBegin(), 10u);
    // The end is exclusive: one changed slot, number 10, gives the range from 10 to 11.
    EXPECT_EQ(m_batcher.changedEnd(), 11u);
    EXPECT_EQ(m_vertices[10].colour, Color(1, 0, 0, 1).getAsBYTE());

    // Dropping a sprite moves the ones after it: each slot from there on changes.
    m_batcher.build({&a, &c}, m_vertices.data(), false, 1.0f);
    EXPECT_EQ(m_batcher.changedBegin(), 6u);
    // The range ends with the new list of two quads, 2 x 6 = 12; slots 12 to 17, where c was
    // before, are no longer in use and are not named.
    EXPECT_EQ(m_batcher.changedEnd(), 12u);
    // Slot 6 now holds c's corner 1, at 40 + 10 = 50, where b's corner at 30 was.
    EXPECT_EQ(m_vertices[6].x, c.vertices[1].position.x);
}
