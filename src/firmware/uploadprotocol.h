#pragma once
// One firmware upload to a connected System, as a sequence of small steps:
// a short settling time after the connect, the start of the System's
// downloader, the header frame, then one data record or image block per step,
// each answered by the System before the next goes out. The window calls
// advance() until finished() and keeps its user interface alive in between;
// tests drive it with a manual clock and the simulated System.
//
// The upload sends exactly the records or the image of the check that passed,
// so the file is read once and what was checked is what is sent.

#include "firmware/firmwarefile.h"
#include "firmware/uploadframes.h"

#include <QString>

#include <optional>

namespace zl604 {

class KvxZL604Comm;
class TickClock;

class FirmwareUpload {
public:
    // Wait between the connect and the start of the downloader.
    static constexpr qint64 kSettleMs = 500;

    // Result codes of the header (negative, as the data of DSP and FPGA) and
    // of the blocks (positive).
    static constexpr long kHeaderWriteFailed = -1;
    static constexpr long kHeaderReadFailed = -2;
    static constexpr long kHeaderRefused = -3;
    static constexpr long kHeaderEchoWrong = -4;
    static constexpr long kDataWriteFailed = -5;
    static constexpr long kDataReadFailed = -6;
    static constexpr long kDataEchoWrong = -7;
    static constexpr long kDataRefused = -8;
    static constexpr long kBlockWriteFailed = 5;
    static constexpr long kBlockReadFailed = 6;
    static constexpr long kBlockEchoWrong = 7;
    static constexpr long kBlockRefused = 8;

    enum class Phase { Settling, Starting, Header, Data, Succeeded, StartFailed, HeaderFailed, DataFailed };

    // What a step changed on the screen (nothing set: nothing to show).
    struct Step {
        QString action;
        std::optional<int> percent;
        std::optional<quint32> address;
    };

    // The check must have passed; the clock starts the settling time now.
    FirmwareUpload(KvxZL604Comm& comm, const TickClock& clock, FirmwareKind kind, FirmwareCheck checked,
                   qint64 fileLength);

    [[nodiscard]] Step advance();

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] bool finished() const { return m_phase >= Phase::Succeeded; }
    [[nodiscard]] bool succeeded() const { return m_phase == Phase::Succeeded; }
    // The downloader's error number (StartFailed) or the frame code (HeaderFailed, DataFailed).
    [[nodiscard]] long result() const { return m_result; }
    // The message at the end; an information on success, else a warning.
    [[nodiscard]] QString message() const;
    // Blocks passed so far (sent or skipped as blank), and frames sent.
    [[nodiscard]] int blocksDone() const { return m_blocksDone; }
    [[nodiscard]] int framesSent() const { return m_framesSent; }

private:
    Step startDownloader();
    Step sendHeader();
    Step sendRecord();
    Step sendBlock();
    [[nodiscard]] bool exchange(QByteArray frame, int answerLength, QByteArray& answer, long writeFailed,
                                long readFailed);
    void fail(Phase phase, long result);

    KvxZL604Comm& m_comm;
    const TickClock& m_clock;
    FirmwareKind m_kind;
    FirmwareCheck m_checked;
    qint64 m_fileLength;
    qint64 m_start;
    Phase m_phase = Phase::Settling;
    long m_result = 0;
    std::size_t m_nextRecord = 0;
    int m_blocksDone = 0;
    int m_framesSent = 0;
};

} // namespace zl604
