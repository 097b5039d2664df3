// zl604cli noise and drift on capture files written by the program: the noise
// figures equal the Histogram view's figures of the same samples, the drift
// slots follow the recorded time stamps across their wrap, and the chart files
// read back with the program's readers.

#include "clirun.h"

#include "charts/chartfiletext.h"
#include "charts/driftchartdata.h"
#include "charts/histogramchartdata.h"
#include "core/numberforms.h"
#include "link/inconsistencycounter.h"
#include "link/simulatedsystem.h"
#include "processing/capturefilereader.h"
#include "processing/noisestatistics.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zl604;
using zl604::testing::CliResult;
using zl604::testing::runCli;
using zl604::testing::writeCaptureFile;

namespace {

// Each test sets the default locale to US English so the command's number texts match the expected
// ones, and gets a fresh temporary directory for its files.
class CliAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// Records of the simulated System, as a capture of it holds them.
std::vector<MeasurementRecord> simulatedRecords(int instants)
{
    // A fixed seed makes the simulated records the same on every run. Auto-streaming is off, so
    // only the instants pumped here produce records.
    SimulatedSystem system;
    system.setAutoStream(false);
    system.setSeed(7);
    EXPECT_EQ(system.Connect(QString::fromLatin1(SimulatedSystem::kDefaultDeviceName)), 0);
    EXPECT_TRUE(system.pump(instants));
    std::vector<MeasurementRecord> records = system.GetPackets();
    (void)system.Disconnect();
    return records;
}

// The samples of trace t of one set as the noise analysis scales them.
qint32 sampleOf(const MeasurementRecord& r, int kind, int trace)
{
    // The value is narrowed to float before scaling. Kind 1 is cut to an integer without scaling;
    // the other kinds are multiplied by their noise scale and rounded.
    const double v = static_cast<float>(r.value(kind, trace));
    return kind == 1 ? static_cast<qint32>(r.value(kind, trace)) : forms::roundToInt32(v * noiseScale(kind));
}

// The output ends with a newline, and SkipEmptyParts drops the empty piece after it.
QStringList linesOf(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }

} // namespace

TEST_F(CliAnalysisTest, NoiseFiguresAreThoseOfTheHistogramViewForEverySet)
{
    const QString file = path("noise.dat");
    ASSERT_TRUE(writeCaptureFile(file, simulatedRecords(1100)));
    // The samples as the file holds them.
    const CaptureFileRead read = loadCaptureFile(file);
    ASSERT_TRUE(read.ok());

    struct Case {
        int channel;   // shown number
        const char* kind;
        int kindIndex;
        int samples;
    };
    // The channel is given as its shown number, so 2 selects records whose Channel field is 1. The
    // sample counts 250, 200 and 333 divide the records unevenly.
    for (const Case c : {Case{2, "angular", 0, 250}, Case{1, "length", 1, 200}, Case{2, "angle", 2, 333}}) {
        SCOPED_TRACE(c.kind);
        const QString his = path("last.his");
        // The chart file of the previous kind is removed so the load below can only succeed if
        // this run wrote it.
        QFile::remove(his);
        const CliResult r = runCli({"noise", file, "--channel", QString::number(c.channel), "--kind", c.kind,
                                    "--samples", QString::number(c.samples), "--his", his});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList lines = linesOf(r.out);
        EXPECT_EQ(lines.value(0), QStringLiteral("Set\tTrace\tMean Value\tMinimum Value\tMaximum Value\tNeg Peak "
                                                 "Noise\tPos Peak Noise\tPeak to Peak Noise\tRMS Noise\tVariance"));

        // The same sets cut from the file here: every N records of the Channel.
        std::vector<MeasurementRecord> ofChannel;
        for (const MeasurementRecord& rec : read.contents.records)
            if (rec.Channel == c.channel - 1)
                ofChannel.push_back(rec);
        const int traces = visibleTraces(c.kindIndex);
        // Integer division drops the records left after the last whole set; those are not
        // reported.
        const int sets = static_cast<int>(ofChannel.size()) / c.samples;
        ASSERT_GE(sets, 2);
        // One heading line, then one line for each trace of each set.
        ASSERT_EQ(lines.size(), 1 + sets * traces);
        std::array<NoiseHistogram, kTraceCount> last{};
        for (int s = 0; s < sets; ++s) {
            for (int t = 0; t < traces; ++t) {
                std::vector<qint32> samples;
                for (int i = 0; i < c.samples; ++i)
                    samples.push_back(sampleOf(ofChannel[static_cast<std::size_t>(s * c.samples + i)], c.kindIndex, t));
                std::sort(samples.begin(), samples.end());
                NoiseHistogram h = buildNoiseHistogram(samples);
                h.HistogramValid = true;
                const std::optional<NoiseInfoTexts> view = noiseInfoTexts(h, c.kindIndex, t);
                ASSERT_TRUE(view);
                const QStringList fields = lines[1 + s * traces + t].split(u'\t');
                ASSERT_EQ(fields.size(), 10);
                EXPECT_EQ(fields[0], QString::number(s + 1));
                EXPECT_EQ(fields[1], (*view)[0]);   // "Trace A"
                for (int row = 1; row <= 7; ++row)
                    EXPECT_EQ(fields[1 + row], (*view)[row]) << noiseInfoCaptions()[row].toStdString();
                const std::optional<NoiseFigures> figures = noiseFigures(h, c.kindIndex);
                ASSERT_TRUE(figures && figures->variance);
                // The variance is compared within a tolerance instead of as text: 5e-4 when the
                // variance is above 1, 5e-7 otherwise.
                EXPECT_NEAR(fields[9].toDouble(), *figures->variance, *figures->variance > 1.0 ? 5e-4 : 5e-7);
                // Once the loops end, last holds each trace's histogram from the final set, which
                // the chart file must describe.
                last[t] = h;
            }
        }

        // The chart file holds the last set.
        HistogramChartSet written;
        ASSERT_TRUE(loadHistogramChartFile(his, written).ok());
        // The expected charts are built from the last set, with the kind's data mode and the set
        // size as the number of readings.
        const HistogramChartSet expected = buildHistogramCharts(last, c.kindIndex, c.samples).set;
        ASSERT_EQ(written.tabs.size(), expected.tabs.size());
        for (std::size_t t = 0; t < expected.tabs.size(); ++t) {
            EXPECT_EQ(written.tabs[t].stats, expected.tabs[t].stats);
            EXPECT_EQ(written.tabs[t].points, expected.tabs[t].points);
        }
    }
}

