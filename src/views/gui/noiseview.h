#pragma once
// The noise-analysis (Histogram) view: for the analysed Channel one framed
// histogram picture per trace of the active data kind, its axis labels, the
// information grid with the noise figures, and a read-out under the pointer
// while the left button is held. The intake decides when a sample set is
// complete; the core library computes the histogram, its limits and its lines;
// this widget only paints them onto off-screen images.

#include "processing/measurementrecord.h"
#include "processing/noisestatistics.h"
#include "views/copytext.h"
#include "views/noisegeometry.h"

#include <QImage>
#include <QLocale>
#include <QMargins>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPoint;
class QTableWidget;

namespace zl604 {

struct DisplayProperties;
class PacketIntake;
class NoisePicture;

using NoiseHistograms = std::array<NoiseHistogram, kTraceCount>;

class NoiseView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kInfoRows = kNoiseInfoRows;
    static constexpr int kInfoColumns = 2;
    // Caption column of the information grids: 1590 twips at 15 twips per
    // pixel, wider only where the font's captions would not fit.
    static constexpr int kInfoCaptionWidth = 1590 / 15;

    // The view writes the axis range of a histogram back into the properties
    // (auto range hands the drawn range on to the editor and the read-out).
    NoiseView(DisplayProperties& properties, const PacketIntake& intake, QWidget* parent = nullptr);
    ~NoiseView() override;

    // The intake's hand-off for a complete sample set of trace t: clears the
    // picture, builds the histogram from the intake's samples, sets the axis
    // limits and labels, draws and repaints it.
    void drawHistogram(int trace);

    // Clears every picture and draws the histograms that are valid again from
    // their data (after a layout or colour change); the limits stay.
    void redrawHistograms();

    // Writes the figures of every valid histogram into its information grid.
    void refreshInfo();

    // Shows or hides the information grids; the pictures make room for them.
    void setInfoShown(bool shown);
    [[nodiscard]] bool infoShown() const { return m_infoShown; }

    // Colours of the active kind (frame background, label text, picture
    // frames), then the valid histograms are redrawn.
    void applyProperties();

    // The active data kind and the analysed Channel (0..7): captions and, when
    // they change, the histograms, which belong to the previous choice, are reset.
    void setDataKind(int kind);
    void setChannel(int channel);
    [[nodiscard]] int dataKind() const { return m_kind; }
    [[nodiscard]] int channel() const { return m_channel; }

    // Forgets the histograms (view reset, the context menu's Clear): the
    // pictures are cleared and the grids' figures emptied.
    void resetHistograms();
    void resetHistogram(int trace);

    // "?" on every axis label: nothing has been analysed since the reset.
    void resetAxisLabels();

    // Places frames, pictures, labels and grids for the current size and the
    // number of traces of the kind; pictures whose size changes are redrawn.
    void layoutView();

    // Room for the pictures and, for every kind, for the information grids
    // with all their rows (see layoutView).
    [[nodiscard]] QSize minimumSizeHint() const override;

    [[nodiscard]] const NoiseHistograms& histograms() const { return m_histograms; }
    [[nodiscard]] const NoiseHistogram& histogram(int trace) const { return m_histograms.at(trace); }
    [[nodiscard]] NoiseLimits limits(int trace) const { return m_limits.at(trace); }
    [[nodiscard]] const QImage& pictureImage(int trace) const;
    // The caption of a trace's frame ("Angular Data Channel 1 Trace A") and the
    // texts of its information grid (caption and value per row).
    [[nodiscard]] QString traceCaption(int trace) const;
    [[nodiscard]] TextTable infoTexts(int trace) const;

signals:
    // The right mouse button was released over the picture or the information
    // grid of a trace.
    void contextMenuRequested(int trace, const QPoint& globalPos);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct InfoGridSize {
        int captionWidth = 0;
        int valueWidth = 0;
        int rowHeight = 0;
        int border = 0;  // both frame lines together
        [[nodiscard]] int width() const { return captionWidth + valueWidth + border; }
        [[nodiscard]] int height() const { return kInfoRows * rowHeight + border; }
    };
    // A whole information grid of the kind: captions, the figures it shows or
    // may show, rows of legible height.
    [[nodiscard]] InfoGridSize infoGridSize(int kind) const;
    [[nodiscard]] QMargins frameChrome() const;
    [[nodiscard]] int labelHeight() const;
    [[nodiscard]] int minimumPictureHeight() const;

    void buildTrace(int trace);
    void writeCaptions();
    void clearPicture(int trace);
    void paintHistogram(int trace);
    void clearInfo(int trace);
    void showReadOut(int trace, const QPoint& picturePos);
    [[nodiscard]] int traceOf(const QObject* watched) const;

    DisplayProperties& m_props;
    const PacketIntake& m_intake;
    int m_kind = 0;
    int m_channel = 0;
    bool m_infoShown = false;
    QLocale m_locale;

    NoiseHistograms m_histograms{};
    std::array<NoiseLimits, kTraceCount> m_limits{};

    QWidget* m_frame = nullptr;   // picNoiseAnalysisFrame
    QLabel* m_readOut = nullptr;  // lblNoiseAnalysisInfo
    std::array<QGroupBox*, kTraceCount> m_frames{};
    std::array<NoisePicture*, kTraceCount> m_pictures{};
    std::array<QLabel*, kTraceCount> m_labelMin{};
    std::array<QLabel*, kTraceCount> m_labelMax{};
    std::array<QTableWidget*, kTraceCount> m_grids{};
};

} // namespace zl604
