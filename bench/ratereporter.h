#pragma once
// Console reporter that also keeps each benchmark's items per second, so a
// benchmark program can print its rates side by side with ratios at the end.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zl604::bench {

class RateReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions only the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const auto it = run.counters.find("items_per_second");
            if (it != run.counters.end())
                rates[run.run_name.str()] = it->second.value;
        }
    }

    // Items per second of a benchmark by its name (arguments included); 0 when it did not run.
    [[nodiscard]] double rate(const std::string& name) const
    {
        const auto it = rates.find(name);
        return it == rates.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> rates;
};

} // namespace zl604::bench
