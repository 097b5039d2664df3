#pragma once
// The automatic tuning of the simulated System. A request from the program
// waits for the user to confirm it on the System (the <Start> key), then runs
// for a while and ends; the System reports each change as an AutoTuneStatus
// (channel selection, state): states 1..4 while the tuning of that mode runs,
// 6 when it was not started, 7 when it has ended. A failed tuning is reported
// as a communication error instead of the end.
//
// Everything happens on the owner thread, on single-shot timers, so the status
// always arrives after the call that caused it. When the System can no longer
// report (link gone, firmware downloader running; the `canReport` callback
// says so) the tuning stops silently.

#include <QObject>
#include <QTimer>

#include <functional>

namespace zl604 {

class SimulatedTuning final : public QObject {
    Q_OBJECT
public:
    // Error numbers of a refused request (reported with the tuning's source).
    static constexpr long kErrBusy = 8;            // a tuning is already waiting or running
    static constexpr long kErrInvalidRequest = 9;  // mode outside 1..4 or selection outside 0..8

    // Status codes of AutoTuneStatus besides the running modes 1..4.
    static constexpr long kStateNotStarted = 6;
    static constexpr long kStateEnded = 7;

    enum class Phase { Idle, WaitingForConfirmation, Running };

    // What goes wrong with the next tunings, until set back to None.
    enum class Fault {
        None,
        NotStarted,  // the user never confirms: state 6 instead of the run
        Error,       // the run fails: a communication error instead of state 7
    };

    explicit SimulatedTuning(std::function<bool()> canReport, QObject* parent = nullptr);

    // A request of the program: 0 when accepted, else the error number.
    [[nodiscard]] long start(long channelSelection, long mode);
    // A tuning started with the System's own keys: it runs without a confirmation.
    [[nodiscard]] long startOnSystem(long channelSelection, long mode);
    // The user presses <Start> on the System. False when nothing waits for it.
    bool confirm();

    // Time until the user confirms (default 2 s); negative: only confirm() does.
    void setConfirmDelay(int milliseconds) { m_confirmDelay = milliseconds; }
    // Duration of the run (default 5 s).
    void setRunDuration(int milliseconds) { m_runDuration = milliseconds; }
    void setFault(Fault fault, long errorNumber = 0)
    {
        m_fault = fault;
        m_faultNumber = errorNumber;
    }

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] long mode() const { return m_mode; }
    [[nodiscard]] long channelSelection() const { return m_channel; }

signals:
    void status(long channelSelection, long state);
    void failed(long errorNumber);

private:
    [[nodiscard]] long accept(long channelSelection, long mode);
    void step();
    void run();
    void finish();

    std::function<bool()> m_canReport;
    QTimer m_timer;
    Phase m_phase = Phase::Idle;
    bool m_startedOnSystem = false;
    long m_mode = 0;
    long m_channel = 0;
    int m_confirmDelay = 2000;
    int m_runDuration = 5000;
    Fault m_fault = Fault::None;
    long m_faultNumber = 0;
};

} // namespace zl604
