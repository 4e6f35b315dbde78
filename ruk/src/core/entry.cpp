/*
 * Carries the program from its command line through the application's run to an exit code. The
 * arguments are joined into one text, which parseCommandLine splits into key and value pairs for
 * the application's start. The run happens inside runReported, where an exception becomes a trace
 * that is logged, shown and answered with 1.
 */
#include "core/entry.h"
#include "core/cApplication.h"
#include "core/callStack.h"
#include "core/freeHeap.h"
#include "core/log.h"

namespace ruk
{
namespace
{
bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

const char* const RESTART = "\"Restart game please\"";
const char* const CALL_STACK = "Call stack: \n";

// Logs and reports whatever is being handled, as the program entry does.
void reportCurrentFailure()
{
    // A reference to the shared trace, so it sees the text that traceCurrentException fills in
    // below and passes the restart line on to showFatalError.
    String& trace = getCallStack();
    String logged;
    switch (traceCurrentException())
    {
    case eCaught::OgreException:
    case eCaught::CharPointer:
        trace += "\n";
        trace += RESTART;
        logged = CALL_STACK + trace;
        break;
    case eCaught::Text:
        trace += "\n";
        trace += RESTART;
        logged = CALL_STACK + trace + "\n" + RESTART;
        break;
    case eCaught::Other:
        logged = CALL_STACK + trace + "\n" + RESTART;
        break;
    }
    // Logged before it is shown, so the log has the entry even if the error report fails.
    logMessage(logged);
    showFatalError(trace);
}
}

// Reads one character at a time through six states: 0 between items, 1 in a key, 2 in a plain
// value, 3 in a quoted value, 4 skipping a stray word, 5 skipping a stray quoted text. For
// example, -a -b "x y" gives a with an empty value and b with x y.
Ogre::NameValuePairList parseCommandLine(const String& text)
{
    Ogre::NameValuePairList result;
    String key, value;
    int state = 0;
    auto store = [&]() {
        result[key] = value;
        key.clear();
        value.clear();
    };
    for (char c : text)
    {
        const bool blank = isWhiteSpace(c);
        switch (state)
        {
        case 0:
            state = c == '-' ? 1 : c == '"' ? 5 : blank ? 0 : 4;
            break;
        case 1:
            if (blank)
                state = 2;
            else if (c == '"')
            {
                // A quote inside a key drops that key.
                key.clear();
                state = 0;
            }
            else
                key += c;
            break;
        case 2:
            if (blank)
            {
                // A second blank straight after the key also ends the value, so the value must
                // follow after exactly one blank.
                store();
                state = 0;
            }
            else if (c == '-' && value.empty())
            {
                // A dash where a value would start opens the next key, leaving this one empty. A
                // value such as -5 therefore has to be quoted.
                store();
                state = 1;
            }
            else if (c == '"' && value.empty())
                state = 3;
            else if (c == '"')
            {
                key.clear();
                value.clear();
                state = 0;
            }
            else
                value += c;
            break;
        case 3:
            if (c == '"')
            {
                store();
                state = 0;
            }
            else
                value += c;
            break;
        case 4:
            state = blank ? 0 : 4;
            break;
        case 5:
            state = c == '"' ? 0 : 5;
            break;
        }
    }
    // Stores the pair that the end of the text cut off, as in -a 1 with no blank behind it. With
    // nothing pending, this puts an empty key into the list.
    result[key] = value;
    return result;
}

String joinArguments(int argc, const char* const* argv)
{
    String text;
    for (int i = 1; i < argc; ++i)
    {
        String argument = argv[i];
        // An empty argument needs quotes too, or it would vanish into the blanks around it.
        bool quote = argument.empty();
        for (char c : argument)
            quote = quote || isWhiteSpace(c);
        if (i > 1)
            text += " ";
        text += quote ? "\"" + argument + "\"" : argument;
    }
    return text;
}

void showFatalError(const String& text) { cApplication::getSingletonPtr()->showError(text); }

int runApplication(const String& commandLine)
{
    return runReported([&] {
        keepLargeBlocksMapped();
        Ogre::NameValuePairList params = parseCommandLine(commandLine);
        cApplication::getSingletonPtr()->start(&params, true);
        cApplication::getSingletonPtr()->stop();
    });
}

int runReported(const std::function<void()>& work)
{
    try
    {
        work();
        return 0;
    }
    catch (...)
    {
        // The engine is not shut down after a failure: nothing more is written.
        reportCurrentFailure();
        return 1;
    }
}
}
