#pragma once
#include <OgreResourceGroupManager.h>
#include <OgreResourceManager.h>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// A resource manager of the harnesses (documents, masks) that keeps what it loaded from the
// shipped files from one input to the next, as the game keeps it for its whole run. While
// an input stands in for a shipped file, the resource loaded from that file steps aside,
// so that the input is read; it comes back, without being read again, when the input goes.
template <class tManager>
class cFuzzManager : public tManager
{
public:
    // The resource loaded from the file of that name (found without regard to case) leaves
    // the manager: kept for restore when it came from the shipped file, dropped when an
    // earlier input in its place made it.
    void setAside(const std::string& name)
    {
        Ogre::ResourcePtr resource = loadedFrom(name);
        if (!resource)
            return;
        this->remove(resource);
        for (const Ogre::ResourcePtr& kept : m_setAside)
            if (sameName(kept->getName(), name))
                return;
        m_setAside.push_back(resource);
    }

    // The resources loaded from the files of those names go; those set aside come back.
    void restore(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            if (Ogre::ResourcePtr resource = loadedFrom(name))
                this->remove(resource);
        for (Ogre::ResourcePtr& resource : m_setAside)
        {
            this->addImpl(resource);
            Ogre::ResourceGroupManager::getSingleton()._notifyResourceCreated(resource);
        }
        m_setAside.clear();
    }

    // The resources whose loading failed (a link to a file that does not exist) go: each one
    // stays in the manager, unloaded, and every name an input made up would be one more
    // for the look-ups of all the inputs after it.
    void forgetUnloaded()
    {
        std::vector<Ogre::ResourcePtr> unloaded;
        for (const auto& entry : this->mResourcesByHandle)
            if (!entry.second->isLoaded())
                unloaded.push_back(entry.second);
        for (const Ogre::ResourcePtr& resource : unloaded)
            this->remove(resource);
    }

private:
    static bool sameName(const std::string& a, const std::string& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }

    Ogre::ResourcePtr loadedFrom(const std::string& name)
    {
        for (const auto& entry : this->mResourcesByHandle)
            if (sameName(entry.second->getName(), name))
                return entry.second;
        return Ogre::ResourcePtr();
    }

    std::vector<Ogre::ResourcePtr> m_setAside;
};
