/*
 * Keeps builders in a map sorted by name and writes the text of one or all of them to files.
 * Registering and unregistering go by the builder's name, which must therefore be unique and stay
 * the same while it is registered.
 */
#include "debug/cSnapshotManager.h"
#include "core/iFileManager.h"

namespace ruk
{
void cSnapshotManager::shutdown()
{
    if (!m_builders.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "There are some registered builders",
                    "cSnapshotManager::~cSnapshotManager");
}

void cSnapshotManager::registerBuilder(iDebugInfoBuilderInterface* builder)
{
    // emplace leaves an existing entry alone, so a second builder of the same name throws and the
    // first stays registered.
    if (!m_builders.emplace(builder->getName(), builder).second)
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Builder is already registered",
                    "cSnapshotManager::registerBuilder");
}

void cSnapshotManager::unregisterBuilder(iDebugInfoBuilderInterface* builder)
{
    if (!m_builders.erase(builder->getName()))
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "Builder is not found",
                    "cSnapshotManager::unregisterBuilder");
}

void cSnapshotManager::buildSnapshot(const String& name)
{
    auto found = m_builders.find(name);
    if (found == m_builders.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "There is no registered builder for given name: " + name,
                    "cSnapshotManager::buildSnapshot");
    writeSnapshot(found->second);
}

void cSnapshotManager::buildAllSnapshots()
{
    // An exception from one builder or file ends the loop, and the later names are not written.
    for (const auto& entry : m_builders)
        writeSnapshot(entry.second);
}

void cSnapshotManager::writeSnapshot(iDebugInfoBuilderInterface* builder)
{
    // The order matters: getText returns the result of the last build.
    builder->build();
    const String text = builder->getText();
    Ogre::DataStreamPtr file = iFileManager::getSingletonPtr()->createFile(builder->getName() + ".txt", true);
    file->write(text.data(), text.size());
    file->close();
}
}
