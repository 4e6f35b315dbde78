#pragma once
#include "UI/Buttons/cUIButton.h"

class cActionsController;
class cAwardItem;
class cAwardManager;

// The pop-up that announces a newly earned award in a level: it slides from its resting
// place to its shown place (the fanfare plays on arrival), stays there for "wait_time"
// and slides back, then tells the award manager, which lets the next award follow. A
// click on it changes nothing. It is a button without a parent; the manager owns it.
class cAwardInfoPanel : public cUIButton
{
public:
    static const char* const LAYOUT;

    explicit cAwardInfoPanel(cAwardManager* parent);
    ~cAwardInfoPanel() override;

    // The button's layout, the child "AwardItem" and "src_pos", "dst_pos", "move_time"
    // and "wait_time".
    void loadXML(ruk::iXml* xml_doc) override;

    // Starts the announcement of the award of that kind.
    void showAward(ruk::Int award);
    // Hidden and idle.
    void stop();
    // An award is on show.
    ruk::Bool isBusy() const { return m_award != -1; }
    ruk::Int getAward() const { return m_award; }
    cAwardItem* getItem() const { return m_item; }
    const ruk::Vector2& getSrcPos() const { return m_src_pos; }
    const ruk::Vector2& getDstPos() const { return m_dst_pos; }

    static void onClick(ruk::cView* view);
    static void onMoveDownFinished_s(void* data);
    static void onEffectFinished_s(void* data);

private:
    void addMove(const ruk::Vector2& from, const ruk::Vector2& to, ruk::Float time, void (*finished)(void*));

    cAwardManager* m_manager;
    ruk::Int m_award;
    cAwardItem* m_item;
    ruk::Vector2 m_src_pos;
    ruk::Vector2 m_dst_pos;
    ruk::Float m_move_time;
    ruk::Float m_wait_time;
    cActionsController* m_actions;
};
