#pragma once
#include "ui/views/core/cBack.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>

namespace ruk
{
class cBorder;
class cListBox;
class cTextAnimButton;
class cTextInput;
class cTextLine;
class cYesNo;

// The dialog for choosing, creating and deleting player profiles: the names in a list,
// a name field, OK (select or create), Delete (after a yes/no question), and the ways
// out. With no profile left it cannot be closed without making one.
class cSelectProfile : public cSingleton<cSelectProfile>, public cBack
{
public:
    typedef void (*tUserCallback)();
    // More names than this are not created from the dialog.
    static const UInt MAX_PROFILES = 15;

    cSelectProfile(Bool hideCancel, Bool loadLayout);
    ~cSelectProfile() override;

    // Loads the layout document of that name.
    virtual void loadXML(const String& xml_file);
    // Refills the list with the profile names in their stored order.
    virtual void updateList();

    Int getType() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    // Binds Return and Escape, shows the current profile's name, focuses the name field.
    void enabled() override;
    void disabled() override;

    cListBox* getUserList() const { return m_user_list; }
    cTextInput* getNameEdit() const { return m_name_edit; }
    cTextAnimButton* getOkButton() const { return m_ok_button; }
    cTextAnimButton* getExitButton() const { return m_exit_button; }
    cTextAnimButton* getDeleteButton() const { return m_delete_button; }
    cTextAnimButton* getCancelButton() const { return m_cancel_button; }
    cYesNo* getConfirm() const { return m_confirm; }
    // The delete question of the layout ("StringConfirm").
    const UTFString& getConfirmText() const { return m_confirm_text; }

    static void onNameChanged(cTextInput* edit);
    static void onNameSelect(UInt item, cListBox* inst);
    static void onOk(cView* parent);
    static void onCancel(cView* parent);
    static void onCancelForced(cView* parent);
    static void onDelete(cView* _parent);
    static void onDeleteConfirm(cView* yesno);
    static void onDeleteDecline(cView* yesno);
    static Bool OnConfirmChar(const UInt& ch);
    // The key binding while enabled: Return is the OK button (nothing while OK is
    // disabled or hidden), Escape runs onCancel.
    static Bool onKey(cView* view, const OIS::KeyEvent& event);

    // Called after OK or a cancel has closed the dialog; the owner sets them.
    tUserCallback m_on_user_ok;
    tUserCallback m_on_user_cancel;

private:
    // Focus off and the keys unbound.
    void release();
    // Fades the dialog out (it is deleted at the end of the fade), then calls back.
    void close(tUserCallback then);
    void nameRule();
    // Makes the named profile current (a new name creates it); an empty name leaves none.
    static void makeCurrent(const UTFString& name);
    static Bool isShown(cView* view);

    cListBox* m_user_list;
    cTextInput* m_name_edit;
    cTextAnimButton* m_exit_button;
    cTextAnimButton* m_delete_button;
    cTextAnimButton* m_ok_button;
    cTextAnimButton* m_cancel_button;
    cBorder* m_background;
    cBorder* m_big_logo;
    cBorder* m_name_substrate;
    cTextLine* m_enter_name_text;
    Bool m_hide_cancel;
    Int m_selected_item;
    UTFString m_ok_text;
    UTFString m_new_text;
    UTFString m_confirm_text;
    Bool m_initialized;
    cYesNo* m_confirm;
};
}
