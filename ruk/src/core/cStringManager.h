#pragma once
#include "core/iStringManager.h"
#include <map>

namespace ruk
{
// The localisation table of "common/strings.xml": items of a "text" and its
// "translation"; texts are compared exactly (case-sensitive).
class cStringManager : public iStringManager
{
public:
    cStringManager();
    ~cStringManager() override;

    // A damaged table is reported and leaves every text untranslated; a missing one fails.
    void load();
    void shutdown();

    UTFString getString(const UTFString& text) override;

private:
    std::map<UTFString, UTFString> m_strings;
};
}
