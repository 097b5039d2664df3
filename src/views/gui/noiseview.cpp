/*
 * Shows the noise analysis of one channel: for each visible trace, a framed histogram picture with
 * its axis-limit labels and an optional grid of figures. drawHistogram builds a histogram from the
 * intake's noise samples, sets the axis limits and paints it into the picture's off-screen image.
 * refreshInfo fills the grids from the valid histograms, while applyProperties and
 * redrawHistograms repaint from the kept histograms after colour or size changes. layoutView
 * stacks the frames or sets them side by side, depending on the room the grids need. An event
 * filter on the pictures and grid viewports turns left-button drags into a read-out and right
 * clicks into context-menu requests; changing kind or channel discards the histograms.
 */
#include "views/gui/noiseview.h"
#include "views/gui/deviceimage.h"
#include "views/gui/fixedgrid.h"

#include "core/gui/colors.h"
#include "views/viewtable.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace zl604 {

// One histogram picture: an off-screen image inside a one-pixel frame line.
// The image is what gets drawn on, so its pixels are exactly the histogram's.
class NoisePicture final : public QWidget {
public:
    // The widget paints its own frame line and image, so Qt does not erase its background first.
    explicit NoisePicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    [[nodiscard]] QImage& image() { return m_image; }
    [[nodiscard]] const QImage& image() const { return m_image; }
    // W and H of the drawing rules.
    [[nodiscard]] QSize imageSize() const { return logicalSize(m_image); }

    // The image inside the frame line, at the device pixels of the screen.
    // Returns true when it had to be re-created (its content is lost).
    bool fitImage()
    {
        // The frame line takes kFrame pixels on each side; for example, a 102×52 widget leaves a
        // 100×50 image.
        const QSize inner = size() - QSize(2, 2) * kFrame;
        // An image that already fits at the screen's pixel ratio keeps its drawing; a new one
        // starts black until the owner redraws it.
        if (fitsDevice(m_image, inner, devicePixelRatio()))
            return false;
        m_image = deviceImage(inner, devicePixelRatio());
        m_image.fill(Qt::black);
        return true;
    }

    void setFrameColour(const QColor& colour)
    {
        m_frameColour = colour;
        update();
    }

    // Widget coordinates to image pixels.
    [[nodiscard]] static QPoint toImage(const QPoint& widgetPos) { return widgetPos - QPoint(kFrame, kFrame); }

    static constexpr int kFrame = 1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(m_frameColour, 0));
        painter.setBrush(Qt::NoBrush);
        // With a zero-width pen, drawRect covers one extra pixel to the right and below, so the
        // rectangle is one pixel smaller than the widget.
        painter.drawRect(0, 0, width() - 1, height() - 1);
        painter.drawImage(kFrame, kFrame, m_image);
    }

private:
    // The image is 1×1 until the first layout gives the picture its size.
    QImage m_image{deviceImage(QSize(1, 1), 1.0)};
    QColor m_frameColour = Qt::white;
};

namespace {
constexpr int kMargin = 6;        // around and between the trace frames
constexpr int kPadding = 4;       // inside a trace frame
constexpr int kGap = 4;           // between picture, labels and grid
// With a one-pixel frame line on each side, 3 still leaves an image at least one pixel wide.
constexpr int kMinPicture = 3;    // smallest picture edge, frame included

// Black or white, whichever reads better on `background`.
QColor contrastingText(const QColor& background)
{
    // Lightness above one half counts as light: a background of lightness 0.75 gets black text,
    // and one of 0.5 or less gets white.
    return background.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}
} // namespace

NoiseView::NoiseView(DisplayProperties& properties, const PacketIntake& intake, QWidget* parent)
    : QWidget(parent), m_props(properties), m_intake(intake)
{
    setObjectName(QStringLiteral("picDisplayNoiseAnalysis"));

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("picNoiseAnalysisFrame"));
    m_frame->setAutoFillBackground(true);

    // Every trace is built once; traces that the current kind does not use are hidden in
    // layoutView.
    for (int t = 0; t < kTraceCount; ++t)
        buildTrace(t);

    m_readOut = new QLabel(this);
    m_readOut->setObjectName(QStringLiteral("lblNoiseAnalysisInfo"));
    m_readOut->setFrameShape(QFrame::Box);
    m_readOut->setAutoFillBackground(true);
    m_readOut->setBackgroundRole(QPalette::ToolTipBase);
    m_readOut->setForegroundRole(QPalette::ToolTipText);
    m_readOut->setMargin(2);
    // The read-out sits near the pointer, so it lets mouse events through to the picture
    // underneath during a drag.
    m_readOut->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden until a left-button press on a picture.
    m_readOut->hide();

    // Layout comes before applyProperties, so the pictures have their image size when
    // redrawHistograms paints them.
    writeCaptions();
    resetAxisLabels();
    layoutView();
    applyProperties();
}

