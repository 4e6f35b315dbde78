#pragma once

class cUIButton;

// A button of the HUD is hovered and its tip comes: the unit action panel closes and the
// level takes the next release for no click on the field.
void makeWayForHudTip();
// A tip button of the HUD is hovered: the GUI tip whose tag is the button's caption shows
// at the button, after makeWayForHudTip.
void showGuiTipOf(cUIButton* btn);
