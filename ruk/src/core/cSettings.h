#pragma once
#include "core/cPropertySections.h"
#include "core/iSettings.h"

namespace ruk
{
// The player's machine-wide choices. The shipped "common/settings.xml" of the game data
// holds the defaults; the copy saved in the writable folder at shut-down is read over it
// at the next start.
class cSettings : public cPropertyGetters<iSettings>
{
public:
    // fileName: the document's resource name, also its path below the writable folder
    // (which ends with a slash).
    cSettings(const String& fileName, const String& writableDir);
    ~cSettings() override;

    // Reads the shipped document, then the saved copy when there is one. A damaged
    // document is reported and skipped, so the values fall back to the shipped ones or
    // to the readers' defaults; a missing shipped document fails.
    void load();

    void setPropertyT(const String& section, const String& name, const Color& value) override;
    void setPropertyT(const String& section, const String& name, const UTFString& value) override;
    void setPropertyT(const String& section, const String& name, const String& value) override;
    void setPropertyT(const String& section, const String& name, const Vector3& value) override;
    void setPropertyT(const String& section, const String& name, const Vector2& value) override;
    void setPropertyT(const String& section, const String& name, const Float& value) override;
    void setPropertyT(const String& section, const String& name, const ULong& value) override;
    void setPropertyT(const String& section, const String& name, const Long& value) override;
    void setPropertyT(const String& section, const String& name, const UInt& value) override;
    void setPropertyT(const String& section, const String& name, const Int& value) override;
    void setPropertyT(const String& section, const String& name, const Bool& value) override;

    // Writes the whole store as one line of XML, sections and keys in byte order, to the
    // writable folder; the shipped copy never changes.
    void save() override;
    // The text save writes.
    String toXml() const;

private:
    void loadShipped();
    void loadSaved();

    String m_filename;
    String m_writableDir;
};
}
