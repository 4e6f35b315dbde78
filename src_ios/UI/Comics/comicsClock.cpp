/*
 * Looks up the engine and clock singletons on every call, so comic items get current answers
 * without holding pointers.
 */
#include "UI/Comics/comicsClock.h"
#include "core/cEngine.h"
#include "ogre/cWindowEvents.h"
#include "utils/iTime.h"

using namespace ruk;

Bool isComicsWindowActive()
{
    cEngine* engine = cEngine::getSingletonPtr();
    return cWindowEvents::isAppActive(engine ? engine->mWindow : nullptr);
}

Float comicsFrameTime()
{
    iTime* time = iTime::getSingletonPtr();
    return time ? time->getLastFrameTime() : 0.0f;
}
