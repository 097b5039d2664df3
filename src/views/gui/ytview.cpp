/*
 * Draws the Y/t and drift strips: one strip per Channel, with scale labels for each trace at its
 * left, a one-pixel frame and four cursor lines. Drawing is deferred: clearStrip and paintTraces
 * only record a pending fill colour and sweeps in m_pending, and settle writes them into the
 * strip's image when the strip paints, when the image is requested, or once 64 sweeps have piled
 * up. drawBlock hands an intake block to m_sweep, updates scale labels whose range moved, and
 * queues a sweep; in drift mode strip redraws are left to whoever handles stripRedrawNeeded. Mouse
 * events on the strips reach eventFilter and go to m_cursors, and the cursor line widgets follow
 * its positions.
 */
#include "views/gui/ytview.h"
#include "views/gui/deviceimage.h"

#include "core/gui/colors.h"
#include "core/numberforms.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <utility>

namespace zl604 {

// One Channel's drawing surface: the sweeps go into the image, the widget
// shows it as it is.
class YtStrip final : public QWidget {
public:
    // The settle callback runs at the start of every paint, so pending clears and sweeps reach the
    // image before it is shown.
    explicit YtStrip(QWidget* parent, std::function<void()> settle) : QWidget(parent), m_settle(std::move(settle))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Public: YtView fills, reads and hands out this image directly.
    QImage image;

    // A new size (or pixel density) gets a new image; false when neither changed.
    bool fitImage()
    {
        // Keeps the existing image, and whatever was drawn in it, while the size and pixel density
        // stay the same.
        if (fitsDevice(image, size(), devicePixelRatio()))
            return false;
        image = deviceImage(size(), devicePixelRatio());
        return true;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        m_settle();
        QPainter p(this);
        p.drawImage(0, 0, image);
    }

private:
    std::function<void()> m_settle;
};

namespace {
constexpr int kMargin = 4;         // around the frame's content and between strips
constexpr int kLabelGap = 4;       // between the label columns
constexpr int kMinStripWidth = 2 * kYtSweepPoints;  // two pixels per point of a sweep
// Past this many queued sweeps, paintTraces settles them without waiting for a paint.
constexpr std::size_t kMaxPendingSweeps = 64;
// The widest scale label: the start value of the Vector Length auto range.
const QString kWidestLabel = QStringLiteral("X:-100000000");

// Indices into ChannelWidgets::frame, in the same order as kFrameNames.
enum FrameLine { FrameTop, FrameBottom, FrameLeft, FrameRight };
// Indices into ChannelWidgets::cursorLines, in the same order as kCursorNames.
enum CursorLine { CursT1, CursT2, CursY1, CursY2 };

// indexed("picYt", 3) gives "picYt_3".
QString indexed(const char* stem, int channel)
{
    return QString::fromLatin1(stem) + QLatin1Char('_') + QString::number(channel);
}

void setFill(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// Lines ignore the mouse, so presses on a cursor line fall through to the strip below and reach
// the event filter.
QWidget* lineWidget(QWidget* parent, const QString& name)
{
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    // Needed for the palette Window colour set by setFill to show as the line's colour.
    line->setAutoFillBackground(true);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}
} // namespace

YtView::YtView(DisplayProperties& properties, const PacketIntake& intake, QWidget* parent)
    : QWidget(parent), m_props(properties), m_intake(intake), m_kind(intake.dataKind())
{
    setObjectName(QStringLiteral("picDisplayYt"));
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("picYtFrame"));
    m_frame->setAutoFillBackground(true);

