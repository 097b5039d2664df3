#pragma once
// The drift measurement as the main window runs it. The Display menu's item
// starts it and stops it at once; the toolbar's button asks before it stops;
// another slot length, view or data kind ends it after a question. While the
// drift view shows the measured kind, every closed slot is drawn into the Y/t
// strips. Each status tick gives the progress. The complete measurement is
// handed on for a new drift chart once the batch of records that completed it
// is through.

#include "processing/driftmeasurement.h"

#include <QObject>

class QWidget;

namespace zl604 {

class DriftPlot;
class PacketIntake;
class Prompter;
class TickClock;
class YtView;
struct DisplayProperties;

class DriftController final : public QObject, private DriftViews {
    Q_OBJECT
public:
    // Everything passed in must outlive the controller; `owner` (the main
    // window) parents the questions and gives their title its caption.
    DriftController(DisplayProperties& properties, const TickClock& clock, Prompter& prompter, PacketIntake& intake,
                    YtView& strips, QWidget& owner);
    ~DriftController() override;

    [[nodiscard]] const DriftMeasurement& measurement() const { return m_measurement; }
    // The command is on: from the start until it is stopped, also while a
    // complete measurement waits for its chart.
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] int intervalIndex() const { return m_measurement.intervalIndex(); }
    // The slot length the program starts with (no question, nothing restarts).
    void setIntervalIndex(int index) { m_measurement.setIntervalIndex(index); }

    // What the strips show: the measured data kind, and whether the drift view is shown.
    void setDataKind(int kind);
    void setDriftViewShown(bool shown) { m_driftViewShown = shown; }

    // The Display menu's item: starts, or stops at once.
    void startStop();
    // The toolbar's button: starts, or stops once the abort question was answered Yes.
    void startStopAsking();
    // Ends the measurement; its slots stay for a chart. Nothing when it is not active.
    void stop();
    // Before a change that ends a measurement (another view or data kind):
    // true when nothing is active or the abort question was answered Yes (then it is stopped).
    [[nodiscard]] bool confirmAbort();
    // Before the Reset command: true when nothing is active or the question
    // whether to clear it was answered Yes.
    [[nodiscard]] bool confirmClear();
    // A slot length chosen in the list: true when it is taken (the view's reset
    // restarts the slots); false when the abort question was answered No and
    // the old length stays.
    [[nodiscard]] bool chooseInterval(int index);
    // The slots start again now and the strips are cleared.
    void reset();
    // The status timer's tick: the progress of a running measurement.
    void statusTick(bool captureRunning);

signals:
    void activeChanged(bool active);
    // Started: the running icon shows at once; the bars keep what they show
    // until the first status tick.
    void started();
    // The progress bars and the status icon: each status tick while running, and the stop.
    void progressChanged(const zl604::DriftProgress& progress, bool running);
    // Stopped: auto range may have moved the drift ranges of this data kind.
    void stopped(int kind);
    // The measurement is complete and stopped: a drift chart of it is due.
    void completed();

private:
    void start();
    void setActive(bool active);
    [[nodiscard]] bool askAbort(const QString& text);
    void driftSlotCompleted(int kind, int channel) override;
    void driftMeasurementComplete() override;

    const TickClock& m_clock;
    Prompter& m_prompter;
    PacketIntake& m_intake;
    QWidget& m_owner;
    DriftMeasurement m_measurement;
    DriftPlot* m_plot = nullptr;
    bool m_active = false;
    bool m_driftViewShown = false;
};

} // namespace zl604
