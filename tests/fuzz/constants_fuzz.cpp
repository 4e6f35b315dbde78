// The constants: a damaged "common/constants.xml" read, and every value read as every type.
#include "core/cConstants.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"
#include "support/propertyReads.h"

RUK_FUZZ_TARGET(constants)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    environment.replace("common/constants.xml", data, size);
    try
    {
        cOpenStore<ruk::cConstants> constants;
        constants.load("common/constants.xml");
        readEveryProperty(constants);
    }
    catch (...)
    {
    }
    environment.reset();
}
