#pragma once
// The automatic tuning as the program follows it: what the user chose to tune
// (mode and Channel selection), the request sent to the System and the
// progress the System reports. It listens to the component's AutoTuneStatus
// and to the tuning's communication errors itself, so a tuning the System
// starts on its own is known before any window shows it. The tuning window is
// a view of this object.

#include <QObject>
#include <QString>

namespace zl604 {

class KvxZL604Comm;

// The status texts.
inline constexpr const char* kAutoTuneIdleText = "Idle";
inline constexpr const char* kAutoTuneNotStartedText = "Not started";
inline constexpr const char* kAutoTuneWaitingText = "Waiting for confirmation... (press <Start> on the System)";
inline constexpr const char* kAutoTuneRunningText = "Running Automatic Tuning. Please wait ...";

class AutoTuning final : public QObject {
    Q_OBJECT
public:
    enum class Status { Idle, NotStarted, Waiting, Running };
    // Entries of the lists: modes 0..3 (sent as 1..4), selections 0..7 one
    // Channel, 8 all Channels.
    static constexpr int kModeCount = 4;
    static constexpr int kSelectionCount = 9;

    // The component must outlive the tuning.
    explicit AutoTuning(KvxZL604Comm& comm, QObject* parent = nullptr);

    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool tuningRuns() const { return m_status == Status::Running; }
    // The lists and the Start command are usable unless a tuning waits or runs.
    [[nodiscard]] bool controlsEnabled() const { return m_status != Status::Waiting && m_status != Status::Running; }

    [[nodiscard]] int mode() const { return m_mode; }
    void setMode(int mode);
    [[nodiscard]] int channelSelection() const { return m_selection; }
    void setChannelSelection(int selection);

    // Asks the System to tune: channel selection 0..7 one Channel, 8 all; mode 1..4.
    void AutoTuneRequestStart(long channelSelection, long mode);
    // The Start command: the chosen mode and Channel, then waiting for the
    // confirmation on the System.
    void start();
    // The component's AutoTuneStatus: states 1..4 a tuning of that mode runs,
    // 6 it was not started, 7 it has ended; any other state changes nothing.
    void autoTuneStatus(long channelSelection, long state);
    // A CommunicationError of the tuning, or a lost System: back to "Idle".
    void autoTuneFailed();
    // Opening the tuning window: "Idle", with the lists and Start usable,
    // unless a tuning runs.
    void setIdleUnlessRunning();

signals:
    // Status, lists or controls changed.
    void changed();

private:
    void setStatus(Status status);

    KvxZL604Comm& m_comm;
    Status m_status = Status::Idle;
    int m_mode = 0;
    int m_selection = 0;
};

} // namespace zl604
