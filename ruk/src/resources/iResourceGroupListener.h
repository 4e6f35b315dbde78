#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// Told when the loading or unloading of one engine resource group starts and ends.
// A listener registers itself for its group in startListening and unregisters in
// stopListening; the resource manager never calls those two.
class iResourceGroupListener
{
public:
    virtual ~iResourceGroupListener() {}

    virtual void startListening(const String& groupName) = 0;
    virtual void stopListening() = 0;
    virtual void resourceGroupLoadStarted(const String& groupName, UInt resourceCount) = 0;
    virtual void resourceLoaded(const String& groupName, const String& resourceName) = 0;
    virtual void resourceGroupLoadEnded(const String& groupName) = 0;
    virtual void resourceGroupUnloadStarted(const String& groupName, UInt resourceCount) = 0;
    virtual void resourceUnloaded(const String& groupName, const String& resourceName) = 0;
    virtual void resourceGroupUnloadEnded(const String& groupName) = 0;
};
}
