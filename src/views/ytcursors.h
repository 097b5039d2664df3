#pragma once
// The cursors of the Y/t strips: two time cursors (vertical lines that always
// stand on a point of the sweep) and two amplitude cursors (horizontal lines)
// per Channel, what the mouse does to them, and what the cursor window reads.

#include "properties/displayproperties.h"
#include "views/ytgeometry.h"
#include "views/ytsweep.h"

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>

namespace zl604 {

struct YtChannelCursors {
    YtCursorLines lines;
    std::array<qint32, 2> index{};   // YtCursorIndex: point of time cursor 1 and 2
    YtCursorDrag drag = YtCursorDrag::None;
    bool placed = false;             // the lines got their first positions
};

// What a mouse event over a strip needs to know besides its position.
struct YtStripContext {
    QSize strip;                     // inner size of the strip
    bool cursorsOn = false;          // the Cursors command is checked
    bool driftView = false;          // the strips show the drift plot
};

struct YtPressOutcome {
    bool grabbed = false;            // a line is now being dragged
    bool customPointer = false;      // show the dragging pointer
};

// Keys held during a drag of a time cursor: the amplitude cursors then follow
// a trace (Shift: trace 0, Ctrl: trace 1, both: trace 2).
struct YtFollowKeys {
    bool shift = false;
    bool ctrl = false;
};

class YtCursors {
public:
    [[nodiscard]] int selectedChannel() const { return m_selectedChannel; }
    void setSelectedChannel(int channel) { m_selectedChannel = static_cast<qint16>(channel); }

    [[nodiscard]] const YtChannelCursors& channel(int c) const { return m_channels[c]; }

    // The strip of Channel c has a (new) size: the lines get their starting
    // positions the first time; afterwards they keep their pixels but are kept
    // inside the strip, where the mouse can still reach them.
    void place(int c, QSize strip);

    // Puts time cursor n (0 or 1) of Channel c on the point nearest to column x.
    void snapTimeCursor(int c, int n, float x, int stripWidth);

    // Mouse press on the strip of Channel c at (x, y).
    YtPressOutcome press(int c, bool leftButton, float x, float y, const YtStripContext& context);

    // Mouse move; true when a line was dragged (the read-out is due).
    bool move(int c, bool leftHeld, float x, float y, YtFollowKeys keys, const YtStripContext& context,
              const YtSweep& sweep, const YtProperties& props, int kind, YtMode mode);

    // Mouse release; true when a drag ended here (the normal pointer is due).
    bool release(int c, const YtStripContext& context);

    // The numbers behind the cursor window for the selected Channel.
    [[nodiscard]] YtCursorReadout readout(const YtSweep& sweep, const YtProperties& props, int kind,
                                          int stripHeight) const;

private:
    void followTrace(int c, int n, YtFollowKeys keys, const YtStripContext& context, const YtSweep& sweep,
                     const YtProperties& props, int kind, YtMode mode);

    std::array<YtChannelCursors, kChannels> m_channels{};
    qint16 m_selectedChannel = 0;    // YtSelectedChannel
};

} // namespace zl604
