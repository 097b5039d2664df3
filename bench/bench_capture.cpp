// Lines per second of the capture writer with every column, side by side with
//  - writing the same bytes, already formatted, through the same buffered path
//    into the same kind of file (the cost the formatting is measured against),
//  - the first formatting routine (QString pieces, the locale per value, one
//    8-bit conversion per line), kept in the tests as the reference,
//  - formatting alone into memory.
// The file is an ordinary file in the temporary folder (or ZL604_BENCH_DIR),
// emptied whenever it passes 256 MB, outside the timing.

#include "capturereference.h"
#include "link/recordgenerator.h"
#include "processing/capturefile.h"
#include "processing/capturesession.h"
#include "ratereporter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace zl604;

namespace {

constexpr qint64 kFileLimit = 256LL * 1024 * 1024;

const QLocale& locale()
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

// Every group and Channel, ";" and CR LF: the longest lines.
const CaptureSettings& settings()
{
    static const CaptureSettings s = [] {
        CaptureProperties p;
        p.DelimitingChar = 1;
        p.EolChar = 2;
        return captureSettingsFrom(p);
    }();
    return s;
}

// Records of the simulated System: 8 Channels, realistic values and noise.
const std::vector<MeasurementRecord>& records()
{
    static const std::vector<MeasurementRecord> batch = [] {
        RecordGenerator generator;
        generator.setChannelsProcessing(2);
        generator.setRate(125000.0);
        generator.restart(1000, 604);
        std::vector<MeasurementRecord> out;
        generator.generate(512, out);
        return out;
    }();
    return batch;
}

// The lines of the records as the writer produces them, one array per line.
const std::vector<QByteArray>& preformattedLines()
{
    static const std::vector<QByteArray> lines = [] {
        const CaptureLineFormat format(settings(), locale());
        std::vector<char> buffer(static_cast<std::size_t>(format.maxLineBytes()));
        std::vector<QByteArray> out;
        for (const MeasurementRecord& r : records()) {
            const char* end = format.write(buffer.data(), r);
            out.emplace_back(buffer.data(), static_cast<qsizetype>(end - buffer.data()));
        }
        return out;
    }();
    return lines;
}

int64_t batchBytes()
{
    int64_t bytes = 0;
    for (const QByteArray& line : preformattedLines())
        bytes += line.size();
    return bytes;
}

// A capture file opened the way the program opens it.
class BenchFile {
public:
    BenchFile()
    {
        const QString folder = qEnvironmentVariable("ZL604_BENCH_DIR", QDir::tempPath());
        m_dir = std::make_unique<QTemporaryDir>(QDir(folder).filePath(QStringLiteral("zl604-bench-XXXXXX")));
        QString error;
        m_device = openCaptureFile(m_dir->filePath(QStringLiteral("bench.dat")), &error);
        if (!m_device)
            std::fprintf(stderr, "cannot open the benchmark file: %s\n", qPrintable(error));
    }
    [[nodiscard]] bool ok() const { return m_device != nullptr; }
    QIODevice& device() { return *m_device; }

    // Empties the file when it has grown past the limit, outside the timing.
    void keepSmall(benchmark::State& state)
    {
        auto* file = static_cast<QFile*>(m_device.get());
        if (file->size() < kFileLimit)
            return;
        state.PauseTiming();
        file->seek(0);
        file->resize(0);
        state.ResumeTiming();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QIODevice> m_device;
};

template <typename AppendLines>
void runWriter(benchmark::State& state, AppendLines appendLines)
{
    BenchFile file;
    if (!file.ok()) {
        state.SkipWithError("no file");
        return;
    }
    CaptureWriter writer(file.device(), settings(), locale());
    for (auto _ : state) {
        appendLines(writer);
        file.keepSmall(state);
    }
    if (!writer.flush())
        state.SkipWithError("the file refused data");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records().size()));
    state.SetBytesProcessed(state.iterations() * batchBytes());
}

void BM_CaptureWriter(benchmark::State& state)
{
    runWriter(state, [](CaptureWriter& writer) {
        for (const MeasurementRecord& r : records())
            writer.captureRecord(r);
    });
}

void BM_PreformattedBytes(benchmark::State& state)
{
    const auto& lines = preformattedLines();
    runWriter(state, [&lines](CaptureWriter& writer) {
        for (const QByteArray& line : lines)
            writer.appendBytes(line);
    });
}

void BM_ReferenceFormatting(benchmark::State& state)
{
    runWriter(state, [](CaptureWriter& writer) {
        for (const MeasurementRecord& r : records())
            writer.appendBytes(toFileBytes(zl604::testing::referenceCaptureDataLine(settings(), r, locale())));
    });
}

void BM_FormatOnly(benchmark::State& state)
{
    const CaptureLineFormat format(settings(), locale());
    const auto lines = static_cast<qsizetype>(records().size());
    std::vector<char> buffer(static_cast<std::size_t>(format.maxLineBytes() * lines));
    for (auto _ : state) {
        char* out = buffer.data();
        for (const MeasurementRecord& r : records())
            out = format.write(out, r);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records().size()));
}

} // namespace

BENCHMARK(BM_CaptureWriter);
BENCHMARK(BM_PreformattedBytes);
BENCHMARK(BM_ReferenceFormatting);
BENCHMARK(BM_FormatOnly);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    zl604::bench::RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double writer = reporter.rate("BM_CaptureWriter");
    const double preformatted = reporter.rate("BM_PreformattedBytes");
    const double reference = reporter.rate("BM_ReferenceFormatting");
    const double formatOnly = reporter.rate("BM_FormatOnly");
    if (writer <= 0 || preformatted <= 0)
        return 0;
    std::printf("\n%-40s %14s %12s\n", "capture lines, every column", "lines/s", "ratio");
    std::printf("%-40s %14.0f %12s\n", "writer (format + buffer + file)", writer, "1.00");
    std::printf("%-40s %14.0f %12.2f  (writer / this)\n", "same bytes preformatted, same path", preformatted,
                writer / preformatted);
    if (reference > 0)
        std::printf("%-40s %14.0f %12.2f  (writer / this)\n", "first routine (QString per value)", reference,
                    writer / reference);
    if (formatOnly > 0)
        std::printf("%-40s %14.0f\n", "formatting alone, into memory", formatOnly);
    return 0;
}
