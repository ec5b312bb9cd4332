#pragma once
// The times of the runs of one benchmark or of one limit, kept so that a figure and the limit it
// is divided by are both typical runs (median by median), not a mean against the best run of the
// process: on a shared machine the best run of a limit is a lucky one, and a ratio to it reads
// high.
#include <algorithm>
#include <vector>

namespace benchsupport {

class Samples {
public:
    void add(double value) { values_.push_back(value); }
    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }
    void clear() { values_.clear(); }

    double median() const
    {
        if (values_.empty())
            return 0;
        std::vector<double> v = values_;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::vector<double> values_;
};

} // namespace benchsupport
