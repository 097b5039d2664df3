/*
 * Builds the status-information window: one tab per status word, each with a read-only summary
 * line above a fixed-size grid that has a header row and one row per listed bit. A refresh decodes
 * both words and writes each report's summary and rows into its tab. Marked rows get the fixed
 * marked colours, and all other rows get the grid palette's text and base colours. Tab index 0 is
 * the System word and index 1 the Preamplifier word, kept consistent by tabOf, selectTab and
 * currentTab.
 */
#include "settings/gui/statusinfowindow.h"

#include "core/gui/colors.h"
#include "core/versioninfo.h"
#include "views/gui/fixedgrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zl604 {

namespace {

// A set bit's row: red on white, whatever the desktop's colours; the other
// rows take the desktop's text colours.
constexpr quint32 kMarkedText = 0x0000FF;
constexpr quint32 kMarkedBackground = 0xFFFFFF;
// Starting column widths handed to fittingColumnWidths; the widths it returns are the ones
// applied.
constexpr int kValueColumnWidth = 70;
constexpr int kDescriptionColumnWidth = 330;

// Any word other than System maps to tab 1.
int tabOf(StatusWord word)
{
    return word == StatusWord::System ? 0 : 1;
}

// Row 0 is the header, so grid row r shows bit r-1; a word with 8 bits gives a 9-row grid. The
// rows are first filled with the bits' own values and descriptions so widths and heights fit the
// real texts, and showReport overwrites them later.
QTableWidget* makeStatusGrid(StatusWord word, int tab, QWidget* parent)
{
    const int rows = static_cast<int>(statusBits(word).size()) + 1;
    QTableWidget* grid =
        makeFixedGrid(rows, 2, QStringLiteral("MSFlexGrid_StatusDescription_%1").arg(tab), parent);
    fillHeadedGrid(grid);
    grid->item(0, 0)->setText(QStringLiteral("Value"));
    grid->item(0, 1)->setText(QStringLiteral("Description"));
    for (int row = 1; row < rows; ++row)
        grid->item(row, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Room for every bit's value and description in the font at hand.
    for (int row = 1; row < rows; ++row) {
        const StatusBit& bit = statusBits(word)[static_cast<std::size_t>(row - 1)];
        grid->item(row, 0)->setText(QString::number(bit.value));
        grid->item(row, 1)->setText(QString::fromLatin1(bit.description));
    }
    const std::vector<int> widths = fittingColumnWidths(grid, {kValueColumnWidth, kDescriptionColumnWidth});
    // The fixed size adds both frame edges to the summed column widths and row heights, so the
    // grid is exactly as large as its cells and the layout cannot resize it.
    int width = 2 * grid->frameWidth();
    for (int column = 0; column < 2; ++column) {
        grid->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
        width += widths[static_cast<std::size_t>(column)];
    }
    int height = 2 * grid->frameWidth();
    for (int row = 0; row < rows; ++row) {
        // A row only grows to legibleRowHeight; it is never made smaller than its current height.
        grid->setRowHeight(row, std::max(grid->rowHeight(row), legibleRowHeight(grid)));
        height += grid->rowHeight(row);
    }
    grid->setFixedSize(width, height);
    return grid;
}

} // namespace

StatusInfoWindow::StatusInfoWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSettingsStatusInfo"));
    setWindowTitle(versionInfo().productName + QStringLiteral(" - Status Information of connected System"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabStatusInfo"));
    for (StatusWord word : {StatusWord::System, StatusWord::Preamplifier}) {
        const int tab = tabOf(word);
        auto* page = new QWidget(m_tabs);
        auto* layout = new QVBoxLayout(page);
        m_txtStatusActual[tab] = new QLineEdit(page);
        m_txtStatusActual[tab]->setObjectName(QStringLiteral("txtStatusActual_%1").arg(tab));
        m_txtStatusActual[tab]->setReadOnly(true);
        m_grids[tab] = makeStatusGrid(word, tab, page);
        layout->addWidget(m_txtStatusActual[tab]);
        layout->addWidget(m_grids[tab]);
        layout->addStretch(1);
        m_tabs->addTab(page, word == StatusWord::System ? QStringLiteral("System Status")
                                                          : QStringLiteral("Preamplifier Status"));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    // Starts from empty texts, so both tabs show what statusWordFromText and decodeStatus give for
    // empty text until real values arrive.
    RefreshStatusInfo(QString(), QString());
}

void StatusInfoWindow::RefreshStatusInfo(const QString& systemStatusText, const QString& preamplifierStatusText)
{
    // The text overload only converts each text to a word; all decoding happens in the numeric
    // overload.
    RefreshStatusInfo(statusWordFromText(systemStatusText), statusWordFromText(preamplifierStatusText));
}

void StatusInfoWindow::RefreshStatusInfo(qint64 systemStatus, qint64 preamplifierStatus)
{
    showReport(0, decodeStatus(StatusWord::System, systemStatus));
    showReport(1, decodeStatus(StatusWord::Preamplifier, preamplifierStatus));
}

void StatusInfoWindow::showReport(int tab, const StatusReport& report)
{
    m_txtStatusActual[tab]->setText(report.summary);
    QTableWidget* grid = m_grids[tab];
    // The palette is read on each refresh, so unmarked rows follow the grid's current palette.
    const QColor normalText = grid->palette().color(QPalette::Text);
    const QColor normalBackground = grid->palette().color(QPalette::Base);
    // Report rows go to grid rows 1 onward and item(i + 1, column) is used directly, so a report
    // may have no more rows than the grid has bit rows.
    for (int i = 0; i < static_cast<int>(report.rows.size()); ++i) {
        const StatusRow& row = report.rows[static_cast<std::size_t>(i)];
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = grid->item(i + 1, column);
            item->setText(column == 0 ? row.value : row.description);
            item->setForeground(row.marked ? toQColor(kMarkedText) : normalText);
            item->setBackground(row.marked ? toQColor(kMarkedBackground) : normalBackground);
        }
    }
}

void StatusInfoWindow::selectTab(StatusWord word)
{
    m_tabs->setCurrentIndex(tabOf(word));
}

StatusWord StatusInfoWindow::currentTab() const
{
    // Any index other than 0 is reported as Preamplifier.
    return m_tabs->currentIndex() == 0 ? StatusWord::System : StatusWord::Preamplifier;
}

} // namespace zl604
