/*
 * Constructs the level and queues it on the preloader as a loading of its own, then passes the end
 * of loading on to the level if one exists by then.
 */
#include "Level/cGameLoader.h"
#include "UI/Loading/cPreloader.h"
#include "Level/cGame.h"
#include "core/callStack.h"

using namespace ruk;

cGameLoader::cGameLoader(const sLevelInfo& info, cPreloader* preloader)
    : iLoading(true), m_info(info), m_preloader(preloader)
{
}

Bool cGameLoader::processLoad()
{
    RUK_TRY
    m_preloader->addLoading(new cGame(m_info, m_preloader));
    return true;
    RUK_CATCH("ruk::Bool cGameLoader::processLoad()")
}

void cGameLoader::onLoadFinish()
{
    RUK_TRY
    if (cGame* game = cGame::getSingletonPtr())
        game->onLoadFinish();
    RUK_CATCH("void cGameLoader::onLoadFinish()")
}
