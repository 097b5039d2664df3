#include "processing/packetintake.h"

#include "core/numberforms.h"
#include "core/tickclock.h"
#include "link/zl604comm.h"
#include "properties/displayproperties.h"

#include <algorithm>

namespace zl604 {

namespace {
constexpr double kMeasuringCountLimit = 2000000000.0;
constexpr double kNoiseScaleAngular = 5800.0;
constexpr double kNoiseScaleVectorAngle = 2600.0;
constexpr double kDegreesPerRadian = 57.29578;

// Vector Length is compared and kept as single precision like the angles.
float traceValue(const MeasurementRecord& r, int kind, int trace)
{
    return static_cast<float>(r.value(kind, trace));
}
} // namespace

float initialMinimum(int kind)
{
    switch (kind) {
    case 0: return 400.0f;
    case 1: return 1000000000.0f;
    default: return 4.0f;
    }
}

float initialMaximum(int kind)
{
    switch (kind) {
    case 0: return -1.0f;
    case 1: return -1000000000.0f;
    default: return -4.0f;
    }
}

PacketIntake::PacketIntake(const DisplayProperties& properties, const TickClock& clock, IntakeViews& views)
    : m_props(properties), m_clock(clock), m_views(views)
{
    resetTextMinMax();
    resetText();
    resetYt();
    resetNoise();
    reset3D();
}

void PacketIntake::setDataKind(int kind) { m_kind = std::clamp(kind, 0, kKindCount - 1); }
void PacketIntake::setRefreshRateText(int count) { m_refreshText = std::max(count, 1); }
void PacketIntake::setRefreshRateYt(int count) { m_refreshYt = std::max(count, 1); }
void PacketIntake::setRefreshRateNoise(int count) { m_refreshNoise = std::max(count, 1); }
void PacketIntake::setRefreshRate3D(int count) { m_refresh3D = std::max(count, 1); }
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

    const qint64 now = m_clock.nowMs();

    for (const MeasurementRecord& r : records) {
        const int c = r.Channel;
        if (c < 0 || c >= kChannelCount) {
            ++m_ignoredRecords;
            continue;
        }
        m_channelSeen[c] = true;
        if (r.SystemError == 1)
            m_systemErrorSeen = true;

        if (m_switches.captureRunning && m_capture)
            m_capture->captureRecord(r);

        switch (m_viewMode) {
        case ViewMode::Text: accumulateText(r, c); break;
        case ViewMode::PlotYt: accumulateYt(r, c); break;
        case ViewMode::Histogram:
            if (c == m_noiseChannel)
                sampleNoise(r);
            break;
        case ViewMode::PlotDrift:
            if (m_switches.driftRunning && m_drift)
                m_drift->accumulateDriftRecord(r, now);
            break;
        case ViewMode::View3D: accumulate3D(r, c); break;
        }
    }
}

void PacketIntake::accumulateText(const MeasurementRecord& r, int c)
{
    ++m_textCount[c];
    for (int k = 0; k < kKindCount; ++k) {
        for (int t = 0; t < visibleTraces(k); ++t) {
            const float v = traceValue(r, k, t);
            m_textSum[k][t][c] += (k == 1) ? r.value(k, t) : static_cast<double>(v);
            if (v < m_textMin[k][t][c])
                m_textMin[k][t][c] = v;
            if (v > m_textMax[k][t][c])
                m_textMax[k][t][c] = v;
        }
    }
    if (m_textCount[c] < m_refreshText)
        return;
    for (int k = 0; k < kKindCount; ++k)
        for (int t = 0; t < visibleTraces(k); ++t)
            m_textSum[k][t][c] /= m_refreshText;
    m_views.textRowUpdate(c);
    for (int k = 0; k < kKindCount; ++k)
        for (int t = 0; t < kTraceCount; ++t)
            m_textSum[k][t][c] = 0.0;
    m_textCount[c] = 0;
}

