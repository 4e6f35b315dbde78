// The level locks of the district map.
#include "Config/cGameConfig.h"
#include "Config/GameStatics.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "utils/fromString.h"
#include <OgreException.h>

using namespace ruk;

// Adds one lock for each readable child of the document's root and leaves the locks already in
// m_lock_table in place. Children that getChild does not deliver are skipped.
void cGameConfig::loadUnlockTable()
{
    cXmlResourcePtr document = cXmlManager::getSingletonPtr()->getXml(UNLOCK_FILE);
    iXml* root = document->getXml();
    const UInt count = root->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* child = nullptr;
        if (!root->getChild(i, child))
            continue;
        sLockInfo lock;
        Int lvl = 0;
        fromString(lvl, child->getAttribute("lvl"));
        fromString(lock.lock_type, child->getAttribute("lock_type"));
        // Type 0 alone carries stars, coins and texts. A lock of another type keeps the record's
        // defaults: 0 stars, 0 coins and empty strings.
        if (lock.lock_type == 0)
        {
            fromString(lock.stars, child->getAttribute("stars"));
            fromString(lock.coins, child->getAttribute("coins"));
            // A negative price would pay the player for unlocking.
            if (lock.coins < 0)
                OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                            String(UNLOCK_FILE) + ": level " + std::to_string(lvl) + " costs " +
                                std::to_string(lock.coins) + " coins, a price must not be negative",
                            "cGameConfig::loadUnlockTable");
            lock.pic = child->getAttribute("pic");
            lock.title = child->getAttribute("title");
            lock.descr = child->getAttribute("descr");
        }
        // emplace does not overwrite an existing key, so a repeated level needs the plain
        // assignment below. With 3 stars and then 5 stars given for level 7, the table ends with
        // 5.
        if (!m_lock_table.emplace(lvl, lock).second)
        {
            logWarning(String(UNLOCK_FILE) + ": level " + std::to_string(lvl) + " is locked twice; the later lock holds");
            m_lock_table[lvl] = lock;
        }
    }
}

// A level without a table entry is open, and without a profile every level counts as open. A
// listed level stays locked until the profile holds 1 under its key.
Bool cGameConfig::isLevelLocked(const Int& lvl) const
{
    RUK_TRY
    if (m_lock_table.find(lvl) == m_lock_table.end() || !cProfile::getSingletonPtr())
        return false;
    return cProfile::getInt(PROFILE_UNLOCKED_LVL + std::to_string(lvl)) != 1;
    RUK_CATCH("ruk::Bool cGameConfig::isLevelLocked( const Int& lvl ) const")
}

const sLockInfo& cGameConfig::getLockInfo(const Int& lvl) const
{
    // Static, so the returned reference stays valid after the call.
    static const sLockInfo no_lock;
    auto found = m_lock_table.find(lvl);
    return found == m_lock_table.end() ? no_lock : found->second;
}
