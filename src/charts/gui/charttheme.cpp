/*
 * Chooses the dark chart theme when the window colour's lightness is below 0.5, else the light
 * one; barColour reads that theme, so it belongs after applyChartTheme.
 */
#include "charts/gui/charttheme.h"

#include <QChart>
#include <QPalette>

namespace zl604 {

namespace {
bool isDark(const QColor& colour) { return colour.lightnessF() < 0.5; }
} // namespace

void applyChartTheme(QChart* chart, const QPalette& palette)
{
    chart->setTheme(isDark(palette.color(QPalette::Window)) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
}

QColor barColour(const QChart* chart)
{
    return chart->theme() == QChart::ChartThemeDark ? QColor(110, 180, 255) : QColor(20, 90, 200);
}

} // namespace zl604
