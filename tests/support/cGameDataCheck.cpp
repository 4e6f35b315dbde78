/*
 * Before the first test, looks for each resource archive the test delegate names in its data
 * folder, and ends the program at the first one missing.
 */
#include "support/cGameDataCheck.h"
#include "core/platform.h"
#include "support/cTestApplication.h"
#include <cstdlib>
#include <filesystem>
#include <iostream>

void cGameDataCheck::SetUp()
{
    cTestDelegate delegate(false);
    const std::string folder = ruk::getResourceRoot() + "/" + delegate.getDataDirName() + "/";
    const ruk::tStringVectorPtr archives = delegate.getResourceArchives();
    for (const std::string& archive : *archives)
    {
        if (std::filesystem::exists(folder + archive))
            continue;
        // No test could start the engine: one message says why, instead of a failure per test.
        std::cerr << "The data '" << folder + archive << "' is missing in the working folder "
                  << std::filesystem::current_path().string()
                  << ": run the program in its build folder " RUK_TEST_BUILD_DIR " (as CTest does)." << std::endl;
        // Exits with status 1, so the caller sees a failed run although no test has started.
        std::exit(1);
    }
}