NoiseView::~NoiseView() = default;

void NoiseView::buildTrace(int t)
{
    const QString index = QString::number(t);
    auto* frame = new QGroupBox(m_frame);
    frame->setObjectName(QStringLiteral("frpNoiseAnalysis_") + index);

    auto* picture = new NoisePicture(frame);
    picture->setObjectName(QStringLiteral("picNoiseAnalysis_") + index);
    // Both the pictures and the grid viewports are filtered here, so eventFilter can map either
    // back to its trace.
    picture->installEventFilter(this);

    auto* labelMin = new QLabel(frame);
    labelMin->setObjectName(QStringLiteral("lblNoiseAnalysisScaleXmin_") + index);
    labelMin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* labelMax = new QLabel(frame);
    labelMax->setObjectName(QStringLiteral("lblNoiseAnalysisScaleXmax_") + index);
    labelMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QTableWidget* grid =
        makeFixedGrid(kInfoRows, kInfoColumns, QStringLiteral("MSFlexGridNoiseAnalysisInfo_") + index, frame);
    const QColor fixedBackground = grid->palette().color(QPalette::Button);
    const NoiseInfoTexts& captions = noiseInfoCaptions();
    for (int row = 0; row < kInfoRows; ++row) {
        auto* caption = new QTableWidgetItem(captions[row]);
        caption->setFlags(Qt::ItemIsEnabled);
        caption->setBackground(fixedBackground);
        grid->setItem(row, 0, caption);
        auto* value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsEnabled);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Column 0 holds the captions; column 1 holds the values that refreshInfo writes and
        // clearInfo empties.
        grid->setItem(row, 1, value);
    }
    grid->setColumnWidth(0, kInfoCaptionWidth);
    // Rows keep their height; where a grid cannot have its full height its rows scroll.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The viewport is what receives the table's mouse events, so filtering it gives a right click
    // on a grid the same context menu as one on its picture.
    grid->viewport()->installEventFilter(this);
    // The grids stay hidden until setInfoShown turns them on and layoutView shows them.
    grid->hide();

    m_frames[t] = frame;
    m_pictures[t] = picture;
    m_labelMin[t] = labelMin;
    m_labelMax[t] = labelMax;
    m_grids[t] = grid;
}

const QImage& NoiseView::pictureImage(int trace) const { return m_pictures.at(trace)->image(); }

QString NoiseView::traceCaption(int trace) const { return m_frames.at(trace)->title(); }

TextTable NoiseView::infoTexts(int trace) const
{
    TextTable rows;
    const QTableWidget* grid = m_grids.at(trace);
    for (int row = 0; row < kInfoRows; ++row)
        rows << QStringList{grid->item(row, 0)->text(), grid->item(row, 1)->text()};
    return rows;
}

void NoiseView::writeCaptions()
{
    const QStringList kinds = dataKindEntries();
    for (int t = 0; t < kTraceCount; ++t) {
        // Channels are numbered from 1 in the title, so channel index 0 reads "Channel 1"; a kind
        // outside the list gives an empty kind name.
        m_frames[t]->setTitle(kinds.value(m_kind) + QStringLiteral(" Channel") + QLatin1Char(' ') +
                              QString::number(m_channel + 1) + QStringLiteral(" Trace ") + traceLetter(m_kind, t));
    }
}

void NoiseView::setDataKind(int kind)
{
    // Out-of-range kinds are clamped, so -1 becomes 0. An unchanged kind keeps its histograms.
    kind = std::clamp(kind, 0, kKindCount - 1);
    if (kind == m_kind)
        return;
    m_kind = kind;
    writeCaptions();
    // Histograms of the previous kind are in its sample units; they cannot be
    // shown against the new kind's scale.
    resetHistograms();
    resetAxisLabels();
    // The kind sets how many traces are visible and how wide the figures are, so the layout is
    // redone.
    layoutView();
    // Colours are kept per kind, so the whole view is recoloured and redrawn with the new kind's
    // properties.
    applyProperties();
}

