#pragma once

// Queues for deletion the views that live for the rest of the engine's run once a level or
// an award made them: the award screen, the award manager with its pop-up, the in-game
// menu, the tutorial and the HUD effects factory. They hold the engine's textures, so they
// go before it stops; the next engine of the process makes its own.
void discardRunViews();
