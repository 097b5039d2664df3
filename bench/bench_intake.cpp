// Records per second through the packet intake for each display mode, beside a
// baseline that only reads every field of the same records. The summary at the
// end gives each mode's share of the baseline's rate and its cost per record
// relative to the Text view (the noise analysis with its smallest and largest
// sample sets).

#include "core/tickclock.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "ratereporter.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace zl604;

namespace {

// Measures records per second through the packet intake for each display mode, beside a baseline
// that only reads every field of the same records. NullViews stands in for both the views and the
// drift sink: each view call only bumps a counter, so the intake's own work is what gets timed.
// One shared batch of records is built once and fed to every run. BM_Intake sets a mode, data kind
// and noise-set size from its arguments, and main prints each run's share of the baseline and its
// cost relative to the Text run.
class NullViews final : public IntakeViews, public DriftSink {
public:
    void textRowUpdate(int) override { ++calls; }
    void clearYtStrip(int) override { ++calls; }
    void drawYtBlock(int, int) override { ++calls; }
    void refreshYtStrip(int) override { ++calls; }
    void drawHistogram(int) override { ++calls; }
    void refreshNoiseInfo() override { ++calls; }
    void show3DAngles(int, float, float) override { ++calls; }
    void setCubeAngles(int, float, float, float) override { ++calls; }
    void renderCube(int, bool) override { ++calls; }
    // Drift records add an angle into sink instead of bumping calls, so each record handed to the
    // drift sink still reads one of its fields.
    void accumulateDriftRecord(const MeasurementRecord& r, qint64) override { sink += r.AngularDataA; }
    long calls = 0;
    double sink = 0;
};

// 8 Channels interleaved, realistic magnitudes and noise.
const std::vector<MeasurementRecord>& batch()
{
    // Built once, on first use, and shared by every benchmark; the fixed seed gives the same batch
    // on every run.
    static const std::vector<MeasurementRecord> records = [] {
        std::mt19937 rng(604);
        std::normal_distribution<float> noise(0.0f, 1.0f);
        std::vector<MeasurementRecord> out;
        out.reserve(4096);
        for (int i = 0; i < 512; ++i)
            for (int c = 0; c < kChannelCount; ++c) {
                MeasurementRecord r;
                r.Channel = static_cast<qint16>(c);
                // Each Channel gets its own angle 30 degrees apart (Channel 3 sits near 90) with
                // noise of 0.01 standard deviation, so the Channels' values stay distinct.
                r.AngularDataA = 30.0f * c + 0.01f * noise(rng);
                r.AngularDataB = 180.0f + 0.01f * noise(rng);
                r.VectorLengthX = 200000 + static_cast<qint32>(20 * noise(rng));
                r.VectorLengthY = 150000 + static_cast<qint32>(20 * noise(rng));
                r.VectorLengthZ = 180000 + static_cast<qint32>(20 * noise(rng));
                r.VectorAngleX = 1.0f + 0.001f * noise(rng);
                r.VectorAngleY = -0.5f + 0.001f * noise(rng);
                r.VectorAngleZ = 2.0f + 0.001f * noise(rng);
                // Every Channel of round i carries packet number i, so each Channel's numbers run
                // 0 to 511 without a gap; the time stamp steps 2000 per round.
                r.PacketNumber = i;
                r.TimeStamp = i * 2000;
                out.push_back(r);
            }
        return out;
    }();
    return records;
}

// The ceiling the intake is compared against: it sums every field of every record. DoNotOptimize
// keeps both sums live so the loop is not removed.
void BM_Baseline(benchmark::State& state)
{
    const auto& records = batch();
    for (auto _ : state) {
        double sum = 0;
        long ints = 0;
        for (const MeasurementRecord& r : records) {
            ints += r.Channel + r.SystemError + r.VectorLengthX + r.VectorLengthY + r.VectorLengthZ +
                    r.PacketNumber + r.TimeStamp;
            sum += r.VectorAngleX + r.VectorAngleY + r.VectorAngleZ + r.AngularDataA + r.AngularDataB;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(ints);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}

void BM_Intake(benchmark::State& state)
{
    // The mode index must match modeName's order (0 Text to 4 View3D); main relies on the same
    // order to pick the Histogram label.
    const auto mode = static_cast<ViewMode>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    const int noiseSet = static_cast<int>(state.range(2));
    const DisplayProperties props = defaultDisplayProperties(QStringLiteral("/opt/zl604"));
    ManualClock clock;
    NullViews views;
    PacketIntake intake(props, clock, views);
    // The drift sink and driftRunning are set for every mode, so the drift mode has a running sink
    // to feed.
    intake.setDriftSink(&views);
    intake.switches().driftRunning = true;
    intake.setViewMode(mode);
    intake.setDataKind(kind);
    // The smallest refresh counts: the most hand-offs per record.
    intake.setRefreshRateText(50);
    intake.setRefreshRateYt(1);
    // The third argument: 200 or 10000 samples per noise set, the smallest and largest refresh
    // counts named at the registration.
    intake.setRefreshRateNoise(noiseSet);
    intake.setRefreshRate3D(50);

    const auto& records = batch();
    // The intake keeps its state across iterations; the same batch is processed again each time.
    for (auto _ : state)
        intake.processBatch(records);
    benchmark::DoNotOptimize(views.calls);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}

const char* modeName(int mode)
{
    static const char* names[] = {"Text", "PlotYt", "Histogram", "PlotDrift", "View3D"};
    // The mode must be 0 to 4; the names follow the ViewMode order used by the registrations.
    return names[mode];
}

} // namespace

BENCHMARK(BM_Baseline);
// Arguments: display mode, data kind, samples per noise set (the smallest
// refresh count of the noise analysis, 200, and the largest, 10000).
BENCHMARK(BM_Intake)
    ->ArgNames({"mode", "kind", "noise"})
    ->Args({0, 0, 200})
    ->Args({1, 0, 200})
    ->Args({1, 1, 200})
    ->Args({2, 0, 200})
    ->Args({2, 1, 200})
    ->Args({2, 0, 10000})
    ->Args({2, 1, 10000})
    ->Args({2, 2, 10000})
    ->Args({3, 0, 200})
    ->Args({4, 0, 200});

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    zl604::bench::RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double base = reporter.rate("BM_Baseline");
    // The name Google Benchmark builds from ArgNames for the Text run; it is the reference for the
    // last column.
    const double text = reporter.rate("BM_Intake/mode:0/kind:0/noise:200");
    if (base <= 0)
        return 0;
    std::printf("\n%-34s %16s %14s %14s\n", "pipeline", "records/s", "of baseline", "cost / Text");
    std::printf("%-34s %16.0f %14s\n", "baseline (read every field)", base, "1.00");
    // Only intake runs parse with all three values, so the baseline entry is skipped here.
    for (const auto& [name, rate] : reporter.rates) {
        int mode = 0, kind = 0, noise = 0;
        if (std::sscanf(name.c_str(), "BM_Intake/mode:%d/kind:%d/noise:%d", &mode, &kind, &noise) != 3 || rate <= 0)
            continue;
        char label[64];
        if (mode == static_cast<int>(ViewMode::Histogram))
            std::snprintf(label, sizeof label, "%s, kind %d, sets of %d", modeName(mode), kind, noise);
        else
            std::snprintf(label, sizeof label, "%s, kind %d", modeName(mode), kind);
        // Share of the baseline: 40 million records/s against a baseline of 100 million prints
        // 0.40. The next column is Text's rate over this one, so 20 million against 5 million
        // prints 4.00, four times Text's time per record.
        std::printf("%-34s %16.0f %14.2f", label, rate, rate / base);
        if (text > 0)
            std::printf(" %14.2f", text / rate);
        std::printf("\n");
    }
    return 0;
}
