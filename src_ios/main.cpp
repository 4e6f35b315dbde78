#include "cAppDelegate.h"
#include "core/cApplication.h"
#include "core/entry.h"

namespace
{
// The one application object, made during static initialisation with the game's delegate.
ruk::cApplication g_application(new cAppDelegate());
}

int main(int argc, char** argv) { return ruk::runApplication(ruk::joinArguments(argc, argv)); }
