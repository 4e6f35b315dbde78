/*
 * Resolves the name against the source root fixed at build time.
 */
#include "support/sourceFile.h"
#include "support/cTempDir.h"

std::string sourceFile(const std::string& name) { return readFile(std::string(RUK_TEST_SOURCE_DIR) + "/" + name); }