TEST_F(CliAnalysisTest, NoiseRefusesFilesWithoutEnoughSamplesOrColumns)
{
    const QString file = path("short.dat");
    ASSERT_TRUE(writeCaptureFile(file, simulatedRecords(150)));
    // 150 instants give Channel 1 fewer than the default 200 samples, so not even one set is
    // complete.
    const CliResult few = runCli({"noise", file, "--channel", "1", "--kind", "angular"});
    EXPECT_EQ(few.code, 1);
    EXPECT_EQ(few.err, QStringLiteral("The selected Capture File holds less than one complete set of 200 samples "
                                      "of Channel 1:\n") + file + u'\n');

    CaptureProperties p;
    // CaptureAD = 1 leaves the angular columns out, while Vector Length stays, so the length kind
    // still runs.
    p.CaptureAD = 1;   // no Angular Data
    const QString noAngles = path("noangles.dat");
    ASSERT_TRUE(writeCaptureFile(noAngles, simulatedRecords(300), captureSettingsFrom(p)));
    const CliResult none = runCli({"noise", noAngles, "--channel", "1", "--kind", "angular"});
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err, QStringLiteral("The selected Capture File holds no Angular Data columns:\n") + noAngles + u'\n');
    EXPECT_EQ(runCli({"noise", noAngles, "--channel", "1", "--kind", "length"}).code, 0);
}

namespace {

// Channels 1 and 2 every 10 ms for `seconds`, the time stamps starting just
// before their wrap. Angular Data A is 10 + 0.25 × the slot the record belongs
// to (the record that reaches a slot's end still belongs to it), B is constant.
std::vector<MeasurementRecord> driftRecords(int seconds)
{
    std::vector<MeasurementRecord> records;
    // The loop runs to seconds × 100 inclusive, so 65 s gives 6501 instants, each with one record
    // for each of the two channels.
    for (int i = 0; i <= seconds * 100; ++i) {
        const qint64 ms = 10LL * i;
        // A record exactly at a slot's end belongs to that slot: 1000 ms gives 1999/1000 - 1 = 0,
        // and 1010 ms gives 2009/1000 - 1 = 1.
        const qint64 slot = ms == 0 ? 0 : (ms + 999) / 1000 - 1;
        for (int c = 0; c < 2; ++c) {
            MeasurementRecord r;
            r.Channel = static_cast<qint16>(c);
            r.AngularDataA = 10.0f + 0.25f * static_cast<float>(slot);
            r.AngularDataB = 45.0f;
            // Stamps are ms × 1000, starting 5000 below kTimeStampWrap. The modulo brings them
            // back to 0 at 5 ms, inside the first slot.
            r.TimeStamp = static_cast<qint32>((kTimeStampWrap - 5000 + ms * 1000) % kTimeStampWrap);
            records.push_back(r);
        }
    }
    return records;
}

} // namespace

