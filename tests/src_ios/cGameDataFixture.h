#pragma once
#include "Units/cUnitsConfig.h"
#include "Config/cGameConfig.h"
#include "support/cLogCapture.h"
#include "support/cResourceTestRoot.h"
#include <OgreResourceGroupManager.h>
#include <gtest/gtest.h>
#include <string>

// Game data files in a temporary "GameData" folder and the game's registries made from
// them; the registries go before the resource system.
class cGameDataFixture : public ::testing::Test
{
protected:
    ~cGameDataFixture() override
    {
        delete cUnitsConfig::getSingletonPtr();
        delete cGameConfig::getSingletonPtr();
    }

    // A file written after the folder was registered is found once the folder is read again.
    void write(const std::string& name, const std::string& text)
    {
        m_data.write(name, text);
        if (!m_indexed)
            return;
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.removeResourceLocation(m_data.folder(), ruk::RESOURCE_GROUP_GAME_DATA);
        groups.addResourceLocation(m_data.folder(), "FileSystem", ruk::RESOURCE_GROUP_GAME_DATA, true, true);
    }
    // The XML file, read afresh by its next reader.
    void rewrite(const std::string& name, const std::string& text)
    {
        write(name, text);
        if (!m_indexed)
            return;
        ruk::cXmlManager& documents = *ruk::cXmlManager::getSingletonPtr();
        if (documents.resourceExists(name, ruk::RESOURCE_GROUP_GAME_DATA))
            documents.remove(name, ruk::RESOURCE_GROUP_GAME_DATA);
    }
    void index()
    {
        m_data.index();
        m_indexed = true;
    }

    // A configuration from the given root attributes and children, with an empty lock table.
    cGameConfig& makeConfig(const std::string& attributes, const std::string& children = "")
    {
        write("GameConfig.xml", "<GameConfig " + attributes + ">" + children + "</GameConfig>");
        if (!m_wroteLocks)
            write("UnlockTable.xml", "<UnlockTable/>");
        index();
        return *new cGameConfig();
    }
    void writeLocks(const std::string& children)
    {
        write("UnlockTable.xml", "<UnlockTable>" + children + "</UnlockTable>");
        m_wroteLocks = true;
    }

    // Unit types from the entries, after the two resources.
    cUnitsConfig& makeUnits(const std::string& entries, const std::string& resources =
                                                            "<Unit Name='Money' Category='res'/>"
                                                            "<Unit Name='Men' Category='res'/>")
    {
        write("Units/Units.xml", "<Units>" + resources + entries + "</Units>");
        index();
        return *new cUnitsConfig();
    }

    cUnitTypePtr type(const std::string& name)
    {
        cUnitsConfig& units = *cUnitsConfig::getSingletonPtr();
        return units.getUnitType(units.unitIntType(name));
    }

    // The trace of the failure the call throws, empty when it does not throw.
    template <class Call>
    static std::string failure(Call call)
    {
        try
        {
            call();
        }
        catch (const ruk::String& trace)
        {
            return trace;
        }
        catch (const Ogre::Exception& e)
        {
            return e.getFullDescription();
        }
        return "";
    }

    size_t warnings() const
    {
        size_t count = 0;
        for (const std::string& line : m_log.lines())
            if (line.find("Warning: ") != std::string::npos || line.find("Error: ") != std::string::npos)
                ++count;
        return count;
    }

    cResourceTestRoot m_data;
    cLogCapture m_log;
    bool m_wroteLocks = false;
    bool m_indexed = false;
};
