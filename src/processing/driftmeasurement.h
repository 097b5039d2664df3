#pragma once
// The drift measurement: per Channel and trace of the current data kind, the
// mean of every record received during each of 61 equal time slots. Slot
// boundaries are anchored to the start tick, so a late record never shifts the
// slots after it. The measurement tells its receiver when a Channel closed a
// slot (so the drift plot can draw it) and when every present Channel has
// filled all slots; the main window owns the start/stop command and the
// progress widgets, this class only supplies what they show.

#include "processing/intakeclient.h"
#include "processing/measurementrecord.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace zl604 {

struct DriftProperties;

inline constexpr int kDriftSlots = 61;
// Slot index of a Channel whose 61 slots are all filled.
inline constexpr int kDriftSlotsFull = kDriftSlots;
// Frames of the status icon's animation.
inline constexpr int kDriftIconFrames = 8;

using DriftSlotMeans = std::array<float, kDriftSlots>;

// Who is told about the measurement's progress (the main window).
class DriftViews {
public:
    virtual ~DriftViews() = default;
    // Channel c of kind k closed a slot and its drift plot is to be updated
    // (only called while the drift Update flag of the Channel is 1).
    virtual void driftSlotCompleted(int kind, int channel) = 0;
    // Every present Channel has filled its 61 slots; the measurement has
    // stopped taking records. Called once per measurement.
    virtual void driftMeasurementComplete() = 0;
};

// What the progress widgets show on a status tick.
// The slot lengths the drift list offers: "1 Sec" ... "2 Min".
[[nodiscard]] QStringList driftDurationEntries();
// The slot length of an entry, 1000 ... 120000 ms (the first for an index outside the list).
[[nodiscard]] int driftDurationMs(int index);

struct DriftProgress {
    qint16 totalValue = 0;   // vbapgbDriftMeasTotal, 0..100
    QString totalText;
    qint16 nextValue = 0;    // vbapgbDriftMeasNext, 0..100
    QString nextText;
    int iconFrame = 0;       // 0..7; picStatusDriftMeas shows image iconFrame + 1
};

class DriftMeasurement final : public DriftSink {
public:
    explicit DriftMeasurement(const DriftProperties& properties, DriftViews* views = nullptr,
                              const QLocale& locale = QLocale());

    void setViews(DriftViews* views) { m_views = views; }

    // The data kind whose slots are filled (the main window's current kind).
    void setDataKind(int kind);
    [[nodiscard]] int dataKind() const { return m_kind; }

    // Slot length from the duration list's item index (0 "1 Sec" .. 5 "2 Min").
    void setIntervalIndex(int index);
    [[nodiscard]] qint32 intervalMs() const { return m_intervalMs; }
    [[nodiscard]] int intervalIndex() const;

    // Start: the slots are reset at nowMs and records are taken from now on.
    void start(qint64 nowMs);
    // Stop: records are no longer taken; the means stay until the next reset.
    // Safe to call when already stopped.
    void stop();
    [[nodiscard]] bool isRunning() const { return m_running; }

    // Every slot of every kind, trace and Channel back to empty, slot 0 of
    // every Channel starting at nowMs. A running measurement keeps running.
    void reset(qint64 nowMs);

    // One record of Channel c (the intake calls this while the drift view is
    // shown and the measurement runs; ignored while stopped).
    void accumulateDriftRecord(const MeasurementRecord& record, qint64 nowMs) override;

    // Channels 0 and 1 are full, and Channels 2 and 3 when Channel 2 has
    // closed a slot, and Channels 4 to 7 when Channel 4 has.
    [[nodiscard]] bool isComplete() const;

    // One tick of the status timer while running: advances the icon unless a
    // data capture runs (its ticker animates then), and works out both bars.
    [[nodiscard]] DriftProgress statusTick(qint64 nowMs, bool captureRunning);
    // What the bars and the icon show while no measurement runs.
    [[nodiscard]] static DriftProgress idleProgress();

    // --- state for the drift plot and the drift charts ---------------------------
    [[nodiscard]] qint64 startTick() const { return m_startTick; }
    [[nodiscard]] qint64 slotDue(int channel) const { return m_slotDue[channel]; }
    [[nodiscard]] qint64 slotCount(int channel) const { return m_slotCount[channel]; }
    // Slots closed so far by Channel c for kind k (the slot being filled is not
    // counted); kDriftSlotsFull when all are filled.
    [[nodiscard]] int slotIndex(int kind, int channel) const { return m_slotIndex[kind][channel]; }
    [[nodiscard]] const DriftSlotMeans& means(int kind, int trace, int channel) const
    {
        return m_mean[kind][trace][channel];
    }
    [[nodiscard]] int iconFrame() const { return m_iconFrame; }

private:
    const DriftProperties& m_props;
    DriftViews* m_views = nullptr;
    QLocale m_locale;

    int m_kind = 0;
    qint32 m_intervalMs = 1000;
    bool m_running = false;
    qint64 m_startTick = 0;
    std::array<qint64, kChannelCount> m_slotDue{};
    std::array<qint64, kChannelCount> m_slotCount{};
    std::array<std::array<int, kChannelCount>, kKindCount> m_slotIndex{};
    std::array<std::array<std::array<DriftSlotMeans, kChannelCount>, kTraceCount>, kKindCount> m_mean{};
    int m_iconFrame = 0;
};

} // namespace zl604
