#pragma once
#include "Awards/AwardManager.h"
#include "UI/Hud/cIconProgress.h"
#include "UI/Hud/cIconTextExt.h"
#include "ui/views/core/cControl.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"

// One award as the awards screen and the pop-up draw it: the icon with the title, the
// description, a lock while the award is neither earned nor started, and for counted
// awards a bar with "count/target". The four parts are members and children of the row.
class cAwardItem : public ruk::cControl
{
public:
    explicit cAwardItem(ruk::cView* parent);
    // A clone of a loaded prototype, without a parent.
    cAwardItem(const cAwardItem& proto);
    ~cAwardItem() override;

    // The control, then "IconTitle", "DescrTxt", "LockIcon" and "Progress", "RenderType"
    // of the description and "DisabledAlpha" (for every row: the last layout read wins).
    void loadXML(ruk::iXml* xml_doc) override;
    // The row, its title with the icon and its description.
    void setAlpha(const ruk::Float& v) override;

    void setTitle(const ruk::UTFString& title);
    void setDescr(const ruk::UTFString& descr);
    // An earned row shows its icon at full alpha and no lock.
    void setCompleted(ruk::Bool flag);
    void update(const cAwardManager::sAwardInfo& info);
    // Dims the icon, as it stands, of an award not yet earned.
    void updateAlpha();
    // The icon's picture from the award's alias; nothing for an empty alias.
    void setIconTexture(const ruk::String& picture);

    cIconTextExt& getIconTitle() { return m_icon_title; }
    ruk::cMultilineText& getDescr() { return m_descr; }
    ruk::cPicture& getLockIcon() { return m_lock_icon; }
    cIconProgress& getProgress() { return m_progress; }
    ruk::Bool isCompleted() const { return m_completed; }

    // The icon alpha of an award not yet earned.
    static ruk::Float s_disabled_alpha;

private:
    cIconTextExt m_icon_title;
    ruk::cMultilineText m_descr;
    ruk::cPicture m_lock_icon;
    ruk::Bool m_completed;
    cIconProgress m_progress;
};
