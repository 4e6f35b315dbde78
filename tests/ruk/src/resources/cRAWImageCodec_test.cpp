/*
 * These tests feed hand-made byte streams to the RAW image codec and check the image, the stream
 * position, the exception text and the log line that come out. mediaFiles::rawImage puts an 8-byte
 * header with format code, width and height before the given pixel bytes, and streamOf or one of
 * the special stream classes wraps the result for decode. The refusal tests decode into a fresh
 * image, so a width other than zero shows that the image was sized before the failure. Two tests
 * change state shared by the process, the largest texture side and Ogre's codec registry, and put
 * it back before they end.
 */
#include "resources/cRAWImageCodec.h"
#include "resources/textureLimit.h"
#include "support/cLogCapture.h"
#include "support/mediaFiles.h"
#include <OgreDataStream.h>
#include <OgreImage.h>
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace
{
using Bytes = mediaFiles::tBytes;

// The bytes are copied into a buffer the stream owns, so the stream may outlive the vector it was
// made from. An empty vector may hand out a null pointer, which memcpy must not get even for zero
// bytes, hence the check.
Ogre::DataStreamPtr streamOf(const Bytes& bytes)
{
    auto stream = std::make_shared<Ogre::MemoryDataStream>(bytes.size());
    if (!bytes.empty())
        std::memcpy(stream->getPtr(), bytes.data(), bytes.size());
    return stream;
}

// A stream that does not know its length, as some archive streams do not.
class cUnsizedStream : public Ogre::DataStream
{
public:
    // A size of zero is how an Ogre stream reports that its length is unknown, so a decoder can't
    // compare it with the header's claim beforehand.
    explicit cUnsizedStream(const Bytes& bytes) : m_bytes(bytes) { mSize = 0; }
    size_t read(void* buf, size_t count) override
    {
        // A request past the end gives a short count instead of an error: with 23 bytes held and 8
        // already read, asking for 16 returns 15.
        count = std::min(count, m_bytes.size() - m_pos);
        std::memcpy(buf, m_bytes.data() + m_pos, count);
        m_pos += count;
        return count;
    }
    void skip(long count) override { m_pos += count; }
    void seek(size_t pos) override { m_pos = pos; }
    size_t tell() const override { return m_pos; }
    bool eof() const override { return m_pos >= m_bytes.size(); }
    void close() override {}

private:
    Bytes m_bytes;
    size_t m_pos = 0;
};

// Returns the description of the Ogre exception, or an empty string when decoding succeeds.
// Exceptions of other types pass through and fail the test.
std::string decodeError(const Ogre::DataStreamPtr& stream)
{
    ruk::cRAWImageCodec codec;
    Ogre::Image image;
    try
    {
        codec.decode(stream, &image);
    }
    catch (const Ogre::Exception& e)
    {
        return e.getDescription();
    }
    return "";
}

class RAWImageCodec : public ::testing::Test
{
protected:
    // Declared before the codec, so the capture is already there when a test registers the codec
    // and reads the registration message.
    cLogCapture m_log;
    ruk::cRAWImageCodec m_codec;
};

struct sFormatCase
{
    unsigned char code;
    Ogre::PixelFormat format;
};

class RAWImageCodecFormat : public ::testing::TestWithParam<sFormatCase>
{
};

TEST_P(RAWImageCodecFormat, CodeNamesItsPixelLayout)
{
    ruk::cRAWImageCodec codec;
    // Bytes per pixel follow from the expected format: a 3 x 2 image needs 24 bytes in a 32-bit
    // layout and 12 in a 16-bit one. The unequal sides would reveal swapped width and height.
    const size_t bytes = Ogre::PixelUtil::getNumElemBytes(GetParam().format);
    Ogre::Image image;
    codec.decode(streamOf(mediaFiles::rawImage(GetParam().code, 3, 2, Bytes(3 * 2 * bytes, 0x5A))), &image);
    EXPECT_EQ(image.getFormat(), GetParam().format);
    EXPECT_EQ(image.getWidth(), 3u);
    EXPECT_EQ(image.getHeight(), 2u);
    EXPECT_EQ(image.getDepth(), 1u);
    // Ogre counts only the levels beyond the base image, so zero means the picture alone.
    EXPECT_EQ(image.getNumMipmaps(), 0u);
    EXPECT_EQ(image.getSize(), 3 * 2 * bytes);
}

// Several codes share a layout: 2 and 6, 3 and 7, 5 and 8. Codes 9 and 255 give the same layout as
// 0. Code 4 is left out because it names no layout; other tests cover it.
INSTANTIATE_TEST_SUITE_P(Codes, RAWImageCodecFormat,
                         ::testing::Values(sFormatCase{0, Ogre::PF_A8B8G8R8}, sFormatCase{1, Ogre::PF_R5G6B5},
                                           sFormatCase{2, Ogre::PF_A4R4G4B4}, sFormatCase{3, Ogre::PF_A1R5G5B5},
                                           sFormatCase{5, Ogre::PF_R8G8B8A8}, sFormatCase{6, Ogre::PF_A4R4G4B4},
                                           sFormatCase{7, Ogre::PF_A1R5G5B5}, sFormatCase{8, Ogre::PF_R8G8B8A8},
                                           sFormatCase{9, Ogre::PF_A8B8G8R8}, sFormatCase{255, Ogre::PF_A8B8G8R8}));

TEST_F(RAWImageCodec, PixelsKeepTheirLayoutRowByRowFromTheTop)
{
    // A8B8G8R8 stores R, G, B, A in memory; R8G8B8A8 stores A, B, G, R.
    Ogre::Image abgr;
    // Four different pixels make any mix-up of rows or columns visible: red and half-transparent
    // green above, blue and fully transparent black below.
    m_codec.decode(streamOf(mediaFiles::rawImage(0, 2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 0, 0, 0, 0})), &abgr);
    EXPECT_EQ(abgr.getColourAt(0, 0, 0), Ogre::ColourValue(1, 0, 0, 1));
    EXPECT_EQ(abgr.getColourAt(1, 0, 0), Ogre::ColourValue(0, 1, 0, 128 / 255.0f));
    EXPECT_EQ(abgr.getColourAt(0, 1, 0), Ogre::ColourValue(0, 0, 1, 1));
    EXPECT_EQ(abgr.getColourAt(1, 1, 0).a, 0.0f);

    Ogre::Image rgba;
    m_codec.decode(streamOf(mediaFiles::rawImage(5, 1, 1, {255, 0, 0, 255})), &rgba);
    EXPECT_EQ(rgba.getColourAt(0, 0, 0), Ogre::ColourValue(1, 0, 0, 1));

    // R5G6B5: one little-endian word, red in the top five bits.
    Ogre::Image rgb565;
    // The bytes 00 F8 form the word 0xF800, red at its full 31; 1F 00 form 0x001F, blue at its
    // full 31. The layout has no alpha, so it reads as 1.
    m_codec.decode(streamOf(mediaFiles::rawImage(1, 2, 1, {0x00, 0xF8, 0x1F, 0x00})), &rgb565);
    EXPECT_EQ(rgb565.getColourAt(0, 0, 0), Ogre::ColourValue(1, 0, 0, 1));
    EXPECT_EQ(rgb565.getColourAt(1, 0, 0), Ogre::ColourValue(0, 0, 1, 1));

    // A4R4G4B4: alpha in the top nibble.
    Ogre::Image argb4;
    // The word is 0xFF00: alpha 15, red 15, green and blue 0.
    m_codec.decode(streamOf(mediaFiles::rawImage(2, 1, 1, {0x00, 0xFF})), &argb4);
    EXPECT_EQ(argb4.getColourAt(0, 0, 0), Ogre::ColourValue(1, 0, 0, 1));

    // A1R5G5B5: the top bit is alpha.
    Ogre::Image argb1;
    // The word is 0x001F: the alpha bit is clear and blue is 31, so the colour survives although
    // the pixel is transparent.
    m_codec.decode(streamOf(mediaFiles::rawImage(3, 1, 1, {0x1F, 0x00})), &argb1);
    EXPECT_EQ(argb1.getColourAt(0, 0, 0), Ogre::ColourValue(0, 0, 1, 0));
}