void NoiseView::setChannel(int channel)
{
    channel = std::clamp(channel, 0, kChannelCount - 1);
    if (channel == m_channel)
        return;
    m_channel = channel;
    writeCaptions();
    // Histograms belong to one channel's samples, so switching channel discards them; layout and
    // colours stay as they are.
    resetHistograms();
    resetAxisLabels();
}

void NoiseView::resetAxisLabels()
{
    // "?" stands until drawHistogram gets limits for the trace.
    const QString unknown = QStringLiteral("?");
    for (int t = 0; t < kTraceCount; ++t) {
        m_labelMin[t]->setText(unknown);
        m_labelMax[t]->setText(unknown);
    }
}

void NoiseView::resetHistogram(int trace)
{
    // Out-of-range traces are ignored.
    if (trace < 0 || trace >= kTraceCount)
        return;
    // An invalid histogram is skipped by redrawHistograms and refreshInfo until drawHistogram
    // builds a new one.
    m_histograms[trace].HistogramValid = false;
    clearPicture(trace);
    clearInfo(trace);
    m_pictures[trace]->update();
}

void NoiseView::resetHistograms()
{
    for (int t = 0; t < kTraceCount; ++t)
        resetHistogram(t);
}

void NoiseView::clearPicture(int trace)
{
    // Clearing fills the image with the current kind's plot background; the kept histogram is not
    // touched.
    m_pictures[trace]->image().fill(toQColor(m_props.Histogram.ColPlotB[m_kind]));
}

void NoiseView::paintHistogram(int trace)
{
    QImage& image = m_pictures[trace]->image();
    const QSize size = m_pictures[trace]->imageSize();
    // The lines are computed in the image's logical width and height, with the trace's current
    // limits.
    const std::vector<HistogramLine> lines =
        histogramLines(m_histograms[trace], m_limits[trace], size.width(), size.height());
    // With no lines, the picture keeps the cleared background.
    if (lines.empty())
        return;
    QPainter painter(&image);
    const QColor colour = toQColor(m_props.Histogram.ColTrace[m_kind][trace]);
    // A one-pixel column from the line's top row down to the bottom row.
    for (const HistogramLine& line : lines)
        painter.fillRect(QRect(line.x, line.yTop, 1, size.height() - line.yTop), colour);
}

void NoiseView::drawHistogram(int trace)
{
    if (trace < 0 || trace >= kTraceCount)
        return;
    // The picture is cleared first, so a set that paints nothing still shows an empty plot.
    clearPicture(trace);
    NoiseHistogram& histogram = m_histograms[trace];
    // The trace's previous histogram is replaced by one built from the intake's current samples.
    histogram = buildNoiseHistogram(samplesOf(m_intake.noiseSamples(trace)));
    const std::optional<NoiseLimits> limits =
        setNoiseAxisLimits(m_props.Histogram, m_kind, m_channel, trace, histogram);
    // Without new limits, the trace keeps its previous limits and labels.
    if (limits) {
        m_limits[trace] = *limits;
        const QLocale locale;
        m_labelMin[trace]->setText(noiseAxisLabel(limits->xMin, m_kind, locale));
        m_labelMax[trace]->setText(noiseAxisLabel(limits->xMax, m_kind, locale));
    }
    paintHistogram(trace);
    // A set without samples leaves nothing to show, analyse or chart.
    histogram.HistogramValid = histogram.BinCount > 0;
    m_pictures[trace]->update();
}

void NoiseView::redrawHistograms()
{
    for (int t = 0; t < kTraceCount; ++t) {
        clearPicture(t);
        if (m_histograms[t].HistogramValid)
            paintHistogram(t);
        // Every picture is updated, so a picture that was only cleared is shown as well.
        m_pictures[t]->update();
    }
}

void NoiseView::clearInfo(int trace)
{
    for (int row = 0; row < kInfoRows; ++row)
        m_grids[trace]->item(row, 1)->setText(QString());
}

