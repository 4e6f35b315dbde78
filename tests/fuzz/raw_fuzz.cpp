// RAW images: decoded by the engine's codec, from a stream that knows its size and through
// OGRE's image loading by the codec's type.
#include "resources/cRAWImageCodec.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <cstring>

RUK_FUZZ_TARGET(raw)
{
    cFuzzEnvironment::get();
    auto stream = std::make_shared<Ogre::MemoryDataStream>("fuzz.rawimage", size);
    if (size)
        std::memcpy(stream->getPtr(), data, size);
    try
    {
        Ogre::Image image;
        image.load(stream, "rawimage");
        // Every byte the image claims must be there.
        const size_t bytes = image.getSize();
        volatile Ogre::uchar last = bytes ? image.getData()[bytes - 1] : 0;
        (void)last;
    }
    catch (...)
    {
    }
}
