#pragma once
// The Text view: one small grid per Channel with the mean, minimum and maximum
// of every trace of the active data kind. The packet intake decides when a row
// is due; this widget only writes the numbers.

#include "processing/measurementrecord.h"
#include "views/copytext.h"

#include <QLocale>
#include <QWidget>

#include <array>

class QPoint;
class QTableWidget;
class QTableWidgetItem;

namespace zl604 {

struct DisplayProperties;
class PacketIntake;

class TextView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kGridRows = 4;
    static constexpr int kGridColumns = 4;

    TextView(const DisplayProperties& properties, const PacketIntake& intake, QWidget* parent = nullptr);

    // Writes the rows of Channel c that are switched on for updating; called by
    // the intake while its text sums hold the means. Rows switched off keep
    // their text.
    void updateRow(int channel);

    // Places the grids for the current size and writes the fixed texts of the
    // active kind; needed after a resize and after the data kind changed.
    void layoutGrids();

    // Cell colours from the Text group of the display properties (active kind).
    void applyProperties();

    // "?" into every value cell: nothing has been measured since the reset.
    void resetValues();
    // "?" in the Min and Max rows of one Channel (its running extremes were reset).
    void resetMinMax(int channel);

    // Data kinds the connected source delivers (a replayed capture file may
    // lack some); rows of a kind it lacks show "?" instead of its zeros.
    void setKindsCarried(const std::array<bool, kKindCount>& carried);

    // Set once a row update has written Channel c of kind k.
    [[nodiscard]] bool textUpdated(int kind, int channel) const { return m_textUpdated[kind][channel]; }

    [[nodiscard]] QTableWidget* grid(int channel) const { return m_grids[channel]; }
    // The texts of a Channel's grid as shown: every row, the columns of the kind's traces.
    [[nodiscard]] TextTable gridTexts(int channel) const;

    // Room for the eight grids with the widest numbers of any kind and rows of
    // legible height.
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // The right mouse button was released over the grid of a Channel.
    void contextMenuRequested(int channel, const QPoint& globalPos);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct GridMetrics {
        int captionWidth = 0;
        int valueWidth = 0;    // the widest number of the kind
        int frame = 0;         // both frame lines together
        int minRowHeight = 0;  // the text whole
        int rowHeight = 0;     // with room around the text
        int width = 0;         // the narrowest grid
    };
    [[nodiscard]] GridMetrics gridMetrics(int kind) const;
    QTableWidgetItem* cell(int channel, int row, int column) const;
    void writeFixedTexts(int kind);

    const DisplayProperties& m_props;
    const PacketIntake& m_intake;
    std::array<QTableWidget*, kChannelCount> m_grids{};
    std::array<std::array<bool, kChannelCount>, kKindCount> m_textUpdated{};
    std::array<bool, kKindCount> m_kindsCarried{true, true, true};
    QLocale m_locale;
    int m_fixedTextsKind = -1;   // kind whose headers the grids show
    int m_coloursKind = -1;      // kind whose colours the cells carry
};

} // namespace zl604
