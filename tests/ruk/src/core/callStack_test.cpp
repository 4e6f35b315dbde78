/*
 * Shows how a failure collects a trace while it passes through nested functions. Three functions
 * call each other inside the try and catch macros, and each catch adds its signature to a shared
 * text and throws that on as a string. The innermost one throws a different type for each kind,
 * and the tests compare the text that arrives outside.
 */
#include "core/callStack.h"
#include <OgreException.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
void innermost(int kind)
{
    RUK_TRY
    switch (kind)
    {
    case 0:
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "bad value", "innermost");
    case 1:
        throw ruk::String("a text failure");
    case 2:
        throw "a pointer failure";
    case 3:
        throw std::runtime_error("a library failure");
    default:
        throw 42;
    }
    RUK_CATCH("void innermost(int kind)")
}

void middle(int kind)
{
    RUK_TRY innermost(kind); RUK_CATCH("void middle(int kind)")
}

void outer(int kind)
{
    RUK_TRY middle(kind); RUK_CATCH("void outer(int kind)")
}

std::string failureOf(int kind)
{
    try
    {
        outer(kind);
    }
    catch (const ruk::String& trace)
    {
        // What is thrown on and the shared trace must agree, since other code reads the trace
        // instead of the exception.
        EXPECT_EQ(trace, ruk::getCallStack());
        return trace;
    }
    ADD_FAILURE() << "nothing was thrown";
    return "";
}

// The order is from the inside out, because the innermost catch runs first.
const char* const SIGNATURES = "\nvoid innermost(int kind)\nvoid middle(int kind)\nvoid outer(int kind)";

TEST(CallStack, AnOgreFailureStartsWithItsFullDescription)
{
    const std::string trace = failureOf(0);
    EXPECT_EQ(trace.find("InvalidParametersException: bad value"), 0u) << trace;
    EXPECT_NE(trace.find(SIGNATURES), std::string::npos) << trace;
    // The description varies in its middle, so the start and the end are checked separately.
    EXPECT_EQ(trace.substr(trace.size() - std::string(SIGNATURES).size()), SIGNATURES);
}

TEST(CallStack, TextFailuresStartTheTraceWithTheirText)
{
    EXPECT_EQ(failureOf(1), std::string("a text failure") + SIGNATURES);
    EXPECT_EQ(failureOf(2), std::string("a pointer failure") + SIGNATURES);
    EXPECT_EQ(failureOf(3), std::string("a library failure") + SIGNATURES);
}

TEST(CallStack, AnUnknownFailureExtendsThePreviousTrace)
{
    // An int carries no text to start a new trace with, so the signatures are appended to whatever
    // the shared text held before.
    ruk::getCallStack() = "earlier";
    EXPECT_EQ(failureOf(4), std::string("earlier") + SIGNATURES);
}
}
