// Packs: the input as a Zip archive the way start-up adds one; every entry listed, opened
// and read; RAW pictures inside decoded from their archive stream.
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"
#include "support/sanitizerHooks.h"
#include <OgreArchive.h>
#include <OgreArchiveManager.h>
#include <OgreImage.h>
#include <OgreStringConverter.h>
#include <fstream>
#include <vector>

RUK_FUZZ_TARGET(pack)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    const std::string path = environment.writableDir() + "fuzz.pack";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    std::streamsize(size));
    Ogre::ArchiveManager& archives = Ogre::ArchiveManager::getSingleton();
    try
    {
        // OGRE loses the archive object of a file it can't open; that is not ours to find.
        pauseLeakChecks(true);
        Ogre::Archive* pack = nullptr;
        try
        {
            pack = archives.load(path, "Zip", true);
        }
        catch (...)
        {
            pauseLeakChecks(false);
            throw;
        }
        pauseLeakChecks(false);
        std::vector<char> buffer(1 << 16);
        const Ogre::FileInfoListPtr entries = pack->listFileInfo(true, false);
        for (const Ogre::FileInfo& entry : *entries)
        {
            try
            {
                Ogre::DataStreamPtr stream = pack->open(entry.filename);
                if (Ogre::StringUtil::endsWith(entry.filename, ".rawimage"))
                {
                    Ogre::Image image;
                    image.load(stream, "rawimage");
                    continue;
                }
                // Bounded: an entry may claim any size.
                for (int chunk = 0; chunk < 16 && !stream->eof(); ++chunk)
                    if (stream->read(buffer.data(), buffer.size()) == 0)
                        break;
            }
            catch (...)
            {
            }
        }
    }
    catch (...)
    {
    }
    archives.unload(path);
}
