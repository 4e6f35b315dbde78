/*
 * Declares the logic that runs registered sub-logics and, as an OIS mouse listener, keeps the
 * newest mouse position for getMousePosition.
 */
#pragma once
#include "core/iLogic.h"
#include <OIS/OISMouse.h>
#include <vector>

namespace ruk
{
class cLogic : public iLogic, public OIS::MouseListener
{
public:
    cLogic();
    ~cLogic() override;

    // Registers the logic as mouse listener of the input manager.
    void initialize();
    void shutdown();

    void process(Float dt) override;
    void setPaused(Bool paused) override;
    Bool isPaused() override;
    void addSubLogic(iSubLogic* subLogic) override;
    void removeSubLogic(iSubLogic* subLogic) override;
    Bool hasSubLogic(iSubLogic* subLogic) override;
    const Vector2& getMousePosition() override;

    bool mouseMoved(const OIS::MouseEvent& arg) override;
    bool mousePressed(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override;

private:
    bool storeMousePosition(const OIS::MouseEvent& arg);

    // Raw pointers that the logic does not own: nothing here deletes them, so each must outlive
    // its registration.
    std::vector<iSubLogic*> mSubLogics;
    // Stops process for the whole list; the sub-logics' own pause states stay untouched.
    Bool mPaused;
    Vector2 mMousePosition;
};
}
