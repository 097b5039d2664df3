#include "views/gui/cursorwindow.h"
#include "views/gui/fixedgrid.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <numeric>

namespace zl604 {

namespace {
constexpr int kRowPadding = 6;
}

CursorWindow::CursorWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmCursors"));
    m_time = makeGrid(QStringLiteral("MSFlexGrid_Time"), kCursorTimeRows, kTimeColumnWidths);
    m_ampl = makeGrid(QStringLiteral("MSFlexGrid_Ampl"), kCursorAmplRows, kAmplColumnWidths);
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

QTableWidget* CursorWindow::makeGrid(const QString& name, int rows, const std::array<int, kCursorGridColumns>& widths)
{
    QTableWidget* grid = makeFixedGrid(rows, kCursorGridColumns, name, this);

    const int rowHeight = grid->fontMetrics().height() + kRowPadding;
    fillHeadedGrid(grid);
    for (int row = 0; row < rows; ++row)
        grid->setRowHeight(row, rowHeight);
    for (int column = 0; column < kCursorGridColumns; ++column)
        grid->setColumnWidth(column, widths[column]);
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(std::accumulate(widths.begin(), widths.end(), 0) + frame, rows * rowHeight + frame);
    return grid;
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
