/*
 * Stands in for the real input manager by recording listeners in three public lists, one each for
 * keys, mouse and touch. The register and unregister calls change the lists, and the queries
 * search them. No event is ever sent from here: a test walks a list and calls the listeners
 * itself.
 */
#pragma once
#include "input/iInputManager.h"
#include <algorithm>
#include <vector>

// An input manager without devices: it keeps the listener lists that objects join and
// leave, so tests can check them and call the listeners themselves.
class cFakeInputManager : public ruk::iInputManager
{
public:
    ruk::Bool isKeyDown(OIS::KeyCode) override { return false; }
    // Duplicates are kept: a listener registered twice is in the list twice, and one unregister
    // call removes both entries.
    void registerKeyListener(OIS::KeyListener* l) override { keys.push_back(l); }
    void unregisterKeyListener(OIS::KeyListener* l) override { erase(keys, l); }
    ruk::Bool isKeyListenerRegistered(OIS::KeyListener* l) override { return has(keys, l); }
    void registerMouseListener(OIS::MouseListener* l) override { mice.push_back(l); }
    void unregisterMouseListener(OIS::MouseListener* l) override { erase(mice, l); }
    ruk::Bool isMouseListenerRegistered(OIS::MouseListener* l) override { return has(mice, l); }
    void registerMultiTouchListener(OIS::MultiTouchListener* l) override { touches.push_back(l); }
    void unregisterMultiTouchListener(OIS::MultiTouchListener* l) override { erase(touches, l); }
    ruk::Bool isMultiTouchListenerRegistered(OIS::MultiTouchListener* l) override { return has(touches, l); }
    void registerZoomListener(ruk::ZoomListener*) override {}
    void unregisterZoomListener(ruk::ZoomListener*) override {}
    ruk::Bool isZoomListenerRegistered(ruk::ZoomListener*) override { return false; }
    void setCursorVisible(ruk::Bool) override {}
    ruk::Bool isCursorVisible() override { return true; }

    // The lists hold plain pointers and own nothing. A listener that joins or leaves while a test
    // loops over its list can invalidate the loop's iterators, so loop over a copy in that case.
    std::vector<OIS::KeyListener*> keys;
    std::vector<OIS::MouseListener*> mice;
    std::vector<OIS::MultiTouchListener*> touches;

private:
    template <class T>
    static void erase(std::vector<T*>& list, T* item)
    {
        // remove moves the entries to keep to the front and erase cuts off the rest; an item that
        // is not in the list changes nothing.
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    template <class T>
    static bool has(const std::vector<T*>& list, T* item)
    {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};
