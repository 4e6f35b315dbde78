/*
 * Gives the UI tests a view that records its work in a journal the test supplies, with hooks to
 * act from inside a pass or a destructor, and lookups in the two per-frame sets.
 */
#pragma once
#include "ui/utils/cUI.h"
#include "ui/views/core/cView.h"
#include <functional>
#include <string>
#include <vector>

// A view that writes its per-frame work and its deletion into a shared journal.
class cJournalView : public ruk::cView
{
public:
    cJournalView(ruk::cView* parent, std::string name, std::vector<std::string>& journal)
        : ruk::cView(parent), m_name(std::move(name)), m_journal(journal)
    {
    }
    ~cJournalView() override
    {
        // The journal is held by reference and written here too, so it must outlive the view.
        m_journal.push_back("delete " + m_name);
        if (onDelete)
            onDelete();
    }

    void process() override
    {
        m_journal.push_back("process " + m_name);
        if (onProcess)
            onProcess();
    }
    void absoluteProcess() override { m_journal.push_back("absolute " + m_name); }

    std::function<void()> onProcess;
    std::function<void()> onDelete;

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

inline bool inProcess(ruk::cView* view) { return ruk::cUI::getProcess().count(view->getSerial()) != 0; }
inline bool inAbsolute(ruk::cView* view) { return ruk::cUI::getAbsolute().count(view->getSerial()) != 0; }
