#pragma once
#include "../cGameFixture.h"
#include "Tutorial/BriefTip.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialGate.h"
#include <memory>
#include <string>

// A level of the fixture's data and a tutorial made from a tutorial file of the test's own:
// every tip but those the test writes is an empty tip of level -1 without a timer.
class cTutorialFixture : public cGameFixture
{
protected:
    cTutorialFixture()
    {
        write(cBriefTip::FILE_NAME,
              "<BriefTip ShowTime='0.5' HideTime='0.5' ArrowAmp='1' ArrowFrequency='2'>"
              "<Image Size='300 100'/><Text Position='0 -10' Size='260 60' Localized='false'/>"
              "<OkButton Position='100 30' Size='80 30'/><ImageCheckbox Size='300 100'/>"
              "<StopTutorBtn Size='20 20'/><Arrow Size='40 20'/></BriefTip>");
        ruk::cProfile::clearProperties();
    }
    ~cTutorialFixture() override
    {
        m_game.reset();
        m_manager.reset();
        clearEnabledViews();
        clearEnabledUnits();
    }

    // The tutorial file with these tip elements for the first tips, in order, the rest empty.
    void writeTips(const std::vector<std::string>& tips)
    {
        std::string text = "<Tutorial Visible='true' Enable='true'><Tips>";
        for (int tip = 0; tip < TIPS_COUNT; ++tip)
            text += tip < int(tips.size()) ? tips[tip] : "<Tip Level='-1'/>";
        rewrite(cTutorialManager::FILE_NAME, text + "</Tips></Tutorial>");
        m_written = true;
    }
    // The manager of the tips written, by default every tip empty, of level -1, without a timer.
    cTutorialManager& makeManager()
    {
        if (!m_written)
            writeTips({});
        m_manager.reset();
        m_manager.reset(new cTutorialManager());
        return *m_manager;
    }
    cTutorialManager& manager() { return *m_manager; }
    void frames(int count, ruk::Float dt = 0.25f) { m_frames.frames(count, dt); }
    // A loaded, running level of the fixture's data.
    cGame& makeLevel(ruk::Int level = 1)
    {
        writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 1, 1) + "</Cells>", level);
        cGame& game = makeGame(level);
        loadSteps();
        game.setPause(false);
        return game;
    }
    ruk::Bool show(ruk::Int tip, ruk::Int type = TIP_TYPE_POINTER, ruk::Bool pause = false,
                   ruk::cView* control = nullptr)
    {
        return manager().checkAndShow(tip, type, pause, control, cUnitWPtr(), ruk::Vector2::ZERO);
    }

    bool m_written = false;
    std::unique_ptr<cTutorialManager> m_manager;
};
