/*
 * Checks how cKeptLayer decides between taking its picture anew and drawing only some parts over
 * it. The fixture holds the elements by value in a vector and the draw list as pointers into it;
 * plan() batches the list and hands both to the layer, and take() brings the layer to the state of
 * holding a picture of the current list. A test then alters the elements or the list, plans again
 * and looks at the answer, the parts and the vertex runs inside them.
 */
#include "render/cKeptLayer.h"
#include <gtest/gtest.h>
#include <functional>

// The parts of the window a frame draws again over the kept picture: wherever an element
// changed, came, went or changed its place in the order, where it was and where it is.
namespace
{
using namespace ruk;

const Int W = 1024, H = 768;

// Corners run from the top left through top right and bottom right to bottom left, with y growing
// downwards.
sSpriteElement square(Float left, Float top, Float side, Ogre::ResourceHandle texture = 1)
{
    sSpriteElement element;
    element.texture = texture;
    const Vector2 corners[4] = {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
    for (int i = 0; i < 4; ++i)
        element.vertices[i].position = corners[i];
    return element;
}

class KeptLayerPlan : public ::testing::Test
{
public:
    KeptLayerPlan() : m_layer("test/keptLayer")
    {
        m_screen = sVirtualScreen::fit(sVirtualScreen::LAYOUT_SIZE, Vector2(Float(W), Float(H)));
        reset();
    }

    // A backdrop, two overlapping houses and a walker off to the side; no picture yet.
    void reset()
    {
        m_layer.invalidate();
        // The four textures differ, so each element gets a batch of its own, numbered as in this
        // list.
        m_elements = {square(0, 0, 1024, 5), square(100, 100, 60, 2), square(130, 130, 60, 3), square(600, 400, 10, 4)};
        // Room for the elements a case adds: the list points into the vector.
        m_elements.reserve(16);
        queueAll();
    }

    // Must run again after the vector gains or loses elements; a change made inside an element
    // shows through the pointers without it.
    void queueAll()
    {
        m_list.clear();
        for (const sSpriteElement& element : m_elements)
            m_list.push_back(&element);
    }
    // Goes through the steps of a frame: size the vertices for the list, batch it, then ask the
    // layer, so that the list and the batches it is given match.
    cKeptLayer::ePlan plan()
    {
        m_vertices.assign(cSpriteBatcher::vertexBudget(m_list), sSpriteGpuVertex{});
        m_batcher.build(m_list, m_vertices.data(), false, 1.0f);
        return m_layer.plan(m_list, m_batcher.batches(), 1.0f, m_screen, W, H);
    }
    void take()
    {
        // Without a picture the first plan must be RETAKE; taken() then tells the layer of the
        // list, and the same list planned again needs only parts. A failed ASSERT leaves take()
        // alone, and the calling test goes on.
        ASSERT_EQ(plan(), cKeptLayer::RETAKE);
        m_layer.taken(m_list, 1.0f);
        ASSERT_EQ(plan(), cKeptLayer::DRAW_PARTS);
    }
    // Some part covers the pixel.
    bool drawn(Int x, Int y) const
    {
        // Right and bottom are exclusive: a part from 600 to 610 covers pixel 609 but not 610.
        for (const IntRect& part : m_layer.parts())
            if (x >= part.left && x < part.right && y >= part.top && y < part.bottom)
                return true;
        return false;
    }

    cKeptLayer m_layer;
    sVirtualScreen m_screen;
    std::vector<sSpriteElement> m_elements;
    cSpriteBatcher::tSpriteList m_list;
    cSpriteBatcher m_batcher;
    std::vector<sSpriteGpuVertex> m_vertices;
};

TEST_F(KeptLayerPlan, NothingIsDrawnAgainWhileNothingChanges)
{
    take();
    EXPECT_TRUE(m_layer.parts().empty());
    ASSERT_EQ(plan(), cKeptLayer::DRAW_PARTS);
    EXPECT_TRUE(m_layer.parts().empty());
}

TEST_F(KeptLayerPlan, TheChangedPlacesAreDrawnAgainAndNothingElse)
{
    // The walker is 10 wide at 600, so after a move by 40 both 605 in its old place and 645 in its
    // new one must be covered. When the houses swap, (110, 110) is expected too, though it lies in
    // the first house alone: their overlap starts at 130.
    const struct
    {
        const char* change;
        std::function<void(KeptLayerPlan&)> make;
        // Pixels that must be drawn again.
        std::vector<std::pair<Int, Int>> drawnAgain;
    } cases[] = {
        {"the walker moves",
         [](KeptLayerPlan& t) { t.m_elements[3].move(Vector2(40, 0)); },
         {{605, 405}, {645, 405}}},
        {"the walker goes",
         [](KeptLayerPlan& t) {
             // The element stays in the vector and only its pointer goes, so queueAll() must not
             // follow, or the walker would be back.
             t.m_list.pop_back();
         },
         {{605, 405}}},
        {"a walker comes",
         [](KeptLayerPlan& t) {
             t.m_elements.push_back(square(300, 500, 10, 4));
             t.queueAll();
         },
         {{305, 505}}},
        {"a house changes its look",
         [](KeptLayerPlan& t) { t.m_elements[1].texture = 7; },
         {{110, 110}, {155, 155}}},
        {"the houses change their order",
         [](KeptLayerPlan& t) { std::swap(t.m_list[1], t.m_list[2]); },
         {{110, 110}, {150, 150}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        // A case alters the elements or the list, so each one starts from the first scene and a
        // picture of it.
        reset();
        take();
        c.make(*this);
        ASSERT_EQ(plan(), cKeptLayer::DRAW_PARTS);
        for (const auto& pixel : c.drawnAgain)
            EXPECT_TRUE(drawn(pixel.first, pixel.second)) << pixel.first << ", " << pixel.second;
        // Far from every change.
        EXPECT_FALSE(drawn(900, 100));
        EXPECT_FALSE(drawn(20, 700));
    }
}

TEST_F(KeptLayerPlan, APartDrawsOnlyTheBatchesThatReachIt)
{
    take();
    m_elements[3].move(Vector2(40, 0));
    ASSERT_EQ(plan(), cKeptLayer::DRAW_PARTS);
    ASSERT_FALSE(m_layer.parts().empty());
    const auto& batches = m_batcher.batches();
    ASSERT_EQ(batches.size(), 4u);
    for (const IntRect& part : m_layer.parts())
    {
        EXPECT_TRUE(m_layer.reaches(0, part)) << "the backdrop lies under every part";
        EXPECT_FALSE(m_layer.reaches(1, part)) << "the houses lie far from the walker";
        EXPECT_FALSE(m_layer.reaches(2, part));
    }
}

TEST_F(KeptLayerPlan, OfABatchOnlyTheRunsOfElementsThatReachAPartAreDrawn)
{
    // A row of five ground tiles of one texture, one batch; the walker on the middle one.
    m_elements.clear();
    // Tiles are 100 wide and start 200 apart, so the walker at 450 to 460 stands on the third
    // alone, which spans 400 to 500.
    for (int i = 0; i < 5; ++i)
        m_elements.push_back(square(Float(i) * 200, 600, 100, 9));
    m_elements.push_back(square(450, 640, 10, 4));
    queueAll();
    take();
    m_elements.back().move(Vector2(0, 5));
    ASSERT_EQ(plan(), cKeptLayer::DRAW_PARTS);
    ASSERT_EQ(m_batcher.batches().size(), 2u);
    std::vector<std::pair<UInt, UInt>> runs;
    for (const IntRect& part : m_layer.parts())
        m_layer.forEachRun(m_batcher.batches(), 0, part,
                           [&](UInt first, UInt count) { runs.emplace_back(first, count); });
    ASSERT_FALSE(runs.empty());
    // Runs are counted in vertices, six to a tile: the third tile starts at 2 x 6 = 12.
    for (const auto& run : runs)
        EXPECT_EQ(run, std::make_pair(UInt(12), UInt(6))) << "the middle tile's two triangles alone";
    runs.clear();
    m_layer.forEachRun(m_batcher.batches(), 0, IntRect(0, 0, W, H),
                       [&](UInt first, UInt count) { runs.emplace_back(first, count); });
    // Runs that follow each other come as one: five tiles give 30 vertices from 0, not five runs
    // of six.
    EXPECT_EQ(runs, (std::vector<std::pair<UInt, UInt>>{{0, 30}})) << "the window takes the batch whole";
}

TEST_F(KeptLayerPlan, ThePictureIsTakenAgainWhenMuchChangesOrItNoLongerHolds)
{
    // The ten houses cover 10 x 100 x 100 = 100,000 of the window's 786,432 pixels, about an
    // eighth, and that is already enough for RETAKE. With the four elements of the scene they make
    // 14, within the 16 reserved.
    const struct
    {
        const char* change;
        std::function<void(KeptLayerPlan&)> make;
    } cases[] = {
        {"the backdrop moves (the view scrolls)", [](KeptLayerPlan& t) { t.m_elements[0].move(Vector2(5, 0)); }},
        {"the picture was lost", [](KeptLayerPlan& t) { t.m_layer.invalidate(); }},
        {"houses were built all over the view",
         [](KeptLayerPlan& t) {
             for (int i = 0; i < 10; ++i)
                 t.m_elements.push_back(square(Float(i) * 100, 300, 100));
             t.queueAll();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        reset();
        take();
        c.make(*this);
        EXPECT_EQ(plan(), cKeptLayer::RETAKE);
    }
}
}
