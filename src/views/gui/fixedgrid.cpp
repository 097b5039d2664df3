/*
 * Builds and sizes the views' read-only QTableWidget grids from the grid's own font. Row heights
 * and column widths are font metrics plus fixed padding, so an owner can give each cell room for
 * its whole text. makeFixedGrid gives a bare table whose sizes its owner sets afterwards, and
 * fillHeadedGrid fills it with heading and value items.
 */
#include "views/gui/fixedgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace zl604 {

int legibleRowHeight(const QTableWidget* grid)
{
    return QFontMetrics(grid->font()).height() + kGridRowPadding;
}

int cellTextWidth(const QTableWidget* grid, const QString& text)
{
    return QFontMetrics(grid->font()).horizontalAdvance(text) + kGridCellPadding;
}

std::vector<int> fittingColumnWidths(const QTableWidget* grid, const std::vector<int>& minimum)
{
    const QFontMetrics fm(grid->font());
    // Columns beyond `minimum` start at 0, and cells without an item are skipped. For example, a
    // minimum of 40 and texts with advances 30 and 50 give max(40, 42, 62) = 62.
    std::vector<int> widths(static_cast<std::size_t>(grid->columnCount()), 0);
    for (int column = 0; column < grid->columnCount(); ++column) {
        int width = column < static_cast<int>(minimum.size()) ? minimum[static_cast<std::size_t>(column)] : 0;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (const QTableWidgetItem* item = grid->item(row, column))
                width = std::max(width, fm.horizontalAdvance(item->text()) + kGridCellPadding);
        widths[static_cast<std::size_t>(column)] = width;
    }
    return widths;
}

QTableWidget* makeFixedGrid(int rows, int columns, const QString& name, QWidget* parent)
{
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // A minimum section size of 1 lets the owner set rows and columns smaller than the header's
    // default minimum.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    // Fixed mode keeps exactly the sizes the owner sets; the header does not stretch or fit
    // sections itself.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    return grid;
}

void fillHeadedGrid(QTableWidget* grid)
{
    const QColor fixedBackground = grid->palette().color(QPalette::Button);
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            auto* item = new QTableWidgetItem;
            // Enabled only: the items can be neither selected nor edited.
            item->setFlags(Qt::ItemIsEnabled);
            // Row 0 and column 0 are the headings; every other cell holds a value.
            const bool fixed = row == 0 || column == 0;
            item->setTextAlignment(fixed ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
            if (fixed)
                item->setBackground(fixedBackground);
            grid->setItem(row, column, item);
        }
}

} // namespace zl604
