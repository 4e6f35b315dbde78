#pragma once
// One colour channel of an X image's pixels (its mask from the image), scaled to 0..255.
struct sXChannel
{
    explicit sXChannel(unsigned long mask) : mask(mask)
    {
        while (mask && !((mask >> shift) & 1))
            ++shift;
        top = mask ? mask >> shift : 1;
    }
    unsigned char operator()(unsigned long pixel) const
    {
        return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / top);
    }
    unsigned long mask;
    int shift = 0;
    unsigned long top = 1;
};
