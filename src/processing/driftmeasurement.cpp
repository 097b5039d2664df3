/*
 * Fills the drift slots from incoming records and reports progress. start or reset anchors every
 * Channel's slot grid at one tick. accumulateDriftRecord folds each record into the running mean
 * of its Channel's current slot for the selected kind, moves to the next slot on the grid, and
 * stops the measurement once isComplete holds. statusTick turns the elapsed time into the two bar
 * values and their texts. The views pointer may be null, and then progress is only kept as state.
 */
#include "processing/driftmeasurement.h"

#include "core/numberforms.h"
#include "properties/displayproperties.h"

#include <algorithm>

namespace zl604 {

QStringList driftDurationEntries()
{
    return {QStringLiteral("1 Sec"), QStringLiteral("5 Sec"), QStringLiteral("10 Sec"),
            QStringLiteral("30 Sec"), QStringLiteral("1 Min"), QStringLiteral("2 Min")};
}

int driftDurationMs(int index)
{
    // An index outside 0..5 falls back to 1000 ms, so a bad stored index still gives a valid slot
    // length.
    static constexpr std::array<int, 6> kMs{1000, 5000, 10000, 30000, 60000, 120000};
    return (index >= 0 && index < 6) ? kMs[index] : kMs[0];
}

namespace {
constexpr int kDurationEntries = 6;
constexpr QStringView kSecondsMask = u"#####0.0 s";
constexpr double kBarMaximum = 100.0;

// A bar value: the share as a percentage, kept on the bar. The limit is applied
// before the conversion, so a measurement left running far beyond its time (a
// Channel that stopped sending) cannot overflow the 16-bit value.
qint16 barValue(double part, double whole)
{
    // A zero whole gives 0 instead of dividing by zero. Worked values: 1500 of 5000 ms gives 30,
    // and 7000 of 5000 ms is held at 100.
    const double percent = whole > 0.0 ? part / whole * kBarMaximum : 0.0;
    return forms::roundToInt16(std::clamp(percent, 0.0, kBarMaximum));
}
} // namespace

DriftMeasurement::DriftMeasurement(const DriftProperties& properties, DriftViews* views, const QLocale& locale)
    : m_props(properties), m_views(views), m_locale(locale)
{
}

void DriftMeasurement::setDataKind(int kind)
{
    // A kind outside the range is clamped to the nearest valid kind instead of being refused.
    m_kind = std::clamp(kind, 0, kKindCount - 1);
}

void DriftMeasurement::setIntervalIndex(int index)
{
    m_intervalMs = driftDurationMs(index);
}

int DriftMeasurement::intervalIndex() const
{
    for (int i = 0; i < kDurationEntries; ++i)
        if (driftDurationMs(i) == m_intervalMs)
            return i;
    return 0;
}

void DriftMeasurement::start(qint64 nowMs)
{
    m_running = true;
    reset(nowMs);
}

void DriftMeasurement::stop()
{
    m_running = false;
    m_iconFrame = 0;
}

void DriftMeasurement::reset(qint64 nowMs)
{
    m_startTick = nowMs;
    // Every Channel's first slot starts at nowMs, and the means of every kind are cleared, not
    // only those of the current kind.
    m_slotDue.fill(nowMs);
    m_slotCount.fill(0);
    for (auto& kind : m_slotIndex)
        kind.fill(0);
    for (auto& kind : m_mean)
        for (auto& trace : kind)
            for (DriftSlotMeans& slotMeans : trace)
                slotMeans.fill(0.0F);
}

void DriftMeasurement::accumulateDriftRecord(const MeasurementRecord& record, qint64 nowMs)
{
    if (!m_running)
        return;
    const int c = record.Channel;
    if (c < 0 || c >= kChannelCount)
        return;
    const int k = m_kind;

    // The count restarts at 0 when a slot closes, so n is the number of records in this slot, this
    // one included. It keeps growing after the last slot, where no mean changes any more.
    const qint64 n = ++m_slotCount[c];
    const int p = m_slotIndex[k][c];
    if (p < kDriftSlots) {
        // Running mean: after n records the slot holds their arithmetic mean.
        for (int t = 0; t < visibleTraces(k); ++t) {
            float& mean = m_mean[k][t][c][p];
            const double m = mean;
            // Computed in double and stored as float: a mean of 2.0 after three records and a
            // fourth value of 6 gives 2 + 4/4 = 3.0.
            mean = static_cast<float>(m + (record.value(k, t) - m) / static_cast<double>(n));
        }
        // The record that reaches the boundary still counts for the old slot.
        // The next slot begins where the anchored grid says, not at this
        // record, so a late record does not push the following slots back.
        if (nowMs >= m_slotDue[c] + m_intervalMs) {
            m_slotIndex[k][c] = p + 1;
            // The slot start and the count are kept per Channel only and are shared by every kind,
            // while the slot index is kept per kind.
            m_slotDue[c] = m_startTick + static_cast<qint64>(p + 1) * m_intervalMs;
            m_slotCount[c] = 0;
            // Only Channels whose Update flag is 1 for this kind are passed to the view.
            if (m_props.Update[k][c] == 1 && m_views)
                m_views->driftSlotCompleted(k, c);
        }
    }

    // The measurement stops itself once complete, so driftMeasurementComplete fires once; later
    // records return at the first check.
    if (m_running && isComplete()) {
        m_running = false;
        if (m_views)
            m_views->driftMeasurementComplete();
    }
}

bool DriftMeasurement::isComplete() const
{
    // Only the current kind's slot indices are looked at.
    const auto& s = m_slotIndex[m_kind];
    const auto full = [&](int c) { return s[c] == kDriftSlotsFull; };
    if (!full(0) || !full(1))
        return false;
    // A Channel 2 that has closed no slot counts as absent, so Channels 0 and 1 full with Channel
    // 2 at 0 is already complete.
    if (s[2] <= 0)
        return true;
    if (!full(2) || !full(3))
        return false;
    if (s[4] <= 0)
        return true;
    return full(4) && full(5) && full(6) && full(7);
}

DriftProgress DriftMeasurement::statusTick(qint64 nowMs, bool captureRunning)
{
    // The icon advances modulo 8, and only while no capture animates its ticker.
    if (!captureRunning)
        m_iconFrame = (m_iconFrame + 1) % kDriftIconFrames;

    DriftProgress progress;
    progress.iconFrame = m_iconFrame;

    const double total = static_cast<double>(kDriftSlots) * m_intervalMs;
    // Elapsed time can pass the total: the bar then stays at 100, while the remaining time in the
    // text goes below zero.
    const double elapsed = static_cast<double>(nowMs - m_startTick);
    const double remaining = total - elapsed;
    progress.totalValue = barValue(elapsed, total);
    progress.totalText = QStringLiteral("Drift Measurement Elapsed Time: ") +
                         forms::formatMask(elapsed / 1000.0, kSecondsMask, m_locale) +
                         QStringLiteral(" (Remaining Time: ") +
                         forms::formatMask(remaining / 1000.0, kSecondsMask, m_locale) + QLatin1Char(')');

    // Channel 0 stands for all Channels.
    const double intoSlot = static_cast<double>(nowMs - m_slotDue[0]);
    // Measured from Channel 0's slot start. Once Channel 0 is full, that start no longer moves and
    // the bar stays at 100.
    progress.nextValue = barValue(intoSlot, m_intervalMs);
    progress.nextText = QStringLiteral("Drift Measurement Next Refresh: ") +
                        forms::formatMask((m_intervalMs - intoSlot) / 1000.0, kSecondsMask, m_locale);
    return progress;
}

DriftProgress DriftMeasurement::idleProgress()
{
    DriftProgress progress;
    // Both bar values and the icon frame keep their zero defaults.
    progress.totalText = QStringLiteral("Drift Measurement Elapsed Time");
    progress.nextText = QStringLiteral("Drift Measurement Next Refresh");
    return progress;
}

} // namespace zl604