TEST_F(RAWImageCodec, ExtraBytesAfterThePixelsAreNotRead)
{
    // One R5G6B5 pixel takes two bytes, so three of the five stay unread and the stream stops at 8
    // + 2 = 10.
    Ogre::DataStreamPtr stream = streamOf(mediaFiles::rawImage(1, 1, 1, {1, 2, 3, 4, 5}));
    Ogre::Image image;
    m_codec.decode(stream, &image);
    EXPECT_EQ(image.getSize(), 2u);
    EXPECT_EQ(stream->tell(), 10u);
}

TEST_F(RAWImageCodec, EmptyImagesReadNothingAfterTheHeader)
{
    // Either side being zero makes the image empty. The first file has two stray bytes that must
    // stay unread, and the last has code 4, which is accepted here because there are no pixels to
    // lay out.
    for (const Bytes& file : {mediaFiles::rawImage(0, 0, 5, {9, 9}), mediaFiles::rawImage(0, 5, 0, {}), mediaFiles::rawImage(4, 0, 7, {})})
    {
        Ogre::DataStreamPtr stream = streamOf(file);
        Ogre::Image image;
        m_codec.decode(stream, &image);
        EXPECT_EQ(image.getSize(), 0u);
        EXPECT_EQ(stream->tell(), 8u);
    }
    Ogre::Image unknown;
    // The side that isn't zero is kept, and the code without a layout becomes PF_UNKNOWN instead
    // of an error.
    m_codec.decode(streamOf(mediaFiles::rawImage(4, 7, 0, {})), &unknown);
    EXPECT_EQ(unknown.getFormat(), Ogre::PF_UNKNOWN);
    EXPECT_EQ(unknown.getWidth(), 7u);
    EXPECT_EQ(unknown.getHeight(), 0u);
}

