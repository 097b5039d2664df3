/*
 * Stacks the four display areas in one QStackedWidget, in the order text, Y/t area, noise, 3D, and
 * routes mode switches, property changes and per-Channel drawing calls to the right view. The Y/t
 * area is a wrapper holding the drift progress bars above the YtView. So showMode makes the
 * wrapper current while view() returns the YtView itself. PlotYt and PlotDrift share that page and
 * differ only in setDriftMode and whether the bars show. Most other methods forward one call to
 * one view.
 */
#include "views/gui/displayareas.h"

#include "views/gui/noiseview.h"
#include "views/gui/textview.h"
#include "views/gui/view3d.h"
#include "views/gui/ytview.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zl604 {

// The order of addWidget fixes the stack indices, and the text view, added first, stays the
// current page until showMode switches it.
DisplayAreas::DisplayAreas(DisplayProperties& properties, const PacketIntake& intake, Prompter& prompter,
                           QWidget* parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("picDisplayArea"));
    m_text = new TextView(properties, intake, this);
    QWidget* ytArea = buildYtArea(properties, intake);
    m_noise = new NoiseView(properties, intake, this);
    m_3d = new View3D(properties, prompter, this);
    for (QWidget* w : {static_cast<QWidget*>(m_text), ytArea, static_cast<QWidget*>(m_noise),
                       static_cast<QWidget*>(m_3d)})
        addWidget(w);
}

DisplayAreas::~DisplayAreas() = default;

// Builds the page used by both Y/t modes: a vertical layout with the drift progress strip, hidden
// at first, on top and the YtView taking all the stretch below, the two bars sharing the strip 3
// to 2.
QWidget* DisplayAreas::buildYtArea(DisplayProperties& properties, const PacketIntake& intake)
{
    auto* ytArea = new QWidget(this);
    ytArea->setObjectName(QStringLiteral("picDisplayYt"));
    auto* ytLayout = new QVBoxLayout(ytArea);
    ytLayout->setContentsMargins(0, 0, 0, 0);
    ytLayout->setSpacing(0);
    m_driftProgress = new QWidget(ytArea);
    m_driftProgress->setObjectName(QStringLiteral("picDriftMeasProgress"));
    auto* progressLayout = new QHBoxLayout(m_driftProgress);
    progressLayout->setContentsMargins(2, 2, 2, 2);
    auto makeBar = [this](const char* name, const QString& text) {
        auto* bar = new QProgressBar(m_driftProgress);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(true);
        bar->setFormat(text);
        return bar;
    };
    m_driftTotal = makeBar("vbapgbDriftMeasTotal", QStringLiteral("Drift Measurement Elapsed Time"));
    m_driftNext = makeBar("vbapgbDriftMeasNext", QStringLiteral("Drift Measurement Next Refresh"));
    // Each bar holds its longest text whole (two-minute slots).
    const QFontMetrics fm(m_driftTotal->font());
    // Four average character widths are added to each measured text as slack beyond the text
    // itself.
    const int textRoom = 4 * fm.averageCharWidth();
    m_driftTotal->setMinimumWidth(
        fm.horizontalAdvance(QStringLiteral("Drift Measurement Elapsed Time: 7320.0 s (Remaining Time: 7320.0 s)")) +
        textRoom);
    m_driftNext->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("Drift Measurement Next Refresh: 120.0 s")) +
                                 textRoom);
    progressLayout->addWidget(m_driftTotal, 3);
    progressLayout->addWidget(m_driftNext, 2);
    m_driftProgress->hide();
    m_yt = new YtView(properties, intake, ytArea);
    m_yt->setObjectName(QStringLiteral("picYtStrips"));
    ytLayout->addWidget(m_driftProgress);
    ytLayout->addWidget(m_yt, 1);
    // The drift progress takes its room above the strips only in the drift
    // view; the area keeps it in its minimum, so that switching views never
    // makes the window grow.
    const QSize progress = m_driftProgress->minimumSizeHint();
    // For example, strips needing 300 by 200 and a progress strip hinting 28 high give a minimum
    // of 300 by 228, even while the bars are hidden.
    ytArea->setMinimumSize(std::max(m_yt->minimumSizeHint().width(), progress.width()),
                           m_yt->minimumSizeHint().height() + m_driftProgress->sizeHint().height());
    return ytArea;
}

void DisplayAreas::showMode(ViewMode mode)
{
    // Drift mode and the bars' visibility are set before the page switch, so every mode other than
    // PlotDrift turns drift mode off and hides the bars. The text view lays out its grids after it
    // becomes current.
    const bool drift = mode == ViewMode::PlotDrift;
    m_yt->setDriftMode(drift);
    m_driftProgress->setVisible(drift);
    switch (mode) {
    case ViewMode::Text:
        setCurrentWidget(m_text);
        m_text->layoutGrids();
        break;
    case ViewMode::PlotYt:
    case ViewMode::PlotDrift: setCurrentWidget(m_yt->parentWidget()); break;
    case ViewMode::Histogram: setCurrentWidget(m_noise); break;
    case ViewMode::View3D: setCurrentWidget(m_3d); break;
    }
}

QWidget* DisplayAreas::view(ViewMode mode) const
{
    switch (mode) {
    case ViewMode::Text: return m_text;
    case ViewMode::PlotYt:
    case ViewMode::PlotDrift: return m_yt;
    case ViewMode::Histogram: return m_noise;
    case ViewMode::View3D: return m_3d;
    }
    // Reached only for a value outside the enum, which falls back to the text view.
    return m_text;
}

void DisplayAreas::applyProperties()
{
    // All four views take the changed properties, whether shown or not.
    m_text->applyProperties();
    m_yt->applyProperties();
    m_noise->applyProperties();
    m_3d->applyProperties();
}

void DisplayAreas::setDataKind(int kind)
{
    // The data kind goes to the noise and Y/t views; the text and 3D views are not told.
    m_noise->setDataKind(kind);
    m_yt->setDataKind(kind);
}

void DisplayAreas::resetView(ViewMode mode)
{
    // Both Y/t modes have nothing to reset here.
    if (mode == ViewMode::Text)
        m_text->resetValues();
    else if (mode == ViewMode::Histogram)
        m_noise->resetHistograms();
    else if (mode == ViewMode::View3D)
        m_3d->resetView();
}

// The Y/t, noise-analysis and 3D views draw into their pictures whether shown
// or not; the intake decides which of them gets blocks.
void DisplayAreas::textRowUpdate(int channel) { m_text->updateRow(channel); }
void DisplayAreas::clearYtStrip(int channel) { m_yt->clearStrip(channel); }
void DisplayAreas::drawYtBlock(int kind, int channel) { m_yt->drawBlock(kind, channel); }
void DisplayAreas::refreshYtStrip(int channel) { m_yt->refreshStrip(channel); }
void DisplayAreas::drawHistogram(int trace) { m_noise->drawHistogram(trace); }
void DisplayAreas::refreshNoiseInfo() { m_noise->refreshInfo(); }
void DisplayAreas::show3DAngles(int channel, float angleA, float angleB) { m_3d->showAngles(channel, angleA, angleB); }
void DisplayAreas::setCubeAngles(int channel, float radiansA, float radiansB, float radiansC)
{
    m_3d->setCubeAngles(channel, radiansA, radiansB, radiansC);
}
void DisplayAreas::renderCube(int channel, bool overlay) { m_3d->renderCube(channel, overlay); }

} // namespace zl604
