#pragma once
// What the dialog tests share: a live engine with the UI component in a window (the
// shipped packs, plus layouts a suite writes into the writable folder before the start),
// keys sent through the UI input dispatcher, and the profiles folder of the run.
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "render/cSpriteManager.h"
#include "support/cTempDir.h"
#include "support/cTestApplication.h"
#include "ui/cComponentUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dialogTest
{
class cDialogFixture : public ::testing::Test
{
protected:
    // Starts the engine once per suite; the files (name → text) are written into the
    // writable folder first, where the resource group finds them.
    static void startApplication(const std::map<std::string, std::string>& files = {})
    {
        ms_app = new cTestApplication(false, {}, cTestApplication::START_LATER);
        for (const auto& file : files)
        {
            const std::filesystem::path path = ms_app->folder().path() + file.first;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << file.second;
        }
        ms_app->start();
        ms_ui = new ruk::cComponentUI();
        ruk::cEngine::getSingletonPtr()->installComponent(ms_ui);
    }
    static void stopApplication()
    {
        ruk::cEngine::getSingletonPtr()->uninstallComponent(ms_ui);
        delete ms_ui;
        ms_ui = nullptr;
        delete ms_app;
        ms_app = nullptr;
    }
    static void SetUpTestSuite() { startApplication(); }
    static void TearDownTestSuite() { stopApplication(); }

    // Discarded views go, then the profile object and the profiles; a fixture deletes
    // its own views before. The sprites the last UI pass collected from those views go
    // too: the next test's first frame would otherwise draw them.
    void TearDown() override
    {
        ruk::cScavenger::freeAll();
        if (ruk::cSpriteManager* sprites = ruk::cSpriteManager::getSingletonPtr())
            sprites->clearSprites();
        delete ruk::cProfile::getSingletonPtr();
        std::filesystem::remove_all(ruk::cProfile::getProfilesDir());
    }

    // A press and the release of a key, through the UI input dispatcher.
    static void key(OIS::KeyCode code, ruk::UInt text = 0)
    {
        ruk::cInputManagerUI* input = ruk::cInputManagerUI::getSingletonPtr();
        input->keyPressed(OIS::KeyEvent(nullptr, code, text));
        input->keyReleased(OIS::KeyEvent(nullptr, code, text));
    }
    // One key per code point of the text (UTF-32 in a wide string).
    static void type(const std::wstring& text)
    {
        for (wchar_t ch : text)
            key(OIS::KC_UNASSIGNED, ruk::UInt(ch));
    }
    static void backspace(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            key(OIS::KC_BACK, 8);
    }

    // One step of a view's per-frame work after a frame of dt seconds.
    static void step(ruk::cView* view, ruk::Float dt)
    {
        static_cast<ruk::cTime*>(ruk::iTime::getSingletonPtr())->update(dt);
        view->process();
    }

    // Makes each profile in turn (the last one stays current) and closes the object.
    static void makeProfiles(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
        {
            delete ruk::cProfile::getSingletonPtr();
            new ruk::cProfile(ruk::UTFString(name));
        }
    }
    static std::string currentName()
    {
        ruk::cProfile* profile = ruk::cProfile::getSingletonPtr();
        return profile ? profile->getCurrentUser().asUTF8() : std::string("<none>");
    }
    // The names in the registry, in its order.
    static std::vector<std::string> registeredNames()
    {
        std::vector<std::string> names;
        if (ruk::cProfile* profile = ruk::cProfile::getSingletonPtr())
        {
            ruk::cProfile::NAME_LIST list;
            profile->getNames(list);
            for (const ruk::UTFString& name : list)
                names.push_back(name.asUTF8());
        }
        return names;
    }
    // The registry file as written; empty when there is none.
    static std::string registryFile() { return readFile(ruk::cProfile::getProfilesDir() + "profiles.xml"); }

    static bool keyBound(ruk::cView* view, ruk::cInputManagerUI::fKey callback)
    {
        return ruk::cInputManagerUI::getSingletonPtr()->isBindedKeyPress(view, callback);
    }

    static inline cTestApplication* ms_app = nullptr;
    static inline ruk::cComponentUI* ms_ui = nullptr;
};

// A profile dialog whose answers are counted; the counts start at 0 in each case.
class cProfileDialogFixture : public cDialogFixture
{
protected:
    void SetUp() override { s_userOk = s_userCancel = 0; }
    static void countUserOk() { ++s_userOk; }
    static void countUserCancel() { ++s_userCancel; }

    static inline int s_userOk = 0;
    static inline int s_userCancel = 0;
};
}
