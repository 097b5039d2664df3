#pragma once
// Checks that a window's texts can be read without looking: every shown
// label, grid cell, frame title and progress text has the room its font
// needs, and shown neighbours do not lie on top of each other. Each finding
// is one line naming the widget, so a failing test says what is cut.

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>

namespace zl604::testing {

namespace detail {

inline QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

inline void checkLabel(const QLabel* label, QStringList& findings)
{
    if (label->text().isEmpty() || label->wordWrap())
        return;
    const QFontMetrics fm(label->font());
    const QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(),
                                                                     label->margin(), label->margin()));
    const int lines = static_cast<int>(label->text().count(QLatin1Char('\n'))) + 1;
    if (room.width() < widestLine(fm, label->text()) || room.height() < lines * fm.height() - fm.leading())
        findings << QStringLiteral("label %1 \"%2\": %3x%4 for %5x%6")
                        .arg(nameOf(label), label->text())
                        .arg(room.width())
                        .arg(room.height())
                        .arg(widestLine(fm, label->text()))
                        .arg(lines * fm.height());
}

inline void checkGrid(const QTableWidget* grid, QStringList& findings)
{
    const QFontMetrics fm(grid->font());
    // The cell's text is drawn inside the style's focus margins on both sides.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    int rowsHeight = 2 * grid->frameWidth();
    int columnsWidth = 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            columnsWidth += grid->columnWidth(c);
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->isRowHidden(r))
            continue;
        rowsHeight += grid->rowHeight(r);
        if (grid->rowHeight(r) < fm.height())
            findings << QStringLiteral("grid %1 row %2: %3 px high for %4").arg(nameOf(grid)).arg(r)
                            .arg(grid->rowHeight(r)).arg(fm.height());
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            if (grid->isColumnHidden(c) || item == nullptr || item->text().isEmpty())
                continue;
            const int needed = fm.horizontalAdvance(item->text()) + margins;
            if (grid->columnWidth(c) < needed)
                findings << QStringLiteral("grid %1 cell %2,%3 \"%4\": %5 px for %6")
                                .arg(nameOf(grid)).arg(r).arg(c).arg(item->text())
                                .arg(grid->columnWidth(c)).arg(needed);
        }
    }
    const bool scrolls = grid->verticalScrollBar()->isVisible();
    if ((!scrolls && rowsHeight > grid->height()) || columnsWidth > grid->width())
        findings << QStringLiteral("grid %1: cells %2x%3 in %4x%5").arg(nameOf(grid)).arg(columnsWidth)
                        .arg(rowsHeight).arg(grid->width()).arg(grid->height());
}

inline void checkFrameTitle(const QGroupBox* box, QStringList& findings)
{
    const QFontMetrics fm(box->font());
    // The check box of a checkable frame stands before the title.
    const int indicator = box->isCheckable() ? box->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4 : 0;
    const int needed = fm.horizontalAdvance(box->title()) + indicator + 8;
    if (box->width() < needed)
        findings << QStringLiteral("frame %1 \"%2\": %3 px for %4").arg(nameOf(box), box->title())
                        .arg(box->width()).arg(needed);
}

inline void checkProgress(const QProgressBar* bar, QStringList& findings)
{
    if (!bar->isTextVisible())
        return;
    const int needed = QFontMetrics(bar->font()).horizontalAdvance(bar->text()) + 8;
    if (bar->width() < needed)
        findings << QStringLiteral("progress %1 \"%2\": %3 px for %4").arg(nameOf(bar), bar->text())
                        .arg(bar->width()).arg(needed);
}

inline bool checked(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QTableWidget*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QProgressBar*>(w);
}

} // namespace detail

// Every text shown inside `root` is whole, and shown labels, grids, frames
// and progress bars do not overlap their shown siblings; in a status bar no
// two shown fields overlap. Empty when all is well.
inline QStringList legibilityFindings(const QWidget* root)
{
    QStringList findings;
    QList<const QWidget*> widgets{root};
    for (QWidget* w : root->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        if (!w->isVisible())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            detail::checkLabel(label, findings);
        else if (const auto* grid = qobject_cast<const QTableWidget*>(w))
            detail::checkGrid(grid, findings);
        else if (const auto* box = qobject_cast<const QGroupBox*>(w))
            detail::checkFrameTitle(box, findings);
        else if (const auto* bar = qobject_cast<const QProgressBar*>(w))
            detail::checkProgress(bar, findings);

        // Shown neighbours apart: the checked kinds among all children, every
        // field of a status bar.
        const bool statusBar = qobject_cast<const QStatusBar*>(w) != nullptr;
        QList<const QWidget*> children;
        for (const QObject* o : w->children()) {
            const auto* child = qobject_cast<const QWidget*>(o);
            if (child && child->isVisible() && !child->isWindow() && !qobject_cast<const QSizeGrip*>(child) &&
                (statusBar || detail::checked(child)))
                children << child;
        }
        for (int i = 0; i < children.size(); ++i)
            for (int j = i + 1; j < children.size(); ++j)
                if (children[i]->geometry().intersects(children[j]->geometry()))
                    findings << QStringLiteral("%1 and %2 overlap in %3")
                                    .arg(detail::nameOf(children[i]), detail::nameOf(children[j]),
                                         detail::nameOf(w));
    }
    return findings;
}

} // namespace zl604::testing