void NoiseView::refreshInfo()
{
    const QLocale locale;
    // Only visible traces get figures; skipped traces keep whatever their grid showed before.
    const int traces = visibleTraces(m_kind);
    for (int t = 0; t < traces; ++t) {
        if (!m_histograms[t].HistogramValid)
            continue;
        const std::optional<NoiseInfoTexts> texts = noiseInfoTexts(m_histograms[t], m_kind, t, locale);
        if (!texts)
            continue;
        for (int row = 0; row < kInfoRows; ++row)
            m_grids[t]->item(row, 1)->setText((*texts)[row]);
    }
    // A figure wider than the room kept for it widens the grids (and the
    // smallest size of the view).
    if (m_infoShown && infoGridSize(m_kind).valueWidth > m_grids[0]->columnWidth(1)) {
        updateGeometry();
        layoutView();
    }
}

void NoiseView::setInfoShown(bool shown)
{
    if (shown == m_infoShown)
        return;
    m_infoShown = shown;
    // The figures are filled before the layout, so the grid widths already count the current
    // texts.
    if (shown)
        refreshInfo();
    layoutView();
    // Showing or hiding the grids changes the picture room, so every picture is repainted from its
    // kept histogram.
    redrawHistograms();
}

void NoiseView::applyProperties()
{
    const HistogramProperties& h = m_props.Histogram;
    const QColor back = toQColor(h.ColBack[m_kind]);
    QPalette framePalette = m_frame->palette();
    framePalette.setColor(QPalette::Window, back);
    m_frame->setPalette(framePalette);
    const QColor frameLines = toQColor(h.ColFrame[m_kind]);
    for (int t = 0; t < kTraceCount; ++t) {
        // The titles stand on the view's own background, whatever the desktop's colours.
        QPalette titlePalette = m_frames[t]->palette();
        titlePalette.setColor(QPalette::WindowText, contrastingText(back));
        m_frames[t]->setPalette(titlePalette);
        const QColor text = toQColor(h.ColTrace[m_kind][t]);
        // Each axis label takes its trace's colour.
        for (QLabel* label : {m_labelMin[t], m_labelMax[t]}) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, text);
            label->setPalette(p);
        }
        m_pictures[t]->setFrameColour(frameLines);
    }
    // The pictures are cleared with the new background and the kept histograms are repainted in
    // the new colours.
    redrawHistograms();
}

NoiseView::InfoGridSize NoiseView::infoGridSize(int kind) const
{
    // Grid 0's frame and font measure all the grids.
    const QTableWidget* grid = m_grids[0];
    InfoGridSize size;
    size.border = 2 * grid->frameWidth();
    size.rowHeight = legibleRowHeight(grid);
    size.captionWidth = kInfoCaptionWidth;
    // The caption column is at least kInfoCaptionWidth and as wide as the widest caption.
    for (const QString& caption : noiseInfoCaptions())
        size.captionWidth = std::max(size.captionWidth, cellTextWidth(grid, caption));
    // The value column fits both the widest texts the kind can produce and any value already shown
    // in any grid.
    for (const QString& text : noiseInfoWidestTexts(kind, m_locale))
        size.valueWidth = std::max(size.valueWidth, cellTextWidth(grid, text));
    for (const QTableWidget* g : m_grids)
        for (int row = 0; row < kInfoRows; ++row)
            size.valueWidth = std::max(size.valueWidth, cellTextWidth(grid, g->item(row, 1)->text()));
    return size;
}

QMargins NoiseView::frameChrome() const
{
    // The frame's title and border, plus the padding inside it.
    return m_frames[0]->contentsMargins() + QMargins(kPadding, kPadding, kPadding, kPadding);
}

// A label row is the font height plus two pixels.
int NoiseView::labelHeight() const { return QFontMetrics(font()).height() + 2; }

// A picture is at least two label rows high.
int NoiseView::minimumPictureHeight() const { return 2 * labelHeight(); }

