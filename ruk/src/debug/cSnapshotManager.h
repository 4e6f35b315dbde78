#pragma once
#include "debug/iDebugInfoBuilderInterface.h"
#include "utils/cSingleton.h"
#include <map>

namespace ruk
{
// Debug builds only: writes the descriptions of the registered builders into
// "<name>.txt" files in the current folder. Builders are not owned.
class cSnapshotManager : public cSingleton<cSnapshotManager>
{
public:
    cSnapshotManager() {}

    // Throws when builders are still registered; call before deleting the manager
    // (a destructor must not throw).
    void shutdown();

    void registerBuilder(iDebugInfoBuilderInterface* builder);
    void unregisterBuilder(iDebugInfoBuilderInterface* builder);
    void buildSnapshot(const String& name);
    // In ascending name order.
    void buildAllSnapshots();

private:
    void writeSnapshot(iDebugInfoBuilderInterface* builder);

    std::map<String, iDebugInfoBuilderInterface*> m_builders;
};
}
