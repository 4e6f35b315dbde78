#pragma once
#include <string>

// Takes a screenshot of the X window and compares it with the committed reference image
// NAME (tests/system/reference/NAME.png) as the whole-program tests do
// (tests/system/lib/match-reference.sh, which also refreshes the references). Answers an
// empty text when the screenshot matches, otherwise what differs.
std::string differenceFromReference(unsigned long windowId, const std::string& name);