void PacketIntake::accumulateYt(const MeasurementRecord& r, int c)
{
    const int k = m_kind;
    const int p = m_ytIndex[k][c];
    const int traces = visibleTraces(k);
    for (int t = 0; t < traces; ++t) {
        const float v = traceValue(r, k, t);
        m_ytSum[k][t][c][p] += v;
        if (v < m_ytMin[k][t][c][p])
            m_ytMin[k][t][c][p] = v;
        if (v > m_ytMax[k][t][c][p])
            m_ytMax[k][t][c][p] = v;
    }

    if (++m_ytCount[c] < m_refreshYt)
        return;
    m_ytCount[c] = 0;
    for (int t = 0; t < traces; ++t)
        m_ytSum[k][t][c][p] /= static_cast<float>(m_refreshYt);
    m_ytTimeStamp[k][c][p] = r.TimeStamp;

    if (p == kYtPoints - 1) {
        if (m_props.PlotYt.Update[k][c] == 1) {
            if (!m_switches.ytOverlay)
                m_views.clearYtStrip(c);
            m_views.drawYtBlock(k, c);
            m_views.refreshYtStrip(c);
        }
        resetYtBlock(k, c);
    }
    m_ytIndex[k][c] = (p + 1) % kYtPoints;
}

void PacketIntake::sampleNoise(const MeasurementRecord& r)
{
    const int k = m_kind;
    const int traces = visibleTraces(k);
    for (int t = 0; t < traces; ++t) {
        qint32 sample = 0;
        switch (k) {
        case 0: sample = forms::roundToInt32(static_cast<double>(traceValue(r, k, t)) * kNoiseScaleAngular); break;
        case 1: sample = static_cast<qint32>(r.value(k, t)); break;
        default: sample = forms::roundToInt32(static_cast<double>(traceValue(r, k, t)) * kNoiseScaleVectorAngle); break;
        }
        SortedInsert(m_noiseSamples[t], sample);
    }

    // Element 0 is the sentinel, so the set is complete with refresh + 1 elements.
    if (static_cast<qsizetype>(m_noiseSamples[0].size()) - 1 < m_refreshNoise)
        return;
    const int c = m_noiseChannel;
    for (int t = 0; t < traces; ++t) {
        if (m_props.Histogram.Update[k][c][t] == 1)
            m_views.drawHistogram(t);
    }
    if (m_switches.noiseInfoShown)
        m_views.refreshNoiseInfo();
    resetNoise();
}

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
        m_view3DAngle[0][c] = static_cast<float>(a / kDegreesPerRadian);
        m_view3DAngle[1][c] = static_cast<float>((b - 180.0) / kDegreesPerRadian);
        m_views.show3DAngles(c, a, b);
        m_views.setCubeAngles(c, m_view3DAngle[0][c], m_view3DAngle[1][c], 0.0f);
        m_views.renderCube(c, m_switches.ytOverlay);
        m_view3DUpdated[c] = true;
    }
    m_view3DSum[0][c] = 0.0f;
    m_view3DSum[1][c] = 0.0f;
    m_view3DCount[c] = 0;
}

void PacketIntake::resetTextMinMax()
{
    for (int k = 0; k < kKindCount; ++k)
        for (int t = 0; t < kTraceCount; ++t) {
            m_textMin[k][t].fill(initialMinimum(k));
            m_textMax[k][t].fill(initialMaximum(k));
        }
}

void PacketIntake::resetTextMinMax(int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    for (int k = 0; k < kKindCount; ++k)
        for (int t = 0; t < kTraceCount; ++t) {
            m_textMin[k][t][channel] = initialMinimum(k);
            m_textMax[k][t][channel] = initialMaximum(k);
        }
}

void PacketIntake::resetText()
{
    m_textCount.fill(0);
    for (auto& kind : m_textSum)
        for (auto& trace : kind)
            trace.fill(0.0);
}

void PacketIntake::resetYtBlock(int kind, int channel)
{
    for (int t = 0; t < kTraceCount; ++t) {
        m_ytSum[kind][t][channel].fill(0.0f);
        m_ytMin[kind][t][channel].fill(initialMinimum(kind));
        m_ytMax[kind][t][channel].fill(initialMaximum(kind));
    }
}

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
    for (auto& samples : m_noiseSamples)
        samples = freshSampleSet();
}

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
    case ViewMode::PlotDrift: break; // the drift measurement resets itself
    case ViewMode::View3D: reset3D(); break;
    }
}

bool PacketIntake::takeChannelSeen(int channel)
{
    const bool seen = m_channelSeen[channel];
    m_channelSeen[channel] = false;
    return seen;
}

bool PacketIntake::takeSystemErrorSeen()
{
    const bool seen = m_systemErrorSeen;
    m_systemErrorSeen = false;
    return seen;
}

} // namespace zl604