    static const char* const kFrameNames[] = {"lineYtFrameTop", "lineYtFrameBottom", "lineYtFrameLeft",
                                              "lineYtFrameRight"};
    static const char* const kCursorNames[] = {"lineYtCursT1", "lineYtCursT2", "lineYtCursY1", "lineYtCursY2"};
    for (int c = 0; c < kChannels; ++c) {
        ChannelWidgets& w = m_channels[c];
        // Each strip's settle callback captures its own Channel index.
        w.strip = new YtStrip(m_frame, [this, c] { settle(c); });
        w.strip->setObjectName(indexed("picYt", c));
        w.strip->installEventFilter(this);
        for (int t = 0; t < kTraces; ++t) {
            const QString number = QString::number(t + 1);
            w.top[t] = new QLabel(m_frame);
            // The trace number is 1-based and comes before the Channel: trace index 1 on Channel 0
            // is "lblYtScaleYmax_2_0".
            w.top[t]->setObjectName(QStringLiteral("lblYtScaleYmax_") + number + QLatin1Char('_') + QString::number(c));
            w.bottom[t] = new QLabel(m_frame);
            w.bottom[t]->setObjectName(QStringLiteral("lblYtScaleYmin_") + number + QLatin1Char('_') +
                                       QString::number(c));
        }
        for (int i = 0; i < 4; ++i) {
            w.frame[i] = lineWidget(m_frame, indexed(kFrameNames[i], c));
            w.cursorLines[i] = lineWidget(w.strip, indexed(kCursorNames[i], c));
            // Kept hidden until showCursorLines makes them visible.
            w.cursorLines[i]->hide();
        }
    }
    // layoutStrips also creates the strip images and queues their first redraw.
    applyColours();
    layoutStrips();
}

YtView::~YtView() = default;

// ---- view state ----------------------------------------------------------------

void YtView::setDataKind(int kind)
{
    // A repeated kind does nothing; a new one re-colours and redraws everything.
    if (kind == m_kind)
        return;
    m_kind = kind;
    applyProperties();
}

void YtView::setMinMaxMode(bool minMax)
{
    // Affects only blocks taken and sweeps queued afterwards; nothing already drawn is redrawn.
    m_mode = minMax ? YtMode::MinMax : YtMode::Mean;
}

void YtView::setCursorsShown(bool shown)
{
    m_cursorsShown = shown;
    showCursorLines();
}

void YtView::setDriftMode(bool drift)
{
    if (drift == m_drift)
        return;
    m_drift = drift;
    for (ChannelWidgets& w : m_channels)
        w.strip->unsetCursor();
    applyProperties();
}

// ---- drawing -------------------------------------------------------------------

void YtView::clearStrip(int channel)
{
    // The fill comes from the drift or Y/t properties for the kind currently shown.
    const Colour background = m_drift ? m_props.Drift.ColPlotB[m_kind] : m_props.PlotYt.ColPlotB[m_kind];
    // Whatever was still to be drawn would be cleared away at once.
    PendingDrawing& pending = m_pending[channel];
    // The image itself is untouched until settle.
    pending.clear = true;
    pending.background = toQColor(background).rgb();
    pending.sweeps.clear();
}

void YtView::drawBlock(int kind, int channel)
{
    const YtTakeResult taken =
        m_sweep.takeBlock(ytBlockFromIntake(m_intake, kind, channel), kind, channel, m_mode, m_props.PlotYt);
    const YtProperties& yt = m_props.PlotYt;
    for (int t = 0; t < kTraces; ++t) {
        // Labels change only when the range moved, the block is of the kind on screen, and the
        // view is not in drift mode.
        if (taken.rangeMoved[t] && kind == m_kind && !m_drift)
            setScaleLabelTexts(channel, t, ytScaleLabelText(kind, t, yt.RangeMax[kind][channel][t]),
                               ytScaleLabelText(kind, t, yt.RangeMin[kind][channel][t]));
    }
    paintTraces(kind, channel);
}

void YtView::redrawSnapshot(int channel)
{
    // Before the first sweep of a kind there is nothing to show again; drawing
    // the empty snapshot would put a made-up zero line on the strip.
    if (m_drift || !m_sweep.shownValid(m_kind, channel))
        return;
    paintTraces(m_kind, channel);
}

void YtView::paintTraces(int kind, int channel)
{
    Sweep sweep;
    sweep.mode = m_mode;
    const YtProperties& yt = m_props.PlotYt;
    // Only the first visibleTraces(kind) traces are looked at, and only those whose TraceVisible
    // is exactly 1 are added, packed from index 0 up.
    for (int t = 0; t < visibleTraces(kind); ++t) {
        if (yt.TraceVisible[kind][channel][t] != 1)
            continue;
        TraceSweep& trace = sweep.traces[static_cast<std::size_t>(sweep.traceCount++)];
        trace.values = m_sweep.shownValue(kind, channel, t);
        trace.minima = m_sweep.shownMin(kind, channel, t);
        trace.rangeMin = yt.RangeMin[kind][channel][t];
        trace.rangeMax = yt.RangeMax[kind][channel][t];
        trace.colour = toQColor(yt.ColTrace[kind][t]).rgb();
    }
    // With no visible trace, nothing is queued.
    if (sweep.traceCount == 0)
        return;
    std::vector<Sweep>& sweeps = m_pending[channel].sweeps;
    sweeps.push_back(sweep);
    // Overlaid sweeps pile up while nothing repaints (a minimised window):
    // now and then they are painted anyway.
    if (sweeps.size() >= kMaxPendingSweeps)
        settle(channel);
}

void YtView::settle(int channel) const
{
    PendingDrawing& pending = m_pending[channel];
    QImage& image = m_channels[channel].strip->image;
    // The fill comes first, so sweeps queued after a clear end up on top of it.
    if (pending.clear)
        image.fill(pending.background);
    // A pending fill with no sweeps still clears the flag, so the next settle does not fill again.
    if (pending.sweeps.empty()) {
        pending.clear = false;
        return;
    }
    // Sweep pixels are computed in logical pixels.
    const QSize logical = logicalSize(image);
    // At one device pixel per logical pixel the points are written straight
    // into the image; on a denser screen a painter widens them to whole
    // logical pixels.
    const bool direct = image.devicePixelRatio() == 1.0 && image.format() == QImage::Format_RGB32;
    // The painter is begun only in the non-direct case; it ends when it goes out of scope.
    QPainter painter;
    if (!direct) {
        painter.begin(&image);
        alignPenToPixels(painter);
    }
    for (const Sweep& sweep : pending.sweeps) {
        for (int t = 0; t < sweep.traceCount; ++t) {
            const TraceSweep& trace = sweep.traces[static_cast<std::size_t>(t)];
            const std::vector<QPoint> pixels =
                ytSweepPixels(trace.values, trace.minima, sweep.mode, trace.rangeMin, trace.rangeMax, logical);
            if (direct) {
                // The pixels lie inside the image and the colour is opaque: they are
                // set straight into the RGB32 rows, as a one-pixel pen paints them.
                uchar* bits = image.bits();
                const qsizetype rowBytes = image.bytesPerLine();
                for (const QPoint& pixel : pixels)
                    reinterpret_cast<QRgb*>(bits + pixel.y() * rowBytes)[pixel.x()] = trace.colour;
            } else {
                painter.setPen(QPen(QColor(trace.colour), 1));
                painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
            }
        }
    }
    // Reset only after every queued sweep has been written.
    pending.clear = false;
    pending.sweeps.clear();
}

void YtView::refreshStrip(int channel)
{
    // The repaint this schedules runs settle first.
    m_channels[channel].strip->update();
}

void YtView::redrawStrip(int channel)
{
    // The strip is cleared and then refilled: in drift mode by the receiver of stripRedrawNeeded,
    // otherwise from the last snapshot.
    clearStrip(channel);
    if (m_drift)
        emit stripRedrawNeeded(channel);
    else
        redrawSnapshot(channel);
    refreshStrip(channel);
}

void YtView::refreshScaleLabels()
{
    const QLocale locale;
    for (int c = 0; c < kChannels; ++c) {
        for (int t = 0; t < kTraces; ++t) {
            // Drift mode takes its visibility and ranges from the drift properties, otherwise from
            // the Y/t properties, in both cases for the kind on screen.
            const YtScaleLabelPair pair =
                m_drift ? ytScaleLabelPair(m_kind, t, m_props.Drift.TraceVisible[m_kind][c][t],
                                           m_props.Drift.RangeMax[m_kind][c][t], m_props.Drift.RangeMin[m_kind][c][t],
                                           locale)
                        : ytScaleLabelPair(m_kind, t, m_props.PlotYt.TraceVisible[m_kind][c][t],
                                           m_props.PlotYt.RangeMax[m_kind][c][t],
                                           m_props.PlotYt.RangeMin[m_kind][c][t], locale);
            setScaleLabelTexts(c, t, pair.top, pair.bottom);
            m_channels[c].top[t]->setVisible(pair.visible);
            m_channels[c].bottom[t]->setVisible(pair.visible);
        }
    }
}

void YtView::setScaleLabelTexts(int channel, int trace, const QString& top, const QString& bottom)
{
    // Unchanged texts are left alone: a label's setText costs a relayout.
    QLabel* upper = m_channels[channel].top[trace];
    QLabel* lower = m_channels[channel].bottom[trace];
    if (upper->text() != top)
        upper->setText(top);
    if (lower->text() != bottom)
        lower->setText(bottom);
}

void YtView::applyColours()
{
    const int k = m_kind;
    const bool drift = m_drift;
    const Colour back = drift ? m_props.Drift.ColBack[k] : m_props.PlotYt.ColBack[k];
    const Colour frame = drift ? m_props.Drift.ColFrame[k] : m_props.PlotYt.ColFrame[k];
    setFill(m_frame, toQColor(back));
    for (ChannelWidgets& w : m_channels) {
        for (int t = 0; t < kTraces; ++t) {
            const QColor trace = toQColor(drift ? m_props.Drift.ColTrace[k][t] : m_props.PlotYt.ColTrace[k][t]);
            setTextColour(w.top[t], trace);
            setTextColour(w.bottom[t], trace);
        }
        for (QWidget* line : w.frame)
            setFill(line, toQColor(frame));
        // The drift plot has no cursors; its lines keep the Y/t colour.
        if (!drift) {
            for (QWidget* line : w.cursorLines)
                setFill(line, toQColor(m_props.PlotYt.ColCursor[k]));
        }
    }
}

void YtView::applyProperties()
{
    // Colours first; then every strip is cleared and redrawn, the labels are rewritten, and cursor
    // visibility follows the mode.
    applyColours();
    for (int c = 0; c < kChannels; ++c)
        redrawStrip(c);
    refreshScaleLabels();
    showCursorLines();
}

// ---- layout --------------------------------------------------------------------

void YtView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    for (int c = 0; c < kChannels; ++c) {
        // Cursors get their starting places from the strip's real size once the view is shown.
        m_cursors.place(c, m_channels[c].strip->size());
        placeCursorLines(c);
    }
}

