#pragma once
#include <OgreMath.h>

// A uniform source that gives the scripted draws while it exists.
class cScriptedDraws : public Ogre::Math::RandomValueProvider
{
public:
    cScriptedDraws() { Ogre::Math::SetRandomValueProvider(this); }
    ~cScriptedDraws() override { Ogre::Math::SetRandomValueProvider(nullptr); }
    Ogre::Real getRandomUnit() override { return m_draw; }
    Ogre::Real m_draw = 0;
};
