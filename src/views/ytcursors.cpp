/*
 * Holds the cursor lines, snapped point indices and drag state of each Channel, plus the selected
 * Channel read by the cursor window. Place gives the lines their first positions once and later
 * keeps them inside a resized strip. Press selects the Channel, re-snaps the time cursors and
 * grabs a line. Move drags the grabbed line and can pull the amplitude cursors onto a trace, and
 * release ends the drag. Readout collects ranges, cursor rows and times for the selected Channel.
 */
#include "views/ytcursors.h"

#include <algorithm>

namespace zl604 {

namespace {
// Where the time cursors start: a quarter and three quarters into the sweep.
constexpr std::array<qint32, 2> kStartIndex{16, 48};

// Half-open bounds: on a strip 200 wide, x from 0 up to just under 200 counts as inside.
bool inside(float x, float y, QSize strip)
{
    return x >= 0.0F && y >= 0.0F && x < static_cast<float>(strip.width()) && y < static_cast<float>(strip.height());
}
} // namespace

void YtCursors::place(int c, QSize strip)
{
    // A collapsed strip leaves everything untouched, and placed stays false, so the first
    // placement waits for a real size.
    if (strip.width() <= 0 || strip.height() <= 0)
        return;
    YtChannelCursors& cur = m_channels[c];
    if (!cur.placed) {
        // On a strip 401 wide the step is 400/63, about 6.35, so the time lines start near columns
        // 101.6 and 304.8.
        const float step = ytPointStep(strip.width());
        cur.index = kStartIndex;
        cur.lines.t1x = step * static_cast<float>(kStartIndex[0]);
        cur.lines.t2x = step * static_cast<float>(kStartIndex[1]);
        // Integer division: a height of 101 puts the amplitude lines on rows 25 and 75.
        cur.lines.y1y = static_cast<float>(strip.height() / 4);
        cur.lines.y2y = static_cast<float>(strip.height() * 3 / 4);
        cur.placed = true;
        return;
    }
    // Lines keep their pixel positions but are clamped to the last column and row; the stored
    // indices change only at the next snap.
    const float right = static_cast<float>(strip.width() - 1);
    const float bottom = static_cast<float>(strip.height() - 1);
    cur.lines.t1x = std::clamp(cur.lines.t1x, 0.0F, right);
    cur.lines.t2x = std::clamp(cur.lines.t2x, 0.0F, right);
    cur.lines.y1y = std::clamp(cur.lines.y1y, 0.0F, bottom);
    cur.lines.y2y = std::clamp(cur.lines.y2y, 0.0F, bottom);
}

void YtCursors::snapTimeCursor(int c, int n, float x, int stripWidth)
{
    const float step = ytPointStep(stripWidth);
    // The index and the line are set together, so the line sits exactly on the point's column.
    const qint32 i = ytSnapIndex(x, step);
    YtChannelCursors& cur = m_channels[c];
    cur.index[n] = i;
    (n == 0 ? cur.lines.t1x : cur.lines.t2x) = step * static_cast<float>(i);
}

YtPressOutcome YtCursors::press(int c, bool leftButton, float x, float y, const YtStripContext& context)
{
    // Any press selects the Channel, even with the right button or the cursors off, so the
    // read-out follows the clicked strip.
    m_selectedChannel = static_cast<qint16>(c);
    YtPressOutcome outcome;
    if (!context.cursorsOn || !leftButton)
        return outcome;
    YtChannelCursors& cur = m_channels[c];
    if (!context.driftView) {
        // After a resize the lines may sit between points; put them back on points first.
        snapTimeCursor(c, 0, cur.lines.t1x, context.strip.width());
        snapTimeCursor(c, 1, cur.lines.t2x, context.strip.width());
    }
    cur.drag = ytGrabTest(cur.lines, x, y);
    outcome.grabbed = cur.drag != YtCursorDrag::None;
    // The dragging pointer is never shown in the drift view.
    outcome.customPointer = outcome.grabbed && !context.driftView;
    return outcome;
}

bool YtCursors::move(int c, bool leftHeld, float x, float y, YtFollowKeys keys, const YtStripContext& context,
                     const YtSweep& sweep, const YtProperties& props, int kind, YtMode mode)
{
    // A move outside the strip is ignored, so a line can only be dragged to positions inside it.
    if (!leftHeld || !inside(x, y, context.strip))
        return false;
    YtChannelCursors& cur = m_channels[c];
    switch (cur.drag) {
    case YtCursorDrag::None:
        return false;
    case YtCursorDrag::AmplitudeY1:
        // Amplitude lines take the raw, possibly fractional, row.
        cur.lines.y1y = y;
        break;
    case YtCursorDrag::AmplitudeY2:
        cur.lines.y2y = y;
        break;
    case YtCursorDrag::TimeT1:
    case YtCursorDrag::TimeT2: {
        const int n = cur.drag == YtCursorDrag::TimeT1 ? 0 : 1;
        snapTimeCursor(c, n, x, context.strip.width());
        if (keys.shift || keys.ctrl)
            followTrace(c, n, keys, context, sweep, props, kind, mode);
        break;
    }
    }
    return true;
}

void YtCursors::followTrace(int c, int n, YtFollowKeys keys, const YtStripContext& context, const YtSweep& sweep,
                            const YtProperties& props, int kind, YtMode mode)
{
    // Shift alone picks trace 0, Ctrl alone trace 1, and both trace 2.
    const int t = keys.shift && keys.ctrl ? 2 : keys.shift ? 0 : 1;
    // The amplitude cursors stay put unless the trace is shown for this kind, the sweep is valid
    // and the trace's visibility flag is exactly 1.
    if (t >= visibleTraces(kind) || !sweep.shownValid(kind, c) || props.TraceVisible[kind][c][t] != 1)
        return;
    YtChannelCursors& cur = m_channels[c];
    const int i = cur.index[n];
    const int height = context.strip.height();
    const YtRowMapping m = ytRowMapping(props.RangeMin[kind][c][t], props.RangeMax[kind][c][t], height);
    // A value above the range maps to a negative row; such rows leave the line where it was.
    const auto moveTo = [height](float& line, qint32 row) {
        if (row >= 0 && row <= height - 1)
            line = static_cast<float>(row);
    };
    // Time cursor n moves the amplitude cursor with the same number; in MinMax mode the other one
    // goes to the minimum at that point.
    float& same = n == 0 ? cur.lines.y1y : cur.lines.y2y;
    float& other = n == 0 ? cur.lines.y2y : cur.lines.y1y;
    moveTo(same, m.row(sweep.shownValue(kind, c, t)[i]));
    if (mode == YtMode::MinMax)
        moveTo(other, m.row(sweep.shownMin(kind, c, t)[i]));
}

bool YtCursors::release(int c, const YtStripContext& context)
{
    // In the drift view the drag state is left as it is and false is returned, so the pointer is
    // not reset.
    if (context.driftView)
        return false;
    m_channels[c].drag = YtCursorDrag::None;
    return true;
}

YtCursorReadout YtCursors::readout(const YtSweep& sweep, const YtProperties& props, int kind, int stripHeight) const
{
    // Reads the selected Channel, which is the last strip pressed or the one set through
    // setSelectedChannel.
    const int c = m_selectedChannel;
    const YtChannelCursors& cur = m_channels[c];
    YtCursorReadout r;
    r.kind = kind;
    r.channel = c;
    r.stripHeight = stripHeight;
    for (int t = 0; t < kTraces; ++t) {
        r.rangeMin[t] = props.RangeMin[kind][c][t];
        r.rangeMax[t] = props.RangeMax[kind][c][t];
    }
    r.cursorY1 = cur.lines.y1y;
    r.cursorY2 = cur.lines.y2y;
    r.timeValid = sweep.shownValid(kind, c);
    // The stored indices are the start points 16 and 48 or the snapped points, always within
    // 0..63.
    r.time1 = sweep.relTime(c)[cur.index[0]];
    r.time2 = sweep.relTime(c)[cur.index[1]];
    return r;
}

} // namespace zl604
