// CBenchSeries: the results of repeated runs of one measurement, one value per run, and the
// statistics a benchmark reports: the median (what the targets are judged on), the least and the
// most.
#pragma once

#include <cstddef>
#include <vector>

class CBenchSeries {
public:
    void Add(double value) { m_values.push_back(value); }
    std::size_t Count() const { return m_values.size(); }
    double Median() const;
    double Min() const;
    double Max() const;

private:
    std::vector<double> m_values;
};
