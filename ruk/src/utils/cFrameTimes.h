#pragma once
#include "core/rukTypes.h"
#include <vector>

namespace ruk
{
// The lengths of a run of frames, for a summary of how smooth it ran: the frame time
// that half, nine in ten and 99 in 100 frames stay within, the longest, and the mean
// frame rate. Holds the last CAPACITY frames in memory taken at the first frame, so that
// recording a later frame never allocates.
class cFrameTimes
{
public:
    static constexpr size_t CAPACITY = 60 * 60 * 30;

    cFrameTimes();

    void record(Float seconds);
    void clear();
    size_t count() const { return m_count; }
    // The frame time in seconds that the given share (0 to 1) of the frames stays within.
    Float percentile(Float share) const;
    // "<frames> frames, median <a> ms, 90% <b> ms, 99% <c> ms, longest <d> ms, <fps> fps".
    String summary() const;

private:
    std::vector<Float> m_times;
    size_t m_next;
    size_t m_count;
};
}
