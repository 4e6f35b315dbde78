#include "utils/cFrameTimes.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace ruk
{
cFrameTimes::cFrameTimes() : m_next(0), m_count(0) {}

void cFrameTimes::record(Float seconds)
{
    // Taken at the first frame, not with the owner: a level that never runs (its save
    // refused, say) holds no frame store.
    if (m_times.empty())
        m_times.resize(CAPACITY);
    m_times[m_next] = seconds;
    m_next = (m_next + 1) % CAPACITY;
    m_count = std::min(m_count + 1, CAPACITY);
}

void cFrameTimes::clear()
{
    m_next = 0;
    m_count = 0;
}

Float cFrameTimes::percentile(Float share) const
{
    if (m_count == 0)
        return 0;
    std::vector<Float> sorted(m_times.begin(), m_times.begin() + std::ptrdiff_t(m_count));
    // The smallest time that at least the share of the frames stays within.
    const size_t rank = size_t(std::ceil(std::clamp(share, 0.0f, 1.0f) * Float(m_count)));
    const size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(index), sorted.end());
    return sorted[index];
}

String cFrameTimes::summary() const
{
    const double total = std::accumulate(m_times.begin(), m_times.begin() + std::ptrdiff_t(m_count), 0.0);
    char text[160];
    std::snprintf(text, sizeof(text), "%zu frames, median %.1f ms, 90%% %.1f ms, 99%% %.1f ms, longest %.1f ms, %.1f fps",
                  m_count, percentile(0.5f) * 1000, percentile(0.9f) * 1000, percentile(0.99f) * 1000,
                  percentile(1) * 1000, total > 0 ? double(m_count) / total : 0.0);
    return text;
}
}
