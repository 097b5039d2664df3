/*
 * Shows eight fixed 4x4 grids, one per Channel. In each grid, row 0 holds the "CH n" caption and
 * the trace letters, and rows 1 to 3 hold the Avg, Min and Max captions in column 0 with one value
 * column per trace. The intake calls updateRow() whenever a Channel's row is due, and the numbers
 * are formatted with the mask of the active kind and the stored locale. layoutGrids() runs on
 * every resize. It rewrites the header texts and the colours only when the intake's kind differs
 * from the kind recorded in m_fixedTextsKind or m_coloursKind. A right-button release on a grid is
 * reported as contextMenuRequested with that Channel.
 */
#include "views/gui/textview.h"
#include "views/gui/fixedgrid.h"

#include "core/gui/colors.h"
#include "core/numberforms.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

#include <algorithm>

namespace zl604 {

namespace {
// Number form of each data kind: degrees, integer units, radians.
constexpr std::array<QStringView, kKindCount> kValueMasks{u"##0.000", u"###,###,##0", u"0.0000"};

// The widest value a kind can show, formatted like a real one so that the
// locale's separators are measured too.
constexpr std::array<double, kKindCount> kWidestValue{-888.888, -8888888888.0, -8.8888};

constexpr int kRowAvg = 1;
constexpr int kRowMin = 2;
constexpr int kRowMax = 3;
constexpr int kMargin = 6;          // around and between the grids
constexpr int kCellPadding = 12;    // horizontal room around a cell's text
constexpr int kRowPadding = 6;      // vertical room around a cell's text, where there is room
constexpr int kGridsAcross = 2;     // CH 1..4 on the left, CH 5..8 on the right
// With eight Channels this gives four grids down each side.
constexpr int kGridsDown = kChannelCount / kGridsAcross;

// Entry 0 stays empty because row 0's caption cell holds "CH n", which writeFixedTexts fills
// separately.
const std::array<QString, kTraceCount + 1> kRowCaptions{QString(), QStringLiteral("Avg"), QStringLiteral("Min"),
                                                        QStringLiteral("Max")};
} // namespace

TextView::TextView(const DisplayProperties& properties, const PacketIntake& intake, QWidget* parent)
    : QWidget(parent), m_props(properties), m_intake(intake)
{
    setObjectName(QStringLiteral("picDisplayText"));

    for (int c = 0; c < kChannelCount; ++c) {
        QTableWidget* grid =
            makeFixedGrid(kGridRows, kGridColumns, QStringLiteral("MSFlexGridText_") + QString::number(c), this);

        fillHeadedGrid(grid);
        // Mouse events of a QTableWidget go to its viewport, so the filter is installed there.
        grid->viewport()->installEventFilter(this);
        m_grids[c] = grid;
    }

    resetValues();
    layoutGrids();   // also applies the colours of the active kind
}

QTableWidgetItem* TextView::cell(int channel, int row, int column) const
{
    return m_grids[channel]->item(row, column);
}

void TextView::updateRow(int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    const int k = m_intake.dataKind();
    const int traces = visibleTraces(k);
    const QStringView mask = kValueMasks[k];
    const TextProperties& text = m_props.Text;
    // For a kind the source does not deliver, every value cell of the visible traces gets "?", and
    // the Channel still counts as updated.
    if (!m_kindsCarried[k]) {
        for (int row = kRowAvg; row <= kRowMax; ++row)
            for (int t = 0; t < traces; ++t)
                cell(channel, row, t + 1)->setText(QStringLiteral("?"));
        m_textUpdated[k][channel] = true;
        return;
    }

    // Only a flag equal to 1 rewrites its row. A row with any other flag keeps its old text.
    if (text.UpdateMean[k][channel] == 1) {
        for (int t = 0; t < traces; ++t)
            cell(channel, kRowAvg, t + 1)->setText(forms::formatMask(m_intake.textSum()[k][t][channel], mask, m_locale));
    }
    if (text.UpdateMin[k][channel] == 1) {
        for (int t = 0; t < traces; ++t)
            cell(channel, kRowMin, t + 1)->setText(forms::formatMask(m_intake.textMin()[k][t][channel], mask, m_locale));
    }
    if (text.UpdateMax[k][channel] == 1) {
        for (int t = 0; t < traces; ++t)
            cell(channel, kRowMax, t + 1)->setText(forms::formatMask(m_intake.textMax()[k][t][channel], mask, m_locale));
    }
    m_textUpdated[k][channel] = true;
}

TextTable TextView::gridTexts(int channel) const
{
    TextTable rows;
    const QTableWidget* grid = m_grids.at(channel);
    for (int row = 0; row < kGridRows; ++row) {
        QStringList cells;
        for (int column = 0; column < kGridColumns; ++column) {
            // Hidden columns are skipped, so a kind with two traces gives three cells per row.
            if (!grid->isColumnHidden(column))
                cells << cell(channel, row, column)->text();
        }
        rows << cells;
    }
    return rows;
}

void TextView::writeFixedTexts(int kind)
{
    const int traces = visibleTraces(kind);
    for (int c = 0; c < kChannelCount; ++c) {
        cell(c, 0, 0)->setText(QStringLiteral("CH ") + QString::number(c + 1));
        for (int t = 0; t < kTraceCount; ++t)
            cell(c, 0, t + 1)->setText(t < traces ? QString(traceLetter(kind, t)) : QString());
        for (int row = 1; row < kGridRows; ++row)
            cell(c, row, 0)->setText(kRowCaptions[row]);
        // Only the last value column is hidden, and only when the kind has fewer traces than
        // kTraceCount.
        m_grids[c]->setColumnHidden(kTraceCount, traces < kTraceCount);
    }
    // Recorded so that layoutGrids rewrites the headers only after a change of kind.
    m_fixedTextsKind = kind;
}

TextView::GridMetrics TextView::gridMetrics(int kind) const
{
    const QFontMetrics fm(m_grids[0]->font());
    GridMetrics m;
    // The caption width starts from the highest Channel number, then is widened to fit the Avg,
    // Min and Max captions.
    m.captionWidth = fm.horizontalAdvance(QStringLiteral("CH ") + QString::number(kChannelCount));
    for (int row = 1; row < kGridRows; ++row)
        m.captionWidth = std::max(m.captionWidth, fm.horizontalAdvance(kRowCaptions[row]));
    m.captionWidth += kCellPadding;
    // The widest value is formatted like a real one, for example -888.888 with mask "##0.000", so
    // the locale's separators are part of the measured width.
    m.valueWidth =
        fm.horizontalAdvance(forms::formatMask(kWidestValue[kind], kValueMasks[kind], m_locale)) + kCellPadding;
    m.frame = 2 * m_grids[0]->frameWidth();
    m.minRowHeight = legibleRowHeight(m_grids[0]);
    m.rowHeight = std::max(m.minRowHeight, fm.height() + kRowPadding);
    m.width = m.frame + m.captionWidth + visibleTraces(kind) * m.valueWidth;
    return m;
}

QSize TextView::minimumSizeHint() const
{
    // Room for the widest numbers of every kind, so that a change of kind
    // never needs a larger window.
    QSize size;
    for (int kind = 0; kind < kKindCount; ++kind) {
        const GridMetrics m = gridMetrics(kind);
        // The width needs two grids plus three margins: 2 * m.width + 3 * 6. The height needs four
        // grids of four rows at minRowHeight, plus frames, plus five margins.
        size = size.expandedTo(QSize(kGridsAcross * m.width + (kGridsAcross + 1) * kMargin,
                                     kGridsDown * (kGridRows * m.minRowHeight + m.frame) + (kGridsDown + 1) * kMargin));
    }
    return size;
}

void TextView::layoutGrids()
{
    // The locale is taken afresh at each layout, so formatting after a locale change uses the new
    // separators.
    m_locale = QLocale();
    const int kind = m_intake.dataKind();
    if (kind != m_fixedTextsKind)
        writeFixedTexts(kind);
    // Colours belong to the kind as well; a kind change must not leave the old ones.
    if (kind != m_coloursKind)
        applyProperties();

    const GridMetrics m = gridMetrics(kind);
    // Each slot gets an equal share of the room left after the margins. For example, a width of
    // 600 gives (600 - 18) / 2 = 291. The slot is kept at least 1 pixel.
    const int slotWidth = std::max(1, (width() - (kGridsAcross + 1) * kMargin) / kGridsAcross);
    const int slotHeight = std::max(1, (height() - (kGridsDown + 1) * kMargin) / kGridsDown);
    // Rows get smaller with the area, but never smaller than their text.
    const int rowHeight = std::clamp((slotHeight - m.frame) / kGridRows, m.minRowHeight, m.rowHeight);
    const int gridHeight = kGridRows * rowHeight + m.frame;

    // Value columns share the room left beside the captions, but never get
    // narrower than their widest number.
    const int traces = visibleTraces(kind);
    const int valueRoom = slotWidth - m.frame - m.captionWidth;
    const int columnWidth = std::max(m.valueWidth, valueRoom / traces);
    // A grid is at least as wide as its slot. When the widest numbers do not fit, the grid is
    // wider than the slot.
    const int gridWidth = std::max(slotWidth, m.frame + m.captionWidth + traces * columnWidth);

    for (int c = 0; c < kChannelCount; ++c) {
        QTableWidget* grid = m_grids[c];
        // Channels 0 to 3 fill the left column from the top and Channels 4 to 7 fill the right
        // column.
        const int across = c / kGridsDown;
        const int down = c % kGridsDown;
        const int x = kMargin + across * (slotWidth + kMargin);
        // A grid shorter than its slot is centred vertically in it.
        const int y = kMargin + down * (slotHeight + kMargin) + std::max(0, (slotHeight - gridHeight) / 2);
        grid->setColumnWidth(0, m.captionWidth);
        for (int t = 0; t < traces; ++t) {
            // The last column takes the rounding remainder so the grid has no gap.
            const bool last = t == traces - 1;
            const int used = m.captionWidth + t * columnWidth;
            // Example: slotWidth 292, frame 2, captionWidth 40 and three traces give valueRoom 250
            // and columnWidth 83. For the last column, used is 40 + 166 = 206, so it gets 292 - 2
            // - 206 = 84.
            grid->setColumnWidth(t + 1, last ? std::max(columnWidth, gridWidth - m.frame - used) : columnWidth);
        }
        for (int row = 0; row < kGridRows; ++row)
            grid->setRowHeight(row, rowHeight);
        grid->setGeometry(x, y, gridWidth, gridHeight);
    }
}

void TextView::applyProperties()
{
    const int k = m_intake.dataKind();
    const TextProperties& text = m_props.Text;
    const QColor enabled = toQColor(text.ColB[k]);
    const QColor disabled = toQColor(text.ColD[k]);
    std::array<QColor, kTraceCount> foreground;
    for (int t = 0; t < kTraceCount; ++t)
        foreground[t] = toQColor(text.ColF[k][t]);

    for (int c = 0; c < kChannelCount; ++c) {
        // Entry 0 stands for the header row, which the loop below never colours.
        const std::array<qint16, kGridRows> flags{1, text.UpdateMean[k][c], text.UpdateMin[k][c], text.UpdateMax[k][c]};
        for (int row = 1; row < kGridRows; ++row) {
            const QColor& background = flags[row] == 1 ? enabled : disabled;
            // All kTraceCount value columns get colours, including a hidden one, so its colours
            // are already correct when a later kind shows it.
            for (int t = 0; t < kTraceCount; ++t) {
                QTableWidgetItem* item = cell(c, row, t + 1);
                item->setBackground(background);
                item->setForeground(foreground[t]);
            }
        }
    }
    // Recorded so that layoutGrids re-colours only after a change of kind.
    m_coloursKind = k;
}

void TextView::setKindsCarried(const std::array<bool, kKindCount>& carried)
{
    m_kindsCarried = carried;
    // Numbers of an earlier source must not stand beside a kind that is not delivered.
    if (!m_kindsCarried[m_intake.dataKind()])
        resetValues();
}

void TextView::resetValues()
{
    const QString unknown = QStringLiteral("?");
    // Only value cells from row 1 and column 1 on are cleared; the header row and the caption
    // column keep their texts.
    for (int c = 0; c < kChannelCount; ++c)
        for (int row = 1; row < kGridRows; ++row)
            for (int column = 1; column < kGridColumns; ++column)
                cell(c, row, column)->setText(unknown);
}

void TextView::resetMinMax(int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    // Starts at the Min row, so the Avg row keeps its value.
    for (int row = 2; row < kGridRows; ++row)
        for (int column = 1; column < kGridColumns; ++column)
            cell(channel, row, column)->setText(QStringLiteral("?"));
}

void TextView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base class handles the event first, and then the grids are placed for the new size.
    layoutGrids();
}

bool TextView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            for (int c = 0; c < kChannelCount; ++c) {
                if (m_grids[c]->viewport() == watched) {
                    emit contextMenuRequested(c, mouse->globalPosition().toPoint());
                    // Returning true consumes the release, so the table itself does not handle it.
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zl604
