// View layouts: the input's root element loaded by every kind of view, each then run for a
// few frames of the UI logic (processing, fading, animation, the render pass) and removed.
// Views of text need fonts, which need a render system: they are left to the window tests.
#include "core/cXmlManager.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"
#include "ui/cComponentUI.h"
#include "ui/cLogicUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cAlphaBack.h"
#include "ui/views/widgets/cAnimButton.h"
#include "ui/views/core/cBack.h"
#include "ui/views/core/cBorder.h"
#include "ui/views/widgets/cButton.h"
#include "ui/views/widgets/cCheckButton.h"
#include "ui/views/widgets/cListBox.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cProgressFloat.h"
#include "ui/views/widgets/cProgressRadial.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "ui/views/widgets/cScrollBox.h"
#include "utils/cTime.h"
#include <functional>
#include <memory>
#include <vector>

namespace
{
using ruk::cView;

// The UI services that the views run on, shared by all inputs.
struct sUi
{
    sUi() { component.setNoPyro(true); }
    ruk::cComponentUI component;
    ruk::cTime time;
    ruk::cLogicUI logic;
};

// Made on the first call and never destroyed, so no destructor of it runs at exit.
sUi& ui()
{
    static sUi* made = new sUi();
    return *made;
}

// Gives every view type the same signature, so that one table can hold them all.
template <class tView>
cView* make()
{
    return new tView(nullptr);
}

// The effect view takes a second constructor argument, so it has a lambda in place of make.
const std::vector<std::function<cView*()>>& kinds()
{
    static const std::vector<std::function<cView*()>> all = {
        make<ruk::cView>,        make<ruk::cControl>,      make<ruk::cPicture>,       make<ruk::cBack>,
        make<ruk::cAlphaBack>,   make<ruk::cBorder>,       make<ruk::cButton>,        make<ruk::cAnimButton>,
        make<ruk::cCheckButton>, make<ruk::cScrollBox>,    make<ruk::cListBox>,       make<ruk::cProgressFloat>,
        make<ruk::cProgressRadial>,
        [] { return new ruk::cPyroEffect(nullptr, ""); }};
    return all;
}

// Runs four frames: one with no time passed, a usual one, a long one of half a second, and a usual
// one after the jump. The clock moves before the logic in each.
void frames(sUi& ui)
{
    for (ruk::Float dt : {0.0f, 0.016f, 0.5f, 0.016f})
    {
        ui.time.update(dt);
        ui.logic.process(dt);
    }
}
}

// Parses the input once and loads the same document into each kind of view. An exception ends the
// turn of that kind only; the next still gets its own.
RUK_FUZZ_TARGET(layout)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    sUi& state = ui();
    environment.replace("UI/Fuzz.xml", data, size);
    ruk::cXmlResourcePtr document;
    try
    {
        document = ruk::cXmlManager::getSingletonPtr()->getXml("UI/Fuzz.xml");
    }
    catch (...)
    {
        // An input that does not parse reaches no view, but the replaced file must still be taken
        // back.
        environment.reset();
        return;
    }
    for (const auto& kind : kinds())
    {
        // Owned here, so a view whose loading throws is deleted as well.
        std::unique_ptr<cView> view(kind());
        try
        {
            view->loadXML(document->getXml());
            view->show();
            view->enable();
            frames(state);
            view->hide();
            frames(state);
        }
        catch (...)
        {
        }
        // The view goes first, so that whatever its destructor discards is freed at once and not
        // during the next kind's turn.
        view.reset();
        ruk::cScavenger::freeAll();
    }
    // Let go before the environment is reset, as this reference would keep the document alive.
    document.reset();
    environment.reset();
}