void YtView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutStrips();
}

QSize YtView::minimumSizeHint() const
{
    // Each strip as high as its top and bottom scale labels together, so that
    // they never run into each other, and wide enough for a pixel per point.
    const QFontMetrics fm(m_channels[0].top[0]->font());
    const int labelWidth = fm.horizontalAdvance(kWidestLabel) + kLabelGap;
    // Margin, one label column per trace, margin, and one pixel for the frame's left line.
    const int stripLeft = kMargin + kTraces * labelWidth + kMargin + 1;
    const int slot = 2 * fm.height() + kMargin + 2;
    return {stripLeft + kMinStripWidth + kMargin + 1, kMargin + kChannels * slot};
}

void YtView::layoutStrips()
{
    // The frame widget covers the whole view and supplies the background fill.
    m_frame->setGeometry(rect());
    const QFontMetrics fm(m_channels[0].top[0]->font());
    const int labelWidth = fm.horizontalAdvance(kWidestLabel) + kLabelGap;
    const int labelHeight = fm.height();
    const int stripLeft = kMargin + kTraces * labelWidth + kMargin + 1;
    const int stripWidth = std::max(1, width() - stripLeft - kMargin - 1);
    // The height less the top margin is split evenly among the Channels; a slot of 50 gives a
    // strip 44 high, and Channel 2 then starts at 4 + 100 + 1 = 105.
    const int slot = std::max(3, (height() - kMargin) / kChannels);
    const int stripHeight = std::max(1, slot - kMargin - 2);

    for (int c = 0; c < kChannels; ++c) {
        ChannelWidgets& w = m_channels[c];
        // The extra pixel leaves room for the frame's top line above the strip.
        const int top = kMargin + c * slot + 1;
        w.strip->setGeometry(stripLeft, top, stripWidth, stripHeight);
        // The four frame lines sit one pixel outside the strip on each side.
        w.frame[FrameTop]->setGeometry(stripLeft - 1, top - 1, stripWidth + 2, 1);
        w.frame[FrameBottom]->setGeometry(stripLeft - 1, top + stripHeight, stripWidth + 2, 1);
        w.frame[FrameLeft]->setGeometry(stripLeft - 1, top - 1, 1, stripHeight + 2);
        w.frame[FrameRight]->setGeometry(stripLeft + stripWidth, top - 1, 1, stripHeight + 2);
        for (int t = 0; t < kTraces; ++t) {
            const int x = kMargin + t * labelWidth;
            // The top label starts on the frame's top line, and the bottom label ends on the
            // frame's bottom line.
            w.top[t]->setGeometry(x, top - 1, labelWidth - kLabelGap, labelHeight);
            w.bottom[t]->setGeometry(x, top + stripHeight + 1 - labelHeight, labelWidth - kLabelGap, labelHeight);
        }
        // The cursors get their starting places when the view is first shown
        // (showEvent), not from whatever size the hidden view was built with.
        if (isVisible())
            m_cursors.place(c, w.strip->size());
        // A new image: what was pending for the old one is cleared by the redraw.
        if (w.strip->fitImage())
            redrawStrip(c);
        // Placed on every layout, so the lines follow the strip's new size.
        placeCursorLines(c);
    }
    refreshScaleLabels();
}