TEST_F(RAWImageCodec, ShortFilesFailWithTheirMessages)
{
    // Seven bytes are one short of the header.
    EXPECT_EQ(decodeError(streamOf({'R', 'A', 'W', 0, 1, 0, 1})), "Can't read raw image header");
    EXPECT_EQ(decodeError(streamOf({})), "Can't read raw image header");
    // A 2 x 2 image with four bytes per pixel needs 16 bytes, so 15 are one too few.
    EXPECT_EQ(decodeError(streamOf(mediaFiles::rawImage(0, 2, 2, Bytes(15, 1)))), "Corrupted RAW image file");
    // With the length unknown, the shortage can only show in what the reads return. The complete
    // file in the next check proves that an unknown length is no error in itself.
    EXPECT_EQ(decodeError(std::make_shared<cUnsizedStream>(mediaFiles::rawImage(0, 2, 2, Bytes(15, 1)))),
              "Corrupted RAW image file");
    EXPECT_EQ(decodeError(std::make_shared<cUnsizedStream>(mediaFiles::rawImage(0, 2, 2, Bytes(16, 1)))), "");
}

// A stream that claims far more bytes than it holds, as a damaged archive entry does.
class cBoastingStream : public cUnsizedStream
{
public:
    // Set after the base constructor has stored zero. The value lies so near the top of size_t
    // that adding the 8 header bytes would wrap round to 0.
    explicit cBoastingStream(const Bytes& bytes) : cUnsizedStream(bytes) { mSize = ~size_t(0) - 7; }
};

// What a refused decoding left in the image and logged: the image keeps its empty size.
struct sRefusal
{
    std::string error;
    size_t width;
    size_t errorLines;
};

// Decodes with its own log capture, so the counted lines belong to this one call. An empty error
// in the result means the stream was accepted.
sRefusal refusal(const Ogre::DataStreamPtr& stream)
{
    cLogCapture log;
    ruk::cRAWImageCodec codec;
    Ogre::Image image;
    sRefusal result{"", 0, 0};
    try
    {
        codec.decode(stream, &image);
    }
    catch (const Ogre::Exception& e)
    {
        result.error = e.getDescription();
    }
    result.width = image.getWidth();
    // The line must carry the stream's name, so an entry about another file doesn't count.
    result.errorLines = log.count("Error: the RAW image '" + stream->getName() + "' is refused");
    return result;
}

TEST_F(RAWImageCodec, AHeaderClaimingMorePixelsThanTheFileHoldsMakesNoImageOfThatSize)
{
    // The header claims 4000 x 4000 x 4 = 64,000,000 bytes, while only 64 follow.
    const Bytes file = mediaFiles::rawImage(0, 4000, 4000, Bytes(64, 7));
    // The same file comes with its true length, with an unknown one and with an enormous one, and
    // all three must end alike.
    for (const Ogre::DataStreamPtr& stream : {streamOf(file), Ogre::DataStreamPtr(std::make_shared<cUnsizedStream>(file)),
                                              Ogre::DataStreamPtr(std::make_shared<cBoastingStream>(file))})
    {
        const sRefusal result = refusal(stream);
        EXPECT_EQ(result.error, "Corrupted RAW image file");
        EXPECT_EQ(result.width, 0u) << "an image of the claimed size was made";
        EXPECT_EQ(result.errorLines, 1u);
    }
}

