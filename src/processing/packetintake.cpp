/*
 * Runs each fetched batch of measurement records through one pipeline and reduces the records into
 * the accumulators of whichever view is shown. processBatch picks the accumulator for the current
 * view mode. runRecords then walks the records: it flags seen channels and system errors, hands
 * each record to the capture sink, then to the accumulator. If an accumulator changes the view
 * mode, processBatch resumes at the next record with the new view's accumulator. Each accumulator
 * counts records against its refresh rate; when a block is complete it averages, calls IntakeViews
 * and clears its block, while the getters reshape the text statistics for the views.
 */
#include "processing/packetintake.h"

#include "core/numberforms.h"
#include "core/tickclock.h"
#include "link/zl604comm.h"
#include "properties/displayproperties.h"

#include <algorithm>
#include <cstring>

namespace zl604 {

namespace {
// Ceiling of the half-record counter: it only grows while at or below this value, so it can pass
// it by at most half of one batch.
constexpr double kMeasuringCountLimit = 2000000000.0;
// Multiplies Angular Data readings into integer noise samples, e.g. 0.5 becomes 2900 steps.
constexpr double kNoiseScaleAngular = 5800.0;
// Same for Vector Angle readings: 0.5 becomes 1300 steps.
constexpr double kNoiseScaleVectorAngle = 2600.0;
// Divides degrees into the radians the cube takes: 180 degrees gives about 3.1416.
constexpr double kDegreesPerRadian = 57.29578;

// Lanes of the vector extension of GCC and Clang: the text statistics update
// four traces in one operation.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = qint32 __attribute__((vector_size(16)));
using Doubles2 = double __attribute__((vector_size(16)));

// Copies sizeof(Vector) bytes from any pointer into a vector value; memcpy avoids the alignment
// and aliasing rules a pointer cast would have to meet.
template <typename Vector, typename T> Vector load(const T* from)
{
    Vector v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

// Counterpart of load: writes the vector's bytes back to the pointed-to elements.
template <typename Vector, typename T> void store(T* to, Vector v)
{
    std::memcpy(to, &v, sizeof v);
}

// Kind and trace of the text statistics' slots (see PacketIntake::TextChannel).
constexpr std::array<int, 8> kTextTraceKind{1, 1, 1, 2, 2, 2, 0, 0};
// Trace of each slot within its kind; with kTextTraceKind, slot 3 (Vector Angle X) maps to kind 2
// trace 0 and slot 6 (Angular Data A) to kind 0 trace 0.
constexpr std::array<int, 8> kTextTraceIndex{0, 1, 2, 0, 1, 2, 0, 1};
} // namespace

// Kind 0 starts at 400, kind 1 at one billion, and any other kind, including an out-of-range one,
// at 4.
float initialMinimum(int kind)
{
    switch (kind) {
    case 0: return 400.0f;
    case 1: return 1000000000.0f;
    default: return 4.0f;
    }
}

// Mirror of initialMinimum: -1, minus one billion, or -4 for every other kind.
float initialMaximum(int kind)
{
    switch (kind) {
    case 0: return -1.0f;
    case 1: return -1000000000.0f;
    default: return -4.0f;
    }
}

// The views are bound only after the delegated constructor has run its resets, which therefore see
// the built-in null views.
PacketIntake::PacketIntake(const DisplayProperties& properties, const TickClock& clock, IntakeViews& views)
    : PacketIntake(properties, clock)
{
    m_views = &views;
}

// Min and max slots get their kind's initial values, and every noise set gets its sentinel, before
// any record arrives.
PacketIntake::PacketIntake(const DisplayProperties& properties, const TickClock& clock)
    : m_props(properties), m_clock(clock)
{
    resetTextMinMax();
    resetText();
    resetYt();
    resetNoise();
    reset3D();
}

// An out-of-range kind is moved to the nearest valid one, e.g. -3 becomes 0.
void PacketIntake::setDataKind(int kind) { m_kind = std::clamp(kind, 0, kKindCount - 1); }
// A count of 0 or below becomes 1, so a block completes on every record and the averaging never
// divides by zero.
void PacketIntake::setRefreshRateText(int count) { m_refreshText = std::max(count, 1); }
void PacketIntake::setRefreshRateYt(int count) { m_refreshYt = std::max(count, 1); }
void PacketIntake::setRefreshRateNoise(int count) { m_refreshNoise = std::max(count, 1); }
void PacketIntake::setRefreshRate3D(int count) { m_refresh3D = std::max(count, 1); }
// Clamped like the kind, so the histogram always samples an existing channel.
void PacketIntake::setNoiseChannel(int channel) { m_noiseChannel = std::clamp(channel, 0, kChannelCount - 1); }

void PacketIntake::receivePackets(KvxZL604Comm& comm)
{
    const std::vector<MeasurementRecord> records = comm.GetPackets();
    processBatch(records);
}

void PacketIntake::processBatch(std::span<const MeasurementRecord> records)
{
    // A hidden main window (firmware upload running) drops the records; the
    // caller has fetched them already, so the component's queue stays empty.
    if (!m_switches.mainWindowVisible)
        return;

    // Half the number of records, by the convention of the packet counter shown
    // on the status bar; it stops growing once past two billion.
    if (m_measuringPacketCount <= kMeasuringCountLimit)
        m_measuringPacketCount += static_cast<double>(records.size()) / 2.0;

    // Read once per batch, so every drift record of a batch gets the same time.
    const qint64 now = m_clock.nowMs();

    std::size_t next = 0;
    // runRecords returns at least next + 1, so each pass makes progress and the loop ends at the
    // batch's end.
    while (next < records.size()) {
        switch (m_viewMode) {
        case ViewMode::Text:
            next = runRecords(records, next, ViewMode::Text,
                              [this](const MeasurementRecord& r, int c) { accumulateText(r, c); });
            break;
        case ViewMode::PlotYt:
            next = runRecords(records, next, ViewMode::PlotYt,
                              [this](const MeasurementRecord& r, int c) { accumulateYt(r, c); });
            break;
        case ViewMode::Histogram:
            next = runRecords(records, next, ViewMode::Histogram, [this](const MeasurementRecord& r, int c) {
                // Only the selected noise channel is sampled; the other channels are still flagged
                // and captured by runRecords.
                if (c == m_noiseChannel)
                    sampleNoise(r);
            });
            break;
        case ViewMode::PlotDrift:
            next = runRecords(records, next, ViewMode::PlotDrift, [this, now](const MeasurementRecord& r, int) {
                // Drift records are forwarded only while the measurement runs and a sink is set.
                if (m_switches.driftRunning && m_drift)
                    m_drift->accumulateDriftRecord(r, now);
            });
            break;
        case ViewMode::View3D:
            next = runRecords(records, next, ViewMode::View3D,
                              [this](const MeasurementRecord& r, int c) { accumulate3D(r, c); });
            break;
        }
    }
}

template <typename Accumulate>
std::size_t PacketIntake::runRecords(std::span<const MeasurementRecord> records, std::size_t from, ViewMode mode,
                                     Accumulate accumulate)
{
    // Order per record: channel check, activity flags, capture, then the view's accumulator.
    for (std::size_t i = from; i < records.size(); ++i) {
        const MeasurementRecord& r = records[i];
        const int c = r.Channel;
        // A bad channel is counted and skipped before any flag or capture, since it would index
        // past the per-channel arrays.
        if (c < 0 || c >= kChannelCount) {
            ++m_ignoredRecords;
            continue;
        }
        m_channelSeen[c] = true;
        // Only the value 1 sets the flag; it stays set until takeSystemErrorSeen reads it.
        if (r.SystemError == 1)
            m_systemErrorSeen = true;

        // Capture precedes the accumulator, so the file gets every valid record whichever view is
        // shown.
        if (m_switches.captureRunning && m_capture)
            m_capture->captureRecord(r);

        accumulate(r, c);
        // Only what the record was handed to can switch the view; the next
        // record then goes to the new view's accumulator.
        if (m_viewMode != mode) [[unlikely]]
            return i + 1;
    }
    return records.size();
}

// Adds one record to its channel's eight sums (double) and updates the float minima and maxima.
// After m_refreshText records the sums become means, the view is told, and the sums restart;
// minima and maxima persist until resetTextMinMax.
Q_ALWAYS_INLINE void PacketIntake::accumulateText(const MeasurementRecord& r, int c)
{
    TextChannel& text = m_text[c];
    ++text.count;
    // The eight traces lie side by side in the record (bytes 4 to 35), in the
    // order of the slots: they are taken four at a time. Vector Length is
    // summed exactly and compared as a single like the angles.
    Ints4 lengths;
    // The fourth lane receives angle X's bits as an integer; its converted value would be
    // meaningless, hence the overwrite with the real float below.
    std::memcpy(&lengths, &r.VectorLengthX, sizeof lengths); // X Y Z and the bits of angle X
    Floats4 low = __builtin_convertvector(lengths, Floats4);
    low[3] = r.VectorAngleX;
    Floats4 high;
    std::memcpy(&high, &r.VectorAngleY, sizeof high); // angles Y Z, A B
    // Lane-wise selection; a NaN reading compares false, so the kept value stays.
    const auto lower = [](Floats4 v, Floats4 kept) { return v < kept ? v : kept; };
    const auto higher = [](Floats4 v, Floats4 kept) { return v > kept ? v : kept; };
    store(text.min.data(), lower(low, load<Floats4>(text.min.data())));
    store(text.min.data() + 4, lower(high, load<Floats4>(text.min.data() + 4)));
    store(text.max.data(), higher(low, load<Floats4>(text.max.data())));
    store(text.max.data() + 4, higher(high, load<Floats4>(text.max.data() + 4)));
    // Sums are added two traces at a time; the integer lengths are converted exactly to double.
    double* sums = text.sum.data();
    store(sums, load<Doubles2>(sums) +
                    Doubles2{static_cast<double>(r.VectorLengthX), static_cast<double>(r.VectorLengthY)});
    store(sums + 2, load<Doubles2>(sums + 2) + Doubles2{static_cast<double>(r.VectorLengthZ), r.VectorAngleX});
    store(sums + 4, load<Doubles2>(sums + 4) + Doubles2{r.VectorAngleY, r.VectorAngleZ});
    store(sums + 6, load<Doubles2>(sums + 6) + Doubles2{r.AngularDataA, r.AngularDataB});
    if (text.count < m_refreshText)
        return;
    // With the default refresh of 50, each sum is divided by 50 into a mean, which textRowUpdate
    // reads through textSum.
    for (double& sum : text.sum)
        sum /= m_refreshText;
    m_views->textRowUpdate(c);
    // Cleared only after the view call, so the views see the means; between blocks textSum returns
    // partial sums.
    text.sum.fill(0.0);
    text.count = 0;
}

// Fills point p of the channel's strip for the current kind with sum, min and max over m_refreshYt
// records. When the count is reached, the point's sums become means and it takes the last record's
// time stamp. After the last of the kYtPoints points, the strip is handed to the views and
// cleared.
void PacketIntake::accumulateYt(const MeasurementRecord& r, int c)
{
    const int k = m_kind;
    const int p = m_ytIndex[k][c];
    const auto take = [this, k, c, p](int t, float v) {
        m_ytSum[k][t][c][p] += v;
        float& low = m_ytMin[k][t][c][p];
        // Minimum and maximum are kept per point across the records of the point.
        low = v < low ? v : low;
        float& high = m_ytMax[k][t][c][p];
        high = v > high ? v : high;
    };
    // Vector Length is kept as a single like the angles.
    switch (k) {
    case 0:
        take(0, r.AngularDataA);
        take(1, r.AngularDataB);
        break;
    case 1:
        take(0, static_cast<float>(r.VectorLengthX));
        take(1, static_cast<float>(r.VectorLengthY));
        take(2, static_cast<float>(r.VectorLengthZ));
        break;
    default:
        take(0, r.VectorAngleX);
        take(1, r.VectorAngleY);
        take(2, r.VectorAngleZ);
        break;
    }
    const int traces = visibleTraces(k);

    if (++m_ytCount[c] < m_refreshYt)
        return;
    m_ytCount[c] = 0;
    // Only the kind's visible traces are averaged; the others keep their sums.
    for (int t = 0; t < traces; ++t)
        m_ytSum[k][t][c][p] /= static_cast<float>(m_refreshYt);
    m_ytTimeStamp[k][c][p] = r.TimeStamp;

    // With 64 points and a refresh of 2, a channel's strip is complete after 128 of its records.
    if (p == kYtPoints - 1) {
        if (m_props.PlotYt.Update[k][c] == 1) {
            if (!m_switches.ytOverlay)
                m_views->clearYtStrip(c);
            m_views->drawYtBlock(k, c);
            m_views->refreshYtStrip(c);
        }
        // Reset whether or not the strip was drawn, so a strip with updates off still starts
        // afresh.
        resetYtBlock(k, c);
    }
    // Wraps back to point 0 after the last point.
    m_ytIndex[k][c] = (p + 1) % kYtPoints;
}

// Appends one integer sample per visible trace from each record of the noise channel. Once a set
// holds m_refreshNoise samples after its sentinel, the sets are sorted, the enabled histograms are
// drawn, and the sets start over.
void PacketIntake::sampleNoise(const MeasurementRecord& r)
{
    const int k = m_kind;
    const int traces = visibleTraces(k);
    // Angles in fixed steps (rounded half to even), Vector Length as it is.
    const auto scaled = [](float value, double scale) {
        return forms::roundToInt32(static_cast<double>(value) * scale);
    };
    std::array<qint32, kTraceCount> samples{};
    switch (k) {
    case 0:
        // Angular Data has two traces; the third sample is a placeholder 0.
        samples = {scaled(r.AngularDataA, kNoiseScaleAngular), scaled(r.AngularDataB, kNoiseScaleAngular), 0};
        break;
    // Vector Length readings are integers already and are taken unscaled.
    case 1: samples = {r.VectorLengthX, r.VectorLengthY, r.VectorLengthZ}; break;
    default:
        samples = {scaled(r.VectorAngleX, kNoiseScaleVectorAngle), scaled(r.VectorAngleY, kNoiseScaleVectorAngle),
                   scaled(r.VectorAngleZ, kNoiseScaleVectorAngle)};
        break;
    }
    for (int t = 0; t < traces; ++t)
        m_noiseSamples[t].push_back(samples[static_cast<std::size_t>(t)]);

    // Element 0 is the sentinel, so the set is complete with refresh + 1 elements.
    if (static_cast<qsizetype>(m_noiseSamples[0].size()) - 1 < m_refreshNoise)
        return;
    // Sorted once, now that the views need it.
    for (int t = 0; t < traces; ++t)
        sortSampleSet(m_noiseSamples[t]);
    // Histogram updates are switched per kind, noise channel and trace.
    const int c = m_noiseChannel;
    for (int t = 0; t < traces; ++t) {
        if (m_props.Histogram.Update[k][c][t] == 1)
            m_views->drawHistogram(t);
    }
    if (m_switches.noiseInfoShown)
        m_views->refreshNoiseInfo();
    // The sets are cleared right after the view calls, so the views must read them during
    // drawHistogram and refreshNoiseInfo.
    resetNoise();
}

// Sums Angular Data A and B per channel over m_refresh3D records. The cube is then turned either
// by their means or by the last record's values, as the Average switch chooses.
void PacketIntake::accumulate3D(const MeasurementRecord& r, int c)
{
    ++m_view3DCount[c];
    m_view3DSum[0][c] += r.AngularDataA;
    m_view3DSum[1][c] += r.AngularDataB;
    if (m_view3DCount[c] < m_refresh3D)
        return;

    const float divisor = static_cast<float>(m_refresh3D);
    m_view3DSum[0][c] /= divisor;
    m_view3DSum[1][c] /= divisor;

    if (m_switches.frame3DOn[c]) {
        const float a = m_switches.view3DAverage ? m_view3DSum[0][c] : r.AngularDataA;
        const float b = m_switches.view3DAverage ? m_view3DSum[1][c] : r.AngularDataB;
        // A of 90 degrees gives about 1.5708 radians.
        m_view3DAngle[0][c] = static_cast<float>(a / kDegreesPerRadian);
        // B is shifted by 180 degrees first, so B of 180 gives a cube angle of 0.
        m_view3DAngle[1][c] = static_cast<float>((b - 180.0) / kDegreesPerRadian);
        m_views->show3DAngles(c, a, b);
        m_views->setCubeAngles(c, m_view3DAngle[0][c], m_view3DAngle[1][c], 0.0f);
        m_views->renderCube(c, m_switches.ytOverlay);
        // Stays true until reset3D.
        m_view3DUpdated[c] = true;
    }
    // Cleared even when the frame is off, so every channel restarts its block after m_refresh3D
    // records.
    m_view3DSum[0][c] = 0.0f;
    m_view3DSum[1][c] = 0.0f;
    m_view3DCount[c] = 0;
}

void PacketIntake::resetTextMinMax()
{
    for (int c = 0; c < kChannelCount; ++c)
        resetTextMinMax(c);
}

// An out-of-range channel is ignored; each slot gets the initial value of its own kind.
void PacketIntake::resetTextMinMax(int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    TextChannel& text = m_text[channel];
    for (std::size_t i = 0; i < kTextTraces; ++i) {
        text.min[i] = initialMinimum(kTextTraceKind[i]);
        text.max[i] = initialMaximum(kTextTraceKind[i]);
    }
}

// Leaves minima and maxima as they are; only resetTextMinMax restores those.
void PacketIntake::resetText()
{
    for (TextChannel& text : m_text) {
        text.count = 0;
        text.sum.fill(0.0);
    }
}

// Spreads the eight slots per channel into kind, trace and channel; a trace without a slot (kind 0
// trace 2) stays 0.
PerKindTraceChannel<double> PacketIntake::textSum() const
{
    PerKindTraceChannel<double> sums{};
    for (int c = 0; c < kChannelCount; ++c)
        for (std::size_t i = 0; i < kTextTraces; ++i)
            sums[kTextTraceKind[i]][kTextTraceIndex[i]][c] = m_text[c].sum[i];
    return sums;
}

// Pre-filled with each kind's initial minimum, so a trace without a slot reads as never updated.
PerKindTraceChannel<float> PacketIntake::textMin() const
{
    PerKindTraceChannel<float> minima{};
    for (int k = 0; k < kKindCount; ++k)
        for (auto& trace : minima[k])
            trace.fill(initialMinimum(k));
    for (int c = 0; c < kChannelCount; ++c)
        for (std::size_t i = 0; i < kTextTraces; ++i)
            minima[kTextTraceKind[i]][kTextTraceIndex[i]][c] = m_text[c].min[i];
    return minima;
}

PerKindTraceChannel<float> PacketIntake::textMax() const
{
    PerKindTraceChannel<float> maxima{};
    for (int k = 0; k < kKindCount; ++k)
        for (auto& trace : maxima[k])
            trace.fill(initialMaximum(k));
    for (int c = 0; c < kChannelCount; ++c)
        for (std::size_t i = 0; i < kTextTraces; ++i)
            maxima[kTextTraceKind[i]][kTextTraceIndex[i]][c] = m_text[c].max[i];
    return maxima;
}

// Clears one kind's strip of one channel; the write index and time stamps are left alone.
void PacketIntake::resetYtBlock(int kind, int channel)
{
    for (int t = 0; t < kTraceCount; ++t) {
        m_ytSum[kind][t][channel].fill(0.0f);
        m_ytMin[kind][t][channel].fill(initialMinimum(kind));
        m_ytMax[kind][t][channel].fill(initialMaximum(kind));
    }
}

// Full reset: counts, write indices and time stamps too, for every kind and channel.
void PacketIntake::resetYt()
{
    m_ytCount.fill(0);
    for (int k = 0; k < kKindCount; ++k) {
        m_ytIndex[k].fill(0);
        for (int c = 0; c < kChannelCount; ++c) {
            resetYtBlock(k, c);
            m_ytTimeStamp[k][c].fill(0);
        }
    }
}

void PacketIntake::resetNoise()
{
    // Cleared rather than replaced: the next set grows into the same memory.
    for (auto& samples : m_noiseSamples) {
        samples.clear();
        // The sentinel goes back in as element 0, as every set requires.
        samples.push_back(kSampleSentinel);
    }
}

// The cube angles keep their last values; only sums, counts and update flags restart.
void PacketIntake::reset3D()
{
    m_view3DCount.fill(0);
    for (auto& sums : m_view3DSum)
        sums.fill(0.0f);
    m_view3DUpdated.fill(false);
}

void PacketIntake::resetView(ViewMode mode)
{
    switch (mode) {
    case ViewMode::Text: resetText(); break;
    case ViewMode::PlotYt: resetYt(); break;
    case ViewMode::Histogram: resetNoise(); break;
    // Nothing is held here for the drift view.
    case ViewMode::PlotDrift: break; // the drift measurement resets itself
    case ViewMode::View3D: reset3D(); break;
    }
}

// Returns whether a record of the channel arrived since the last call, clearing the flag.
bool PacketIntake::takeChannelSeen(int channel)
{
    const bool seen = m_channelSeen[channel];
    m_channelSeen[channel] = false;
    return seen;
}

// Read-and-clear, like takeChannelSeen.
bool PacketIntake::takeSystemErrorSeen()
{
    const bool seen = m_systemErrorSeen;
    m_systemErrorSeen = false;
    return seen;
}

} // namespace zl604
