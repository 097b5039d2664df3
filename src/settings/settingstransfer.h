#pragma once
// The one settings request that may be outstanding between the settings window
// and the System, and what each answer of the System does to it. The window
// carries out the steps these rules decide (enabling its controls, sending the
// next page of a setup transfer); the rules need no widget.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zl604 {

// Requests, numbered as the error sources of CommunicationError.
namespace request {
inline constexpr qint16 kNone = 0;
// 1..8: the write of Channel 1..8 (page index + 1)
inline constexpr qint16 kGenericWrite = 9;
inline constexpr qint16 kReadAll = 100;
inline constexpr qint16 kLoadFromMemory = 101;
inline constexpr qint16 kSaveToMemory = 102;
inline constexpr long kAutoTuneSource = 200;
[[nodiscard]] constexpr bool isChannelWrite(long code) { return code >= 1 && code <= 8; }
} // namespace request

enum class ControlsStep {
    Keep,          // the controls stay as they are
    EnableAll,     // the request ended well: everything usable again
    EnablePartly,  // the request failed: only a new read can be started
};

// What the window does after an answer.
struct TransferStep {
    ControlsStep controls = ControlsStep::Keep;
    std::optional<int> sendPage;  // setup transfer: the page to send next (8 = generic)
    bool completed = false;       // the answer ended the outstanding request

    friend bool operator==(const TransferStep&, const TransferStep&) = default;
};

class SettingsTransfer {
public:
    // Ticks of 100 ms without an answer before a request is given up.
    static constexpr int kTimeoutTicks = 50;
    static constexpr long kTimeoutSource = 300;
    static constexpr long kTimeoutNumber = 1000;

    [[nodiscard]] qint16 pendingRequest() const { return m_pending; }
    // The main window sets the request itself when it starts the read after a connect.
    void setPendingRequest(qint16 request) { m_pending = request; }
    [[nodiscard]] qint16 setupTransferActive() const { return m_setupActive; }
    void setSetupTransferActive(qint16 active) { m_setupActive = active; }
    [[nodiscard]] int timeoutCounter() const { return m_counter; }

    // A request is about to be sent: it becomes the outstanding one, its time starts.
    void begin(qint16 request);

    // Answers of the System (their arguments as the component delivers them).
    [[nodiscard]] TransferStep channelReceived(long channel);
    [[nodiscard]] TransferStep genericReceived();
    [[nodiscard]] TransferStep readComplete();
    [[nodiscard]] TransferStep loadedFromMemory();
    [[nodiscard]] TransferStep savedToMemory();
    [[nodiscard]] TransferStep communicationError(long source);

    // One tick of the time-out timer. Time only runs while a System is connected,
    // a request is outstanding and the window is shown; true when the request
    // has just been given up (it is then no longer outstanding).
    [[nodiscard]] bool timeoutTick(bool connected, bool windowVisible);

private:
    TransferStep complete(ControlsStep controls);

    qint16 m_pending = request::kNone;
    qint16 m_setupActive = 0;
    int m_counter = 0;
};

// The message of a request that got no answer.
[[nodiscard]] QString noAnswerMessage();

} // namespace zl604
