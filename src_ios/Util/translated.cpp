/*
 * Asks for the string manager on each call, so one created later is used.
 */
#include "Util/translated.h"
#include "core/iStringManager.h"

ruk::UTFString translated(const ruk::UTFString& key)
{
    ruk::iStringManager* strings = ruk::iStringManager::getSingletonPtr();
    return strings ? strings->getString(key) : key;
}
