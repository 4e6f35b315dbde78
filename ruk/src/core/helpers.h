#pragma once

namespace ruk
{
// The engine's extensions of OGRE that must be known to the root before any scene
// content is made: the render grid's object type. Installed once while the root exists.
void installHelpers();
void uninstallHelpers();
}
