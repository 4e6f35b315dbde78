#pragma once
#include <string>

// A file of the source tree by its path below the tree's root; empty when it can't be read.
std::string sourceFile(const std::string& name);