TEST_F(CliAnalysisTest, DriftSlotsFollowTheRecordedTimeAcrossTheWrap)
{
    const QString file = path("drift.dat");
    ASSERT_TRUE(writeCaptureFile(file, driftRecords(65)));
    const QString dri = path("drift.dri");
    const CliResult r = runCli({"drift", file, "--slot", "1s", "--dri", dri});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // An empty error stream means no message about an incomplete recording was written.
    EXPECT_TRUE(r.err.isEmpty());   // complete: Channels 1 and 2 filled their 61 slots

    const QStringList lines = linesOf(r.out);
    EXPECT_EQ(lines.value(0), QStringLiteral("CH\tTime (Minutes)\tAngular Data (Horizontal)\tAngular Data (Vertical)"));
    // 61 slots for each of the two channels, after the heading line.
    ASSERT_EQ(lines.size(), 1 + 2 * 61);
    for (int c = 0; c < 2; ++c) {
        for (int p = 0; p < 61; ++p) {
            const QStringList fields = lines[1 + c * 61 + p].split(u'\t');
            ASSERT_EQ(fields.size(), 4);
            EXPECT_EQ(fields[0], QString::number(c + 1));
            // Values are reported relative to the first slot: A rises by 0.25 per slot from 10, so
            // slot p shows 0.25 × p, and the constant B shows 0.
            EXPECT_EQ(fields[2], charts::valueText(0.25 * p)) << p;
            EXPECT_EQ(fields[3], QStringLiteral("0"));
        }
    }

    DriftChartSet set;
    ASSERT_TRUE(loadDriftChartFile(dri, set).ok());
    for (int c = 0; c < 2; ++c) {
        const DriftChartSeries& a = set.charts[c].series[0];
        ASSERT_EQ(a.points.size(), 61u);
        // The last point is 0.25 × 60 = 15, the change since the first slot, not the raw 25.
        EXPECT_EQ(a.points[60].value, 15.0);
        EXPECT_EQ(a.label, QStringLiteral("Angular Data (Horizontal)"));
    }
    // No records belong to Channel 3, so its chart has no points.
    EXPECT_TRUE(set.charts[2].series[0].points.empty());
}

TEST_F(CliAnalysisTest, DriftOfAShortRecordingAndOfFilesWithoutTheColumnsItNeeds)
{
    const QString file = path("short.dat");
    ASSERT_TRUE(writeCaptureFile(file, driftRecords(9)));   // up to 9.00 s: slots 0..8 closed
    const CliResult r = runCli({"drift", file, "--slot", "1s", "--kind", "angular"});
    EXPECT_EQ(r.code, 0);
    // Only nine slots closed for each channel, and the command still returns 0 but warns on the
    // error stream.
    EXPECT_EQ(linesOf(r.out).size(), 1 + 2 * 9);
    EXPECT_EQ(r.err, QStringLiteral("Drift Measurement incomplete: the recording ends before every Channel has "
                                    "filled its 61 slots.\n"));

    const QString noStamps = path("nostamps.dat");
    // captureLayout(false) leaves the time stamp columns out, and drift needs them.
    ASSERT_TRUE(writeCaptureFile(noStamps, driftRecords(2), zl604::testing::captureLayout(false)));
    const CliResult refused = runCli({"drift", noStamps, "--slot", "5s"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, QStringLiteral("The selected Capture File holds no Time Stamp columns:\n") + noStamps + u'\n');

    CaptureProperties p;
    // CaptureVL = 1 leaves the Vector Length columns out, so drift of the length kind fails with
    // code 1.
    p.CaptureVL = 1;
    const QString noLengths = path("nolengths.dat");
    ASSERT_TRUE(writeCaptureFile(noLengths, driftRecords(2), captureSettingsFrom(p)));
    EXPECT_EQ(runCli({"drift", noLengths, "--slot", "1s", "--kind", "length"}).code, 1);
}
