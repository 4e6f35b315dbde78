#include "support/cTestApplication.h"
#include "core/cApplication.h"
#include "core/cEngine.h"

void cTestDelegate::onInit()
{
    if (onInitHook)
        onInitHook();
}

ruk::Bool cTestDelegate::onClose()
{
    ++closeRequests;
    ruk::cApplication::getSingletonPtr()->quit();
    return false;
}

void cTestDelegate::onShutdown()
{
    if (onShutdownHook)
        onShutdownHook();
}

const ruk::String& cTestDelegate::getDataDirName()
{
    static const ruk::String name = "Data";
    return name;
}

ruk::tStringVectorPtr cTestDelegate::getResourceArchives()
{
    return std::make_shared<ruk::tStringVector>(ruk::tStringVector{"data.pack"});
}

const ruk::String& cTestDelegate::getApplicationId()
{
    static const ruk::String id = "RukTests";
    return id;
}

cTestApplication::cTestApplication(bool debugMode, Ogre::NameValuePairList params)
    : m_delegate(debugMode), m_application(new ruk::cApplication(&m_delegate)), m_started(false)
{
    params["sharedDir"] = m_folder.path();
    m_application->start(&params, false);
    m_started = true;
}

cTestApplication::~cTestApplication() { stop(); }

void cTestApplication::stop()
{
    if (m_started)
        m_application->stop();
    m_started = false;
}

bool cTestApplication::frames(int count)
{
    bool running = true;
    for (int i = 0; i < count && running; ++i)
        running = m_application->processFrame(1.0f / 60);
    return running;
}

ruk::cEngine* cTestApplication::engine() { return ruk::cEngine::getSingletonPtr(); }
