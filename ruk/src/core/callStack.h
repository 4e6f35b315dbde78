#pragma once
#include "core/rukTypes.h"

namespace ruk
{
// The engine-wide error trace: the first failure's description followed by one
// signature line for every method the failure passed on its way out.
String& getCallStack();

// To be called only from inside a catch handler: extends the trace with the
// signature and throws a copy of it as a String.
[[noreturn]] void rethrowWithSignature(const char* signature);

// Builds the trace for whatever is being handled without the signature line.
// Used by the program entry.
enum class eCaught { OgreException, Text, CharPointer, Other };
eCaught traceCurrentException();
}

// Wraps a method body in the four handlers of the error-trace convention.
#define RUK_TRY try {
#define RUK_CATCH(signature) } catch (...) { ::ruk::rethrowWithSignature(signature); }
