#pragma once
#include "../cGameDataFixture.h"
#include "support/cUiFrames.h"
#include "support/xmlText.h"
#include <memory>
#include <string>
#include <vector>

// Tips made from layouts held in the test, without pictures or fonts, on a configuration
// whose flip point is (700, 500) and whose footprint square is 4 cells; frames of the
// engine clock run the UI. The tips go before the rows they may hold.
class cTipsFixture : public cGameDataFixture
{
protected:
    cTipsFixture() : m_config(makeConfig("max_unit_size='4'", "<UI tips_flip_screen_pos='700 500'/>")) {}
    ~cTipsFixture() override
    {
        m_tips.clear();
        m_rows.clear();
    }

    template <class tTip>
    tTip* load(const std::string& layout)
    {
        tTip* tip = new tTip(nullptr);
        m_tips.emplace_back(tip);
        auto xml = xmlDocument(layout);
        tip->loadXML(xml.get());
        return tip;
    }
    // A tip of 200 x 80 with an offset of (10, 5) and the flip point (700, 500), placed
    // beside anchors on each side of the flip point and on it.
    template <class tTip>
    static void expectPlacements(tTip* tip)
    {
        const struct
        {
            ruk::Vector2 anchor, at;
            ruk::Bool mirroredX, mirroredY;
        } cases[] = {{{600, 400}, {710, 445}, false, false},
                     {{800, 400}, {690, 445}, true, false},
                     {{600, 600}, {710, 555}, false, true},
                     {{700, 500}, {810, 545}, false, false}};
        for (const auto& c : cases)
        {
            tip->updatePos(c.anchor);
            EXPECT_EQ(tip->getPosition(), c.at) << c.anchor;
            EXPECT_EQ(tip->getInverceX(), c.mirroredX) << c.anchor;
            EXPECT_EQ(tip->getInverceY(), c.mirroredY) << c.anchor;
        }
    }
    template <class tRow>
    tRow* loadRow(const std::string& layout)
    {
        tRow* row = new tRow();
        m_rows.emplace_back(row);
        auto xml = xmlDocument(layout);
        row->loadXML(xml.get());
        return row;
    }

    cGameConfig& m_config;
    cUiFrames m_ui;
    std::vector<std::unique_ptr<ruk::cView>> m_tips;
    std::vector<std::unique_ptr<ruk::cView>> m_rows;
};
