#include "views/gui/cursorwindow.h"
#include "views/gui/fixedgrid.h"

#include "core/numberforms.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace zl604 {

namespace {
// The widest numbers the value columns keep room for, so that the window does
// not change its size with every read-out: a time difference across the wrap
// of the time stamps, and a Vector Length of the size the auto range starts at.
constexpr double kWidestTime = -85899220.0;
constexpr double kWidestAmplitude = -99999999.9;

std::vector<int> reservedWidths(const QTableWidget* grid, const std::array<int, kCursorGridColumns>& twips,
                                const QString& widestValue)
{
    std::vector<int> widths(twips.begin(), twips.end());
    for (std::size_t column = 1; column < widths.size(); ++column)
        widths[column] = std::max(widths[column], cellTextWidth(grid, widestValue));
    return widths;
}
} // namespace

CursorWindow::CursorWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmCursors"));
    m_time = makeGrid(QStringLiteral("MSFlexGrid_Time"), kCursorTimeRows);
    m_ampl = makeGrid(QStringLiteral("MSFlexGrid_Ampl"), kCursorAmplRows);
    const QLocale locale;
    m_timeWidths = reservedWidths(m_time, kTimeColumnWidths, forms::formatMask(kWidestTime, u"###,###,##0", locale));
    m_amplWidths =
        reservedWidths(m_ampl, kAmplColumnWidths, forms::formatMask(kWidestAmplitude, u"#,###,##0.0", locale));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_time);
    layout->addWidget(m_ampl);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Until the first read-out: the fixed texts and unknown times.
    YtCursorWindowTexts initial;
    initial.time[0] = {QStringLiteral("Horizontal"), QStringLiteral("Cursor 1"), QStringLiteral("Cursor 2"),
                       QStringLiteral("Cursor 2 - 1")};
    initial.time[1] = {QStringLiteral("Time (us)"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    initial.ampl[0] = {QStringLiteral("Vertical"), QStringLiteral("Cursor 1"), QStringLiteral("Cursor 2"),
                       QStringLiteral("Cursor 1 - 2")};
    showTexts(initial);
}

QTableWidget* CursorWindow::makeGrid(const QString& name, int rows)
{
    QTableWidget* grid = makeFixedGrid(rows, kCursorGridColumns, name, this);
    fillHeadedGrid(grid);
    const int rowHeight = legibleRowHeight(grid);
    for (int row = 0; row < rows; ++row)
        grid->setRowHeight(row, rowHeight);
    return grid;
}

void CursorWindow::fitGrids()
{
    // Both grids get the same column widths, so that their columns line up.
    std::vector<int> widths = fittingColumnWidths(m_time, m_timeWidths);
    const std::vector<int> ampl = fittingColumnWidths(m_ampl, m_amplWidths);
    for (std::size_t column = 0; column < widths.size(); ++column)
        widths[column] = std::max(widths[column], ampl[column]);
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    for (QTableWidget* grid : {m_time, m_ampl}) {
        for (int column = 0; column < kCursorGridColumns; ++column)
            if (grid->columnWidth(column) != widths[static_cast<std::size_t>(column)])
                grid->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
        const int frame = 2 * grid->frameWidth();
        const QSize size(total + frame, grid->rowCount() * grid->rowHeight(0) + frame);
        if (grid->size() != size)
            grid->setFixedSize(size);
    }
}

void CursorWindow::showTexts(const YtCursorWindowTexts& texts)
{
    if (!texts.caption.isEmpty())
        setWindowTitle(texts.caption);
    const auto fill = [](QTableWidget* grid, const auto& rows) {
        for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            for (int column = 0; column < kCursorGridColumns; ++column) {
                QTableWidgetItem* item = grid->item(row, column);
                if (item->text() != rows[row][column])
                    item->setText(rows[row][column]);
            }
    };
    fill(m_time, texts.time);
    fill(m_ampl, texts.ampl);
    fitGrids();
}

void CursorWindow::closeEvent(QCloseEvent* event)
{
    // Only the user's close (close box, system menu) is turned into switching
    // the cursors off; a close by the program itself (shutting down) goes through.
    if (!event->spontaneous()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    hide();
    emit closeRequested();
}

} // namespace zl604
