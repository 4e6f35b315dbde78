/*
 * Keeps matching lines in log order, adding a line once even if it holds both markers.
 */
#include "support/logProblems.h"

std::string logProblems(const cLogCapture& log)
{
    std::string found;
    for (const std::string& line : log.lines())
        if (line.find("Error: ") != std::string::npos || line.find("Warning: ") != std::string::npos)
            found += line + "\n";
    return found;
}
