#pragma once
// The modal view of the UI's input: while one is set, the input dispatcher gives every event
// only to the bindings of that view and of the views inside it; whatever lies behind it takes
// no key and no pointer. Null ends it.
namespace ruk
{
class cView;

void setModalView(cView* view);
cView* getModalView();
}
