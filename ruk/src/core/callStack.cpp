/*
 * Keeps one trace text for the whole program and turns the exception being handled into it. A
 * failure becomes a String at the first rethrowWithSignature, and each further one adds a line:
 * "A" passing f and then g arrives as "A\nf\ng".
 */
#include "core/callStack.h"
#include "core/describeException.h"
#include <OgreException.h>
#include <exception>

namespace ruk
{
const String RESOURCE_GROUP_GAME_DATA = "GameData";

String& getCallStack()
{
    static String trace;
    return trace;
}

eCaught traceCurrentException()
{
    String& trace = getCallStack();
    try
    {
        // Rethrows the exception in flight so that the handlers below can sort it by type; with
        // none in flight this ends the program. Ogre::Exception derives from std::exception, so
        // its handler must come first.
        throw;
    }
    catch (const Ogre::Exception& e)
    {
        trace = e.getFullDescription();
        return eCaught::OgreException;
    }
    catch (const String& text)
    {
        trace = text;
        return eCaught::Text;
    }
    catch (const char* text)
    {
        trace = text ? text : "";
        return eCaught::CharPointer;
    }
    catch (const std::exception& e)
    {
        // A standard-library failure starts a trace of its own rather than
        // inheriting whatever an earlier failure left behind.
        trace = e.what();
        return eCaught::Other;
    }
    catch (...)
    {
        return eCaught::Other;
    }
}

String describeCurrentException()
{
    traceCurrentException();
    const String& trace = getCallStack();
    // Without a line break, find gives npos and substr returns the whole trace.
    return trace.substr(0, trace.find('\n'));
}

void rethrowWithSignature(const char* signature)
{
    traceCurrentException();
    String& trace = getCallStack();
    trace += "\n";
    trace += signature;
    throw String(trace);
}
}
