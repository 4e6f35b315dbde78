#pragma once
#include "core/cPropertySections.h"
#include "core/iConstants.h"

namespace ruk
{
// The read-only tuning values of "common/constants.xml".
class cConstants : public cPropertyGetters<iConstants>
{
public:
    cConstants();
    ~cConstants() override;

    // Adds the sections of the document. A damaged document is reported and leaves
    // every constant at its reader's default; a missing one fails.
    void load(const String& fileName);

private:
    String m_filename;
};
}