TEST_F(RAWImageCodec, AnImageLargerThanATextureOrWithoutPixelLayoutIsRefused)
{
    // The limit is global, so it is kept here and restored after the loop. A failed EXPECT doesn't
    // leave the test, so the restoring still runs.
    const ruk::UInt largest = ruk::getLargestTextureSide();
    ruk::setLargestTextureSide(64);
    struct sCase
    {
        Bytes file;
        // The end of the expected message, after the common part with the file name. The 65 x 1
        // case has all its 130 bytes and the 64 x 64 case is just within the limit, so each can be
        // refused only for the reason given.
        const char* why;
    } cases[] = {{mediaFiles::rawImage(0, 0xFFFF, 0xFFFF, Bytes(64, 7)),
                  "65535 x 65535 pixels exceed the largest texture, 64 pixels a side"},
                 {mediaFiles::rawImage(1, 65, 1, Bytes(130, 7)), "65 x 1 pixels exceed the largest texture, 64 pixels a side"},
                 {mediaFiles::rawImage(4, 64, 64, {}), "its format code 4 names no pixel layout"}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        auto stream = std::make_shared<Ogre::MemoryDataStream>("pictures/damaged.rawimage", c.file.size());
        std::memcpy(stream->getPtr(), c.file.data(), c.file.size());
        const sRefusal result = refusal(stream);
        EXPECT_EQ(result.error, std::string("RAW image pictures/damaged.rawimage is refused: ") + c.why);
        EXPECT_EQ(result.width, 0u);
        EXPECT_EQ(result.errorLines, 1u);
    }
    ruk::setLargestTextureSide(largest);
    EXPECT_EQ(refusal(streamOf(mediaFiles::rawImage(1, 64, 1, Bytes(128, 7)))).error, "");
}

TEST_F(RAWImageCodec, RecognisesOnlyTheCapitalMagic)
{
    // Fewer than three bytes can't match. Longer input is judged by its first three alone, and an
    // empty result means not recognised.
    EXPECT_EQ(m_codec.magicNumberToFileExt("RA", 2), "");
    EXPECT_EQ(m_codec.magicNumberToFileExt("RAW", 3), "rawimage");
    EXPECT_EQ(m_codec.magicNumberToFileExt("RAWxxxxx", 8), "rawimage");
    EXPECT_EQ(m_codec.magicNumberToFileExt("raw", 3), "");
    EXPECT_EQ(m_codec.getType(), "rawimage");
}

TEST_F(RAWImageCodec, EncodingIsNotSupported)
{
    try
    {
        // If nothing is thrown, FAIL ends the test at once.
        m_codec.encode(Ogre::Any());
        FAIL();
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_NE(dynamic_cast<const Ogre::UnimplementedException*>(&e), nullptr);
        EXPECT_EQ(e.getDescription(), "RAWImage encoding not supported");
        EXPECT_EQ(e.getSource(), "cRAWImageCodec::encode");
    }
    try
    {
        m_codec.encodeToFile(Ogre::Any(), "x.rawimage");
        FAIL();
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(e.getSource(), "cRAWImageCodec::encodeToFile");
    }
}

TEST_F(RAWImageCodec, OnceRegisteredOgreDecodesByExtensionAndByMagic)
{
    ruk::cRAWImageCodec::startup();
    EXPECT_TRUE(m_log.contains("RAWImage codec registering"));
    Ogre::Image byType;
    byType.load(streamOf(mediaFiles::rawImage(1, 4, 2, Bytes(16, 0))), "rawimage");
    EXPECT_EQ(byType.getWidth(), 4u);
    Ogre::Image byMagic;
    // An empty type makes Ogre look at the first bytes and ask the registered codecs, which
    // reaches magicNumberToFileExt.
    byMagic.load(streamOf(mediaFiles::rawImage(1, 4, 3, Bytes(24, 0))), "");
    EXPECT_EQ(byMagic.getHeight(), 3u);
    // Comes after both loads, which need the registered codec, and keeps the registration from
    // leaking into later tests.
    ruk::cRAWImageCodec::shutdown();
    EXPECT_FALSE(Ogre::Codec::isCodecRegistered("rawimage"));
}
}