QSize NoiseView::minimumSizeHint() const
{
    // Without the grids the frames lie one above the other; with them, where
    // the height is short, side by side with each grid under its picture. The
    // smallest view has room for both, for every kind, with whole grids.
    const QMargins chrome = frameChrome();
    const int chromeWidth = chrome.left() + chrome.right();
    const int chromeHeight = chrome.top() + chrome.bottom();
    const int pictureRow = minimumPictureHeight() + kGap + labelHeight();
    const QFontMetrics titleMetrics(m_frames[0]->font());
    const QStringList kinds = dataKindEntries();
    QSize size;
    // The largest size over every kind is taken, so the minimum does not depend on the current
    // kind.
    for (int kind = 0; kind < kKindCount; ++kind) {
        const int traces = visibleTraces(kind);
        const InfoGridSize grid = infoGridSize(kind);
        // The widest title of the kind, with room for the frame's border around it.
        const int title = titleMetrics.horizontalAdvance(kinds.value(kind) + QStringLiteral(" Channel 8 Trace X")) +
                          2 * titleMetrics.averageCharWidth() + chromeWidth;
        // Stacked: one frame wide, with traces frames one under another. For example, 2 traces
        // need 3 margins of 6 plus two frame heights.
        const QSize stacked(2 * kMargin + std::max(chromeWidth + kMinPicture, title),
                            (traces + 1) * kMargin + traces * (chromeHeight + pictureRow));
        // Columns: traces frames side by side, each as wide as its grid or title, and one frame
        // high with the grid under the picture.
        const QSize columns((traces + 1) * kMargin + traces * std::max(chromeWidth + grid.width(), title),
                            2 * kMargin + chromeHeight + pictureRow + kGap + grid.height());
        size = size.expandedTo(stacked).expandedTo(columns);
    }
    return size;
}

void NoiseView::layoutView()
{
    m_frame->setGeometry(rect());
    const int traces = visibleTraces(m_kind);
    const int labelRow = labelHeight();
    const QMargins chrome = frameChrome();
    const InfoGridSize gridSize = infoGridSize(m_kind);

    // Frames one above the other (pictures as wide as the view, grids beside
    // them) unless the grids would not get their full height that way and do
    // beside each other.
    const QSize stackedFrame(std::max(1, width() - 2 * kMargin),
                             std::max(1, (height() - (traces + 1) * kMargin) / traces));
    // The width left after the margins is shared between the traces, so 600 pixels and 2 traces
    // give (600 − 18) / 2 = 291. std::max keeps the sizes positive on a tiny view.
    const QSize columnFrame(std::max(1, (width() - (traces + 1) * kMargin) / traces),
                            std::max(1, height() - 2 * kMargin));
    const QSize stackedInner = stackedFrame.shrunkBy(chrome);
    const QSize columnInner = columnFrame.shrunkBy(chrome);
    // Stacking remains the choice whenever the grids are hidden or already get their full height
    // there.
    const bool columns = m_infoShown && stackedInner.height() < gridSize.height() &&
                         columnInner.width() >= gridSize.width() &&
                         columnInner.height() >= gridSize.height() + kGap + labelRow + kGap + minimumPictureHeight();

    bool resized = false;
    for (int t = 0; t < kTraceCount; ++t) {
        QGroupBox* frame = m_frames[t];
        // Traces beyond the kind's count stay built but hidden.
        if (t >= traces) {
            frame->hide();
            continue;
        }
        if (columns)
            frame->setGeometry(kMargin + t * (columnFrame.width() + kMargin), kMargin, columnFrame.width(),
                               columnFrame.height());
        else
            frame->setGeometry(kMargin, kMargin + t * (stackedFrame.height() + kMargin), stackedFrame.width(),
                               stackedFrame.height());
        frame->show();
        const QRect inner = frame->rect().marginsRemoved(chrome);

        QTableWidget* grid = m_grids[t];
        QRect pictureRoom = inner;
        if (m_infoShown) {
            QRect gridRect;
            int scroll = 0;
            if (columns) {
                // Under the picture, as wide as the frame; the figures get the room.
                gridRect = QRect(inner.left(), inner.bottom() + 1 - gridSize.height(), inner.width(),
                                 gridSize.height());
                // The picture room ends kGap above the grid.
                pictureRoom.setBottom(gridRect.top() - 1 - kGap);
            } else {
                // Beside the picture; where the frame is too low the rows scroll.
                const int height = std::min(gridSize.height(), inner.height());
                // The scroll bar's width is added only when rows are cut off, so the full value
                // column stays visible beside it.
                scroll = height < gridSize.height() ? grid->verticalScrollBar()->sizeHint().width() : 0;
                gridRect = QRect(inner.right() + 1 - gridSize.width() - scroll, inner.top(),
                                 gridSize.width() + scroll, height);
                pictureRoom.setRight(gridRect.left() - 1 - kGap);
            }
            for (int row = 0; row < kInfoRows; ++row)
                grid->setRowHeight(row, gridSize.rowHeight);
            grid->setColumnWidth(0, gridSize.captionWidth);
            // Column 1 gets what is left after the border, the caption and any scroll bar; in the
            // columns case that is wider than the figures need.
            grid->setColumnWidth(1, gridRect.width() - gridSize.border - gridSize.captionWidth - scroll);
            grid->setGeometry(gridRect);
            grid->show();
        } else {
            grid->hide();
        }

        // The label row and the gap come off the picture's bottom; kMinPicture still leaves an
        // image at least one pixel in size.
        const QRect picture(pictureRoom.left(), pictureRoom.top(), std::max(kMinPicture, pictureRoom.width()),
                            std::max(kMinPicture, pictureRoom.height() - labelRow - kGap));
        m_pictures[t]->setGeometry(picture);
        // A picture whose image was re-created has lost its drawing, so all pictures are redrawn
        // once after the loop.
        resized |= m_pictures[t]->fitImage();

        const int labelTop = picture.bottom() + 1 + kGap;
        // Each label takes half the picture's width: the minimum label on the left, the maximum on
        // the right.
        const int labelWidth = std::max(1, picture.width() / 2);
        m_labelMin[t]->setGeometry(picture.left(), labelTop, labelWidth, labelRow);
        m_labelMax[t]->setGeometry(picture.right() + 1 - labelWidth, labelTop, labelWidth, labelRow);
    }
    if (resized)
        redrawHistograms();
}

