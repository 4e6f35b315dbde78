#pragma once
#include <OgreMath.h>
#include <deque>

// A uniform source that gives the scripted draws while it exists: those of m_next first,
// in order, then m_draw.
class cScriptedDraws : public Ogre::Math::RandomValueProvider
{
public:
    cScriptedDraws() { Ogre::Math::SetRandomValueProvider(this); }
    ~cScriptedDraws() override { Ogre::Math::SetRandomValueProvider(nullptr); }
    Ogre::Real getRandomUnit() override
    {
        if (m_next.empty())
            return m_draw;
        const Ogre::Real draw = m_next.front();
        m_next.pop_front();
        return draw;
    }
    Ogre::Real m_draw = 0;
    std::deque<Ogre::Real> m_next;
};
