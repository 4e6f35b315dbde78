#pragma once
#include "ui/views/core/cPicture.h"

namespace ruk
{
class cMultilineText;
class cTextAnimButton;

// The engine's modal question: a picture with a text and Yes and No buttons. A root
// view of its own; while it is enabled it keeps its owner disabled, and gives the
// owner its enable back when it is disabled or destroyed. Yes can be held back for a
// while after the dialog is shown ("PauseYes").
class cYesNo : public cPicture
{
public:
    typedef void (*onSelect)(cView*);

    // An empty file name loads "ui/YesNo.xml".
    cYesNo(cView* _parent, const String& xml_file);
    ~cYesNo() override;

    Int getType() override;
    void process() override;
    // "Background", "PauseYes", "YesButton", "NoButton", "Text"; a missing part keeps
    // its defaults.
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void showed() override;
    void enabled() override;
    void disabled() override;

    void setOnYes(onSelect _fun) { m_on_yes = _fun; }
    void setOnNo(onSelect _fun) { m_on_no = _fun; }

    cTextAnimButton* getYesButton() const { return m_yes_button; }
    cTextAnimButton* getNoButton() const { return m_no_button; }
    cMultilineText* getText() const { return m_text; }

    // The buttons' release callbacks: the button's parent is the dialog.
    static void onYes(cView* _self);
    static void onNo(cView* _self);
    // The default answer: the dialog is deleted at the end of the frame.
    static void discard(cView* view);

private:
    // The owner, or null once it has been deleted.
    cView* owner() const;

    cTextAnimButton* m_yes_button;
    cTextAnimButton* m_no_button;
    cMultilineText* m_text;
    onSelect m_on_yes;
    onSelect m_on_no;
    cView* m_owner;
    Float m_pause_yes;
    Float m_pause_timer;
};
}