void NoiseView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout runs after the base handler, using the new rect().
    layoutView();
}

int NoiseView::traceOf(const QObject* watched) const
{
    for (int t = 0; t < kTraceCount; ++t) {
        if (watched == m_pictures[t] || watched == m_grids[t]->viewport())
            return t;
    }
    // Returns -1 for any object that is neither a picture nor a grid viewport.
    return -1;
}

void NoiseView::showReadOut(int trace, const QPoint& picturePos)
{
    const QSize image = m_pictures[trace]->imageSize();
    const HistogramProperties& h = m_props.Histogram;
    // The trace's range, the histogram's highest count and the pointer's position within the image
    // size go to noiseHoverText to produce the read-out text.
    m_readOut->setText(noiseHoverText(h.RangeMin[m_kind][m_channel][trace], h.RangeMax[m_kind][m_channel][trace],
                                      m_histograms[trace].MaxHits, m_kind, picturePos.x(), picturePos.y(),
                                      image.width(), image.height()));
    // The label is sized to the new text first, so the edge checks below use its real size.
    m_readOut->adjustSize();

    // Below and right of the pointer, flipped to the other side near the edges.
    constexpr int offset = 12;
    const QPoint pointer = m_pictures[trace]->mapTo(this, picturePos + QPoint(NoisePicture::kFrame, NoisePicture::kFrame));
    int x = pointer.x() + offset;
    int y = pointer.y() + offset;
    // For example, with a view 500 wide, the pointer at x 450 and a read-out 100 wide: 462 + 100 >
    // 500, so x becomes 450 − 12 − 100 = 338.
    if (x + m_readOut->width() > width())
        x = pointer.x() - offset - m_readOut->width();
    if (y + m_readOut->height() > height())
        y = pointer.y() - offset - m_readOut->height();
    // Clamped at 0, so a flipped read-out does not start beyond the view's left or top edge.
    m_readOut->move(std::max(0, x), std::max(0, y));
    m_readOut->show();
    // raise keeps the read-out above its siblings, including the frame widget.
    m_readOut->raise();
}

bool NoiseView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only press, move and release events are handled here; every other event goes on to the base
    // filter.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const int t = traceOf(watched);
    if (t < 0)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);

    // A right-button release on a picture or a grid asks for the trace's context menu at the
    // global pointer position, and the event is consumed.
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
        emit contextMenuRequested(t, mouse->globalPosition().toPoint());
        return true;
    }
    // Grid viewports get no read-out; their other mouse events reach the table.
    if (watched != m_pictures[t])
        return QWidget::eventFilter(watched, event);

    // The frame line is taken off to get image pixels; showReadOut adds it back when placing the
    // label.
    const QPoint pos = NoisePicture::toImage(mouse->position().toPoint());
    // A left-button press, or a move with the left button held, updates the read-out.
    if ((type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) ||
        (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))) {
        showReadOut(t, pos);
        return true;
    }
    // Releasing the left button hides the read-out.
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        m_readOut->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zl604
