/*
 * Stores each name once, as a map key, and lists pointers to those keys by id.
 */
#include "Units/cDictionary.h"
#include <OgreException.h>

using namespace ruk;

Int cDictionary::idOf(const String& name)
{
    auto found = m_ids.find(name);
    if (found != m_ids.end())
        return found->second;
    // The next id is the number of names so far: after two names the third gets 2.
    Int id = static_cast<Int>(m_names.size());
    auto inserted = m_ids.emplace(name, id).first;
    // Map keys stay in place when others are added, so this pointer remains valid.
    m_names.push_back(&inserted->first);
    return id;
}

Int cDictionary::require(const String& name, const char* what) const
{
    auto found = m_ids.find(name);
    if (found == m_ids.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, String("Unknown ") + what + " '" + name + "'",
                    "cDictionary::require");
    return found->second;
}

Int cDictionary::find(const String& name) const
{
    auto found = m_ids.find(name);
    return found == m_ids.end() ? -1 : found->second;
}

const String& cDictionary::nameOf(Int id) const
{
    static const String empty;
    if (id < 0 || static_cast<size_t>(id) >= m_names.size())
        return empty;
    return *m_names[id];
}
