#pragma once
// The Y/t display area: eight Channel strips in a frame, each with its scale
// labels, frame lines and four cursor lines. A strip keeps an off-screen image
// that sweeps are drawn into; the widget only shows that image. What to draw
// and when comes from the intake and the Y/t rules of the core library.
//
// Clearing and drawing are carried out when the image is next looked at (its
// repaint, stripImage, stripCanvas), from everything each sweep was drawn with,
// taken at the time: at a full-rate stream a strip gets thousands of sweeps a
// second, and all but the last before a repaint would be cleared away unseen.

#include "views/ytcursors.h"
#include "views/ytgeometry.h"
#include "views/ytsweep.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QPoint;

namespace zl604 {

struct DisplayProperties;
class PacketIntake;
class YtStrip;

class YtView : public QWidget {
    Q_OBJECT

public:
    // The pointer shown while a cursor line is being dragged.
    static constexpr Qt::CursorShape kDragPointer = Qt::SizeAllCursor;

    YtView(DisplayProperties& properties, const PacketIntake& intake, QWidget* parent = nullptr);
    ~YtView() override;

    // View state, set by the main window's view control.
    void setDataKind(int kind);          // colours, snapshots and labels of the kind
    [[nodiscard]] int dataKind() const { return m_kind; }
    void setMinMaxMode(bool minMax);     // applies from the next draw
    [[nodiscard]] bool minMaxMode() const { return m_mode == YtMode::MinMax; }
    void setCursorsShown(bool shown);    // the Cursors command's check mark
    // The strips show the drift plot: drift colours and labels, no cursor
    // lines, no dragging pointer; redraws are asked for via stripRedrawNeeded.
    void setDriftMode(bool drift);
    [[nodiscard]] bool driftMode() const { return m_drift; }

    // Fills the strip with the plot background of the current kind.
    void clearStrip(int channel);
    // A completed block of the intake (newData = 1): snapshot, auto range,
    // labels, then the sweep drawn into the strip's image.
    void drawBlock(int kind, int channel);
    // Draws the snapshot of the current kind again (newData = 0).
    void redrawSnapshot(int channel);
    // Schedules the repaint of the strip after drawing.
    void refreshStrip(int channel);
    // The six scale labels of every Channel from the current ranges.
    void refreshScaleLabels();
    // Colours of frame, labels, frame and cursor lines; every strip cleared and
    // redrawn; the labels refreshed.
    void applyProperties();

    // Labels of one trace, for the drift plot that draws into these strips.
    void setScaleLabelTexts(int channel, int trace, const QString& top, const QString& bottom);

    // The strip's picture at device pixels (see deviceimage.h), with every
    // clear and sweep so far carried out.
    [[nodiscard]] const QImage& stripImage(int channel) const;
    // The image the drift plot draws into (followed by refreshStrip).
    [[nodiscard]] QImage& stripCanvas(int channel);
    [[nodiscard]] QWidget* strip(int channel) const;
    // W and H of the pixel rules: the strip's picture in logical pixels.
    [[nodiscard]] QSize stripSize(int channel) const;

    [[nodiscard]] const YtSweep& sweep() const { return m_sweep; }
    [[nodiscard]] const YtCursors& cursors() const { return m_cursors; }
    [[nodiscard]] int selectedChannel() const { return m_cursors.selectedChannel(); }

    // The cursor window's texts for the selected Channel (UpdateCursorWindowValues).
    [[nodiscard]] YtCursorWindowTexts cursorWindowTexts(const QString& productName, const QString& kindName) const;

    // Strips tall enough for their two scale labels, wide enough for the sweep.
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // Any mouse button went down over the strip of a Channel (it is now the selected one).
    void stripPressed(int channel);
    // The right mouse button was released over the strip of a Channel.
    void contextMenuRequested(int channel, const QPoint& globalPos);
    // A press or a drag changed what the cursor window shows.
    void cursorsChanged();
    // Drift mode: the strip was cleared and needs the drift plot drawn again.
    void stripRedrawNeeded(int channel);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One trace of a sweep as it is to be painted.
    struct TraceSweep {
        YtSweepPoints values{};
        YtSweepPoints minima{};
        double rangeMin = 0.0;
        double rangeMax = 0.0;
        QRgb colour = 0;
    };
    struct Sweep {
        std::array<TraceSweep, kTraces> traces{};
        int traceCount = 0;
        YtMode mode = YtMode::Mean;
    };
    // What is still to be done to a strip's image, in this order.
    struct PendingDrawing {
        bool clear = false;
        QRgb background = 0;
        std::vector<Sweep> sweeps;  // since the clear
    };

    struct ChannelWidgets {
        YtStrip* strip = nullptr;
        std::array<QLabel*, kTraces> top{};
        std::array<QLabel*, kTraces> bottom{};
        std::array<QWidget*, 4> frame{};        // top, bottom, left, right
        std::array<QWidget*, 4> cursorLines{};  // T1, T2, Y1, Y2
    };

    void layoutStrips();
    void paintTraces(int kind, int channel);
    // Carries out the strip's pending clear and sweeps.
    void settle(int channel) const;
    void placeCursorLines(int channel);
    void showCursorLines();
    void applyColours();
    void redrawStrip(int channel);
    [[nodiscard]] int channelOf(QObject* watched) const;
    [[nodiscard]] YtStripContext stripContext(int channel) const;

    DisplayProperties& m_props;
    const PacketIntake& m_intake;
    QWidget* m_frame = nullptr;
    std::array<ChannelWidgets, kChannels> m_channels{};

    YtSweep m_sweep;
    YtCursors m_cursors;
    int m_kind = 0;
    YtMode m_mode = YtMode::Mean;
    bool m_cursorsShown = false;
    bool m_drift = false;
    // Settling changes only what the image shows, so it may happen on a const path.
    mutable std::array<PendingDrawing, kChannels> m_pending{};
};

} // namespace zl604
