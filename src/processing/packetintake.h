#pragma once
// The hot path: every measurement record runs through one fixed pipeline —
// activity flags, the capture file, then the accumulator of the one view that is
// shown. Accumulators reduce the stream to blocks and tell the views when a block
// is complete; nothing here draws.

#include "processing/intakeclient.h"
#include "processing/measurementrecord.h"
#include "processing/sortedsamples.h"

#include <QtGlobal>

#include <array>
#include <span>

namespace zl604 {

struct DisplayProperties;
class KvxZL604Comm;
class TickClock;

inline constexpr int kYtPoints = 64;

template <typename T> using PerChannel = std::array<T, kChannelCount>;
template <typename T> using PerTraceChannel = std::array<PerChannel<T>, kTraceCount>;
template <typename T> using PerKindTraceChannel = std::array<PerTraceChannel<T>, kKindCount>;
using YtPoints = std::array<float, kYtPoints>;

// Initial (and reset) values of minima and maxima: outside each kind's range so
// that the first reading replaces them.
[[nodiscard]] float initialMinimum(int kind);
[[nodiscard]] float initialMaximum(int kind);

// The main window's switches the pipeline reads (menu check marks, visibility).
struct IntakeSwitches {
    bool mainWindowVisible = true;
    bool captureRunning = false;  // "Capture Data" checked
    bool ytOverlay = false;       // "Overlayed" checked
    bool noiseInfoShown = false;  // information grid shown
    bool driftRunning = false;    // drift measurement checked
    bool view3DAverage = false;   // 3D representation "Average" (else "Single")
    PerChannel<bool> frame3DOn{true, true, true, true, true, true, true, true};
};

class PacketIntake {
public:
    PacketIntake(const DisplayProperties& properties, const TickClock& clock, IntakeViews& views);
    // Without views yet: what is due is dropped until setViews names them.
    PacketIntake(const DisplayProperties& properties, const TickClock& clock);
    PacketIntake(const PacketIntake&) = delete;
    PacketIntake& operator=(const PacketIntake&) = delete;

    // The views that carry out what is due; they must outlive the intake.
    void setViews(IntakeViews& views) { m_views = &views; }

    void setCaptureSink(CaptureSink* sink) { m_capture = sink; }
    void setDriftSink(DriftSink* sink) { m_drift = sink; }

    IntakeSwitches& switches() { return m_switches; }
    const IntakeSwitches& switches() const { return m_switches; }

    // View state and refresh counts, set by the view control.
    void setViewMode(ViewMode mode) { m_viewMode = mode; }
    [[nodiscard]] ViewMode viewMode() const { return m_viewMode; }
    void setDataKind(int kind);
    [[nodiscard]] int dataKind() const { return m_kind; }
    void setRefreshRateText(int count);
    void setRefreshRateYt(int count);
    void setRefreshRateNoise(int count);
    void setRefreshRate3D(int count);
    [[nodiscard]] int refreshRateText() const { return m_refreshText; }
    [[nodiscard]] int refreshRateYt() const { return m_refreshYt; }
    [[nodiscard]] int refreshRateNoise() const { return m_refreshNoise; }
    [[nodiscard]] int refreshRate3D() const { return m_refresh3D; }
    void setNoiseChannel(int channel);
    [[nodiscard]] int noiseChannel() const { return m_noiseChannel; }

    // Handler of the component's PacketsReceived: always fetches every waiting
    // record first (so the queue is emptied even when nothing is processed),
    // then runs all of them. The event's count may already be stale when the
    // records are fetched, so the records themselves are what counts.
    void receivePackets(KvxZL604Comm& comm);

    // One batch of records as fetched from the component, in arrival order.
    void processBatch(std::span<const MeasurementRecord> records);

    // Resets of the accumulators, used by the view control and the reset command.
    void resetTextMinMax();
    void resetTextMinMax(int channel); // one Channel (the strip menu's Clear)
    void resetText();
    void resetYt();
    void resetNoise();
    void reset3D();
    void resetView(ViewMode mode);
    void resetMeasuringPacketCount() { m_measuringPacketCount = 0.0; }

    // Status flags read and cleared by the link-status tick.
    [[nodiscard]] bool takeChannelSeen(int channel);
    [[nodiscard]] bool takeSystemErrorSeen();
    [[nodiscard]] double measuringPacketCount() const { return m_measuringPacketCount; }
    // Records whose Channel lies outside 0..7: they cannot be shown and are skipped.
    [[nodiscard]] qint64 ignoredRecords() const { return m_ignoredRecords; }

