#include "cAppDelegate.h"
#include "core/cApplication.h"
#include "core/entry.h"

namespace
{
// The one application object, made during static initialisation with the game's delegate.
// Neither touches the game's other static data (whose tables are constant or local to
// each source file), so the order of initialisation between source files is harmless.
ruk::cApplication g_application(new cAppDelegate());
}

int main(int argc, char** argv) { return ruk::runApplication(ruk::joinArguments(argc, argv)); }