void YtView::placeCursorLines(int channel)
{
    ChannelWidgets& w = m_channels[channel];
    const YtCursorLines& lines = m_cursors.channel(channel).lines;
    const int width = w.strip->width();
    const int height = w.strip->height();
    // Each T line is a one-pixel column of full strip height, and each Y line a one-pixel row of
    // full strip width, at rounded cursor positions.
    w.cursorLines[CursT1]->setGeometry(forms::roundToInt32(lines.t1x), 0, 1, height);
    w.cursorLines[CursT2]->setGeometry(forms::roundToInt32(lines.t2x), 0, 1, height);
    w.cursorLines[CursY1]->setGeometry(0, forms::roundToInt32(lines.y1y), width, 1);
    w.cursorLines[CursY2]->setGeometry(0, forms::roundToInt32(lines.y2y), width, 1);
}

void YtView::showCursorLines()
{
    // Cursor lines are shown only when cursors are enabled and the view is not in drift mode.
    const bool visible = m_cursorsShown && !m_drift;
    for (ChannelWidgets& w : m_channels)
        for (QWidget* line : w.cursorLines)
            line->setVisible(visible);
}

// ---- accessors -----------------------------------------------------------------

const QImage& YtView::stripImage(int channel) const
{
    // Pending drawing is settled first, so the image returned matches what the screen would show.
    settle(channel);
    return m_channels[channel].strip->image;
}

