// Interleaved benchmark passes: each pass runs every contender once, starting
// with a different one each time, so a slow spell of the machine falls on all
// of them alike. Work made of many like steps (the entries of an archive) can
// be interleaved step by step instead. Prints min / median / max of each rate
// and of its ratio to the first contender (the baseline) within the same pass.
// Each benchmark judges its goal on a median and exits non-zero when it is
// missed (BenchGoal, BenchExit).
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct BenchContender {
    std::string name;
    std::function<bool()> run;  // one whole pass; false stops the benchmark
    std::vector<double> seconds;
    std::function<bool(std::size_t)> step;  // one step of a pass, for RunBenchSteps
    // The benchmark's own bookkeeping within the pass just run, in seconds,
    // taken off its time (RunBenchPasses).
    std::function<double()> untimed;
};

inline double BenchSeconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// False when a contender failed.
inline bool RunBenchPasses(std::vector<BenchContender>& contenders, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t k = 0; k < contenders.size(); ++k) {
            BenchContender& c = contenders[(pass + k) % contenders.size()];
            const auto start = std::chrono::steady_clock::now();
            if (!c.run()) {
                std::fprintf(stderr, "%s failed in pass %d\n", c.name.c_str(), pass + 1);
                return false;
            }
            const double spent = BenchSeconds(start);
            c.seconds.push_back(c.untimed ? spent - c.untimed() : spent);
        }
    }
    return true;
}

// Each pass runs step 0, 1, ... of every contender in turn, the first
// contender changing from step to step; a contender's pass time is the sum of
// its steps. False when a contender failed.
inline bool RunBenchSteps(std::vector<BenchContender>& contenders, int passes, std::size_t steps) {
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<double> sums(contenders.size(), 0.0);
        for (std::size_t i = 0; i < steps; ++i) {
            for (std::size_t k = 0; k < contenders.size(); ++k) {
                const std::size_t at = (i + pass + k) % contenders.size();
                const auto start = std::chrono::steady_clock::now();
                if (!contenders[at].step(i)) {
                    std::fprintf(stderr, "%s failed at step %zu of pass %d\n", contenders[at].name.c_str(), i,
                                 pass + 1);
                    return false;
                }
                sums[at] += BenchSeconds(start);
            }
        }
        for (std::size_t k = 0; k < contenders.size(); ++k) contenders[k].seconds.push_back(sums[k]);
    }
    return true;
}

struct BenchSpread {
    double min, median, max;
};

inline BenchSpread Spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return {0, 0, 0};
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
}

// amount: the work of one pass in unit (e.g. MB), the same for every contender.
inline void PrintBenchPasses(const std::vector<BenchContender>& contenders, double amount, const char* unit) {
    if (contenders.empty()) return;
    std::size_t width = 0;
    for (const BenchContender& c : contenders) width = std::max(width, c.name.size());
    std::printf("%zu interleaved passes; %s/s min / median / max, ratio to %s in the same pass\n",
                contenders[0].seconds.size(), unit, contenders[0].name.c_str());
    const std::vector<double>& base = contenders[0].seconds;
    for (const BenchContender& c : contenders) {
        std::vector<double> rates, ratios;
        for (std::size_t i = 0; i < c.seconds.size() && i < base.size(); ++i) {
            rates.push_back(amount / c.seconds[i]);
            ratios.push_back(base[i] / c.seconds[i]);
        }
        const BenchSpread r = Spread(rates), q = Spread(ratios);
        std::printf("  %-*s %9.1f / %9.1f / %9.1f", static_cast<int>(width), c.name.c_str(), r.min, r.median, r.max);
        if (&c != &contenders[0]) std::printf("   ratio %.2f / %.2f / %.2f", q.min, q.median, q.max);
        std::printf("\n");
    }
    for (const BenchContender& c : contenders) {
        if (&c == &contenders[0]) continue;
        std::printf("  %-*s ratio by pass:", static_cast<int>(width), c.name.c_str());
        for (std::size_t i = 0; i < c.seconds.size() && i < base.size(); ++i)
            std::printf(" %.2f", base[i] / c.seconds[i]);
        std::printf("\n");
    }
}

// Median over the passes of the baseline's time (contender 0) over contender k's: the rate ratio printed above.
inline double MedianRateRatio(const std::vector<BenchContender>& contenders, std::size_t k) {
    std::vector<double> ratios;
    const std::vector<double>& base = contenders[0].seconds;
    for (std::size_t i = 0; i < contenders[k].seconds.size() && i < base.size(); ++i)
        ratios.push_back(base[i] / contenders[k].seconds[i]);
    return Spread(ratios).median;
}

// Median over the passes of contender k's time over the baseline's.
inline double MedianTimeRatio(const std::vector<BenchContender>& contenders, std::size_t k) {
    std::vector<double> ratios;
    const std::vector<double>& base = contenders[0].seconds;
    for (std::size_t i = 0; i < contenders[k].seconds.size() && i < base.size(); ++i)
        ratios.push_back(contenders[k].seconds[i] / base[i]);
    return Spread(ratios).median;
}

// The verdicts of one benchmark program: every goal prints its figure beside
// the goal, and the program's exit code is non-zero when any was missed.
class BenchGoals {
public:
    // True when the median is at most the goal.
    bool AtMost(const char* what, double median, double goal, const char* unit = "") {
        return Judge(what, median, median <= goal, "at most", goal, unit);
    }
    // True when the median is at least the goal.
    bool AtLeast(const char* what, double median, double goal, const char* unit = "") {
        return Judge(what, median, median >= goal, "at least", goal, unit);
    }
    // A condition without a figure (e.g. no allocation in a frame).
    bool Holds(const char* what, bool holds) {
        std::printf("GOAL %-52s %s\n", what, holds ? "met" : "MISSED");
        m_missed += !holds;
        return holds;
    }
    int Missed() const { return m_missed; }
    // 0 when every goal was met, 1 otherwise.
    int Exit() const {
        std::printf("%s: %d goal%s missed\n", m_missed ? "MISSED" : "met", m_missed, m_missed == 1 ? "" : "s");
        return m_missed ? 1 : 0;
    }

private:
    bool Judge(const char* what, double median, bool met, const char* bound, double goal, const char* unit) {
        std::printf("GOAL %-52s median %8.2f%s   goal %s %.2f%s   %s\n", what, median, unit, bound, goal, unit,
                    met ? "met" : "MISSED");
        m_missed += !met;
        return met;
    }
    int m_missed = 0;
};
