#pragma once
#include "Controllers/ActionItem.h"
#include <deque>

// An action that runs a queue of child actions one after another, each starting when the
// one before it has finished, and finishes when the queue is empty. The children are not
// registered with the controller: the sequence ticks its current child itself. A
// cancelled child cancels the whole sequence. A sequence keeps no saved record.
class BaseActionsItem : public ActionItem
{
public:
    BaseActionsItem();
    ~BaseActionsItem() override;

    // Appends a child; a child's own finish and cancel reach the level through the
    // sequence's controller, which it shares.
    void addAction(ActionItemPtr action);

    void start() override;
    void Update() override;
    void cancel() override;
    void destroy() override;
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs) override;
    void load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units) override;

    void startNextAction();
    void onActionFinish(ActionItemPtr action);
    void removeActions();

    const ActionItemPtr& currentAction() const { return m_currentAction; }
    size_t queuedActions() const { return m_actions.size(); }

protected:
    std::deque<ActionItemPtr> m_actions;
    ActionItemPtr m_currentAction;
};