QImage& YtView::stripCanvas(int channel)
{
    // Settled first as well, so anything drawn directly into this image goes on top of the queued
    // sweeps.
    settle(channel);
    return m_channels[channel].strip->image;
}

QWidget* YtView::strip(int channel) const
{
    return m_channels[channel].strip;
}

QSize YtView::stripSize(int channel) const
{
    // The size of the image rather than of the widget; the two differ until the strip's fitImage
    // has run.
    return logicalSize(m_channels[channel].strip->image);
}

YtCursorWindowTexts YtView::cursorWindowTexts(const QString& productName, const QString& kindName) const
{
    // The readout is for the selected Channel and uses its strip's logical height.
    const int c = m_cursors.selectedChannel();
    YtCursorReadout readout = m_cursors.readout(m_sweep, m_props.PlotYt, m_kind, stripSize(c).height());
    readout.productName = productName;
    readout.kindName = kindName;
    return ytCursorWindowTexts(readout);
}

// ---- mouse ---------------------------------------------------------------------

int YtView::channelOf(QObject* watched) const
{
    for (int c = 0; c < kChannels; ++c)
        if (m_channels[c].strip == watched)
            return c;
    // Any object that is not a strip gives -1.
    return -1;
}

YtStripContext YtView::stripContext(int channel) const
{
    return YtStripContext{stripSize(channel), m_cursorsShown, m_drift};
}

bool YtView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only presses, moves and releases are taken; all other events go to the base filter.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const int c = channelOf(watched);
    if (c < 0)
        return QWidget::eventFilter(watched, event);

    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF pos = mouse->position();
    const auto x = static_cast<float>(pos.x());
    const auto y = static_cast<float>(pos.y());
    YtStrip* strip = m_channels[c].strip;

    if (type == QEvent::MouseButtonPress) {
        const YtPressOutcome outcome =
            m_cursors.press(c, mouse->button() == Qt::LeftButton, x, y, stripContext(c));
        // The drag pointer is set only when press asks for it; release clears it again.
        if (outcome.customPointer)
            strip->setCursor(kDragPointer);
        placeCursorLines(c);
        emit stripPressed(c);
        emit cursorsChanged();
        // Handled presses are consumed, so the strip itself never sees them.
        return true;
    }
    if (type == QEvent::MouseMove) {
        const YtFollowKeys keys{mouse->modifiers().testFlag(Qt::ShiftModifier),
                                mouse->modifiers().testFlag(Qt::ControlModifier)};
        // Lines move and cursorsChanged is emitted only when move reports a change; every move
        // over a strip is still consumed.
        if (m_cursors.move(c, mouse->buttons().testFlag(Qt::LeftButton), x, y, keys, stripContext(c), m_sweep,
                           m_props.PlotYt, m_kind, m_mode)) {
            placeCursorLines(c);
            emit cursorsChanged();
        }
        return true;
    }
    // Any other mouse event here is a release, for any button.
    if (m_cursors.release(c, stripContext(c)))
        strip->unsetCursor();
    // A right-button release also asks for the context menu at the global pointer position.
    if (mouse->button() == Qt::RightButton)
        emit contextMenuRequested(c, mouse->globalPosition().toPoint());
    return true;
}

} // namespace zl604
