// The window tests run with a tutorial manager, as the game does.
#include "support/defaultTutorial.h"