    // --- accumulator contents for the views -----------------------------------
    // The text statistics by kind, trace and Channel (a trace a kind does not
    // have keeps its reset value).
    [[nodiscard]] PerKindTraceChannel<double> textSum() const;
    [[nodiscard]] PerKindTraceChannel<float> textMin() const;
    [[nodiscard]] PerKindTraceChannel<float> textMax() const;
    [[nodiscard]] int textCount(int channel) const { return m_text[channel].count; }

    [[nodiscard]] const YtPoints& ytMean(int kind, int trace, int channel) const { return m_ytSum[kind][trace][channel]; }
    [[nodiscard]] const YtPoints& ytMin(int kind, int trace, int channel) const { return m_ytMin[kind][trace][channel]; }
    [[nodiscard]] const YtPoints& ytMax(int kind, int trace, int channel) const { return m_ytMax[kind][trace][channel]; }
    [[nodiscard]] const std::array<qint32, kYtPoints>& ytTimeStamps(int kind, int channel) const { return m_ytTimeStamp[kind][channel]; }
    [[nodiscard]] int ytIndex(int kind, int channel) const { return m_ytIndex[kind][channel]; }
    [[nodiscard]] int ytCount(int channel) const { return m_ytCount[channel]; }

    // The noise sample set of trace t: the sentinel, then the samples in the
    // order they arrived; ascending when a complete set is handed to the views.
    [[nodiscard]] const SampleArray& noiseSamples(int trace) const { return m_noiseSamples[trace]; }

    [[nodiscard]] float view3DAngle(int which, int channel) const { return m_view3DAngle[which][channel]; }
    [[nodiscard]] bool view3DUpdated(int channel) const { return m_view3DUpdated[channel]; }
    [[nodiscard]] int view3DCount(int channel) const { return m_view3DCount[channel]; }

private:
    // Runs records from `from` on through the pipeline with the accumulator of
    // `mode`, one loop per view: up to the end of the batch or until the view
    // has changed. Returns where it stopped.
    template <typename Accumulate>
    std::size_t runRecords(std::span<const MeasurementRecord> records, std::size_t from, ViewMode mode,
                           Accumulate accumulate);
    void accumulateText(const MeasurementRecord& r, int c);
    void accumulateYt(const MeasurementRecord& r, int c);
    void sampleNoise(const MeasurementRecord& r);
    void accumulate3D(const MeasurementRecord& r, int c);
    void resetYtBlock(int kind, int channel);

    const DisplayProperties& m_props;
    const TickClock& m_clock;
    NullIntakeViews m_noViews;
    IntakeViews* m_views = &m_noViews;
    CaptureSink* m_capture = nullptr;
    DriftSink* m_drift = nullptr;
    IntakeSwitches m_switches;

    ViewMode m_viewMode = ViewMode::Text;
    int m_kind = 0;
    int m_refreshText = 50;
    int m_refreshYt = 1;
    int m_refreshNoise = 200;
    int m_refresh3D = 50;
    int m_noiseChannel = 0;

    double m_measuringPacketCount = 0.0;
    PerChannel<bool> m_channelSeen{};
    bool m_systemErrorSeen = false;
    qint64 m_ignoredRecords = 0;

    // One Channel's text statistics, its eight traces in the order the record
    // holds them (Vector Length X Y Z, Vector Angle X Y Z, Angular Data A B):
    // a record updates one contiguous block, which the compiler does in a few
    // vector operations.
    static constexpr int kTextTraces = 8;
    struct TextChannel {
        std::array<double, kTextTraces> sum{};
        std::array<float, kTextTraces> min{};
        std::array<float, kTextTraces> max{};
        int count = 0;
    };
    PerChannel<TextChannel> m_text{};

    PerChannel<int> m_ytCount{};
    std::array<PerChannel<int>, kKindCount> m_ytIndex{};
    PerKindTraceChannel<YtPoints> m_ytSum{};
    PerKindTraceChannel<YtPoints> m_ytMin{};
    PerKindTraceChannel<YtPoints> m_ytMax{};
    std::array<PerChannel<std::array<qint32, kYtPoints>>, kKindCount> m_ytTimeStamp{};

    std::array<SampleArray, kTraceCount> m_noiseSamples;

    PerChannel<int> m_view3DCount{};
    std::array<PerChannel<float>, 2> m_view3DSum{};
    std::array<PerChannel<float>, 2> m_view3DAngle{};
    PerChannel<bool> m_view3DUpdated{};
};

} // namespace zl604
