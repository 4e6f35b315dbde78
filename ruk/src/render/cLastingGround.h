#pragma once
#include "render/cLastingPicture.h"
#include "render/cSpriteSnapshot.h"

namespace ruk
{
// The ground of a scene: the sprites queued before a mark, which lie under everything
// queued after it and seldom change (a level's water, background, plots and roads).
// Once they have stood still for a frame they are drawn into a lasting picture, which
// then stands for them, one quad a frame, for as long as they stay as they were.
class cLastingGround
{
public:
    enum eUse
    {
        // Drawn one by one, as every other sprite.
        DRAWN,
        // Drawn into the picture now, which then shows in their place.
        CAPTURE,
        // The picture holds them as they are.
        SHOWN
    };

    cLastingGround() : m_picture("ruk/lastingGround") {}

    // The sprites queued so far are the ground; the first mark of a pass holds.
    void mark(size_t queued)
    {
        if (m_end == NOT_MARKED)
            m_end = queued;
    }
    // A new pass queues the sprites again.
    void clearMark() { m_end = NOT_MARKED; }
    // The ground's sprite at the index left the list.
    void forget(size_t index)
    {
        if (m_end != NOT_MARKED && index < m_end)
            --m_end;
    }
    // How many sprites the ground holds (none without a mark).
    size_t end() const { return m_end == NOT_MARKED ? 0 : m_end; }

    // How this draw takes the ground; mayCapture: the draw covers the whole window.
    eUse use(const cSpriteBatcher::tSpriteList& sprites, Bool debugBatches, Float contentScale, Bool mayCapture);
    // The picture was drawn as use() asked.
    void captured() { m_valid = true; }
    // What it shows no longer holds (the window's size changed).
    void invalidate() { m_valid = false; }
    cLastingPicture& picture() { return m_picture; }
    void release()
    {
        m_picture.release();
        m_valid = false;
    }

private:
    static const size_t NOT_MARKED = size_t(-1);

    cLastingPicture m_picture;
    // The ground as the last draw queued it.
    cSpriteSnapshot m_seen;
    // The picture shows m_seen.
    Bool m_valid = false;
    size_t m_end = NOT_MARKED;
};
}
