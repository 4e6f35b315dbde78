/*
 * Makes the panel with no level yet; m_game starts null.
 */
#include "UI/cToolPanel.h"

cToolPanel::cToolPanel(ruk::cView* parent) : cView(parent), m_game(nullptr) {}
