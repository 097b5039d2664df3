/*
 * Builds clipboard tables from view grids and joins any table into tab-separated text. The two
 * table builders produce TextTables that tabSeparatedText then turns into text.
 */
#include "views/copytext.h"

namespace zl604 {

namespace {
// The cell is taken by value, so the blanking works on a copy and leaves the caller's table
// unchanged.
QString cellText(QString cell)
{
    for (QChar& ch : cell) {
        if (ch == u'\t' || ch == u'\n' || ch == u'\r')
            ch = u' ';
    }
    return cell;
}
} // namespace

QString tabSeparatedText(const TextTable& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += u'\t';
            text += cellText(row[i]);
        }
        text += u'\n';
    }
    return text;
}

TextTable textViewTable(const QList<TextTable>& channelGrids)
{
    TextTable table;
    if (channelGrids.isEmpty() || channelGrids.constFirst().isEmpty())
        return table;
    QStringList heading{QStringLiteral("Channel"), QStringLiteral("Statistic")};
    // The trace letters come from the first grid's heading only. The headings of later grids are
    // skipped except for their first cell, the Channel caption.
    heading << channelGrids.constFirst().constFirst().mid(1);
    table << heading;
    for (const TextTable& grid : channelGrids) {
        if (grid.isEmpty() || grid.constFirst().isEmpty())
            continue;
        const QString channel = grid.constFirst().constFirst();
        for (qsizetype r = 1; r < grid.size(); ++r)
            table << (QStringList{channel} + grid[r]);
    }
    return table;
}

TextTable noiseInfoTable(const QStringList& traceCaptions, const QList<TextTable>& traceGrids)
{
    TextTable table;
    if (traceGrids.isEmpty())
        return table;
    // Captions beyond the number of grids are dropped. If there are fewer captions than grids, the
    // heading row is shorter than the data rows.
    table << (QStringList{QString()} + traceCaptions.mid(0, traceGrids.size()));
    const TextTable& first = traceGrids.constFirst();
    for (qsizetype r = 0; r < first.size(); ++r) {
        // Rows follow the first grid. value() gives an empty cell wherever another grid has fewer
        // rows or cells.
        QStringList row{first[r].value(0)};
        for (const TextTable& grid : traceGrids)
            row << grid.value(r).value(1);
        table << row;
    }
    return table;
}

} // namespace zl604
