/*
 * Works out the statistics from the stored values, each answering 0 for an empty series.
 */
#include "kit/BenchSeries.h"

#include <algorithm>

double CBenchSeries::Median() const {
    if (m_values.empty())
        return 0.0;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1)
        return sorted[middle];
    // Even count: the mean of the two middle values, as {1, 3, 5, 7} gives (3 + 5) / 2 = 4.
    return (sorted[middle - 1] + sorted[middle]) / 2.0;
}

double CBenchSeries::Min() const {
    return m_values.empty() ? 0.0 : *std::min_element(m_values.begin(), m_values.end());
}

double CBenchSeries::Max() const {
    return m_values.empty() ? 0.0 : *std::max_element(m_values.begin(), m_values.end());
}
