#pragma once
// What the button tests share: a sound manager that only records, the UI input
// dispatcher fed with synthetic mouse events, and a journal of callbacks and sounds.
#include "core/cXml.h"
#include "support/cQuietSoundManager.h"
#include "ui/input/uiInputManager.h"
#include "ui/views/widgets/cButtonPrototype.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace buttonTest
{
typedef std::vector<std::string> tJournal;

// Callbacks and sounds write here, in the order they happen.
inline tJournal& journal()
{
    static tJournal entries;
    return entries;
}

// Records every sound played, in the journal.
class cRecordingSoundManager : public cQuietSoundManager
{
public:
    void playSound(const ruk::String& file) override { journal().push_back("sound " + file); }
};

// Parses an element held in memory into the given document.
inline bool parseXml(ruk::cXml& xml, const std::string& text)
{
    std::string copy = text;
    Ogre::DataStreamPtr stream(
        OGRE_NEW Ogre::MemoryDataStream("button.xml", &copy[0], copy.size(), false, true));
    return xml.parse(stream);
}

inline void onUnclick(ruk::cView*) { journal().push_back("OnUnclick"); }
inline void onHover(ruk::cView*) { journal().push_back("OnHover"); }
inline void onUnhover(ruk::cView*) { journal().push_back("OnUnhover"); }
inline void onClick(ruk::cView*) { journal().push_back("OnClick"); }
inline void onRelease(ruk::cView*) { journal().push_back("OnRelease"); }

inline void setJournalCallbacks(ruk::cButtonPrototype& button)
{
    button.setOnUnclick(onUnclick);
    button.setOnHover(onHover);
    button.setOnUnhover(onUnhover);
    button.setOnClick(onClick);
    button.setOnRelease(onRelease);
}

// A shown, enabled root view with the dispatcher and a recording sound manager; the
// mouse starts far from every button.
class cButtonFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        journal().clear();
        ruk::cButtonPrototype::resetTopDeepButton();
        move(-1000, -1000);
        m_screen.reset(new ruk::cView(nullptr));
        m_screen->show();
        m_screen->enable();
    }
    void TearDown() override
    {
        m_screen.reset();
        ruk::cButtonPrototype::resetTopDeepButton();
    }

    // The end of a UI frame as the UI logic ends it.
    static void endFrame() { ruk::cButtonPrototype::resetTopDeepButton(); }

    bool move(float x, float y) { return m_input.mouseMoved(event(x, y)); }
    bool press(float x, float y, OIS::MouseButtonID id = OIS::MB_Left)
    {
        return m_input.mousePressed(event(x, y), id);
    }
    bool release(float x, float y, OIS::MouseButtonID id = OIS::MB_Left)
    {
        return m_input.mouseReleased(event(x, y), id);
    }

    // The event refers to its state, which therefore lives in the fixture.
    OIS::MouseEvent event(float x, float y)
    {
        m_mouseState.X.abs = int(x);
        m_mouseState.Y.abs = int(y);
        return OIS::MouseEvent(nullptr, m_mouseState);
    }

    OIS::MouseState m_mouseState;

    ruk::cInputManagerUI m_input;
    cRecordingSoundManager m_sound;
    std::unique_ptr<ruk::cView> m_screen;
};
}
