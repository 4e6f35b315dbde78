#pragma once

class cUIButton;

// A tip button of the HUD is hovered: the unit action panel closes, the level
// takes the next release for no click on the field, and the GUI tip whose tag
// is the button's caption shows at the button.
void showGuiTipOf(cUIButton* btn);
