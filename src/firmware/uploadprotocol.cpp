/*
 * Runs one firmware upload as a state machine, doing at most one exchange per call of advance. The
 * phase decides what a call does: wait out the settling time measured from construction, start the
 * downloader, send the header, then send one data record or one image block. A failure stores its
 * code through fail and moves to a terminal failure phase. exchange writes a frame and reads the
 * answer, and the send methods judge that answer with the checks of uploadframes.
 */
#include "firmware/uploadprotocol.h"

#include "core/numberforms.h"
#include "core/tickclock.h"
#include "firmware/uploadtexts.h"
#include "link/zl604comm.h"

#include <algorithm>
#include <utility>

namespace zl604 {

namespace {

int wholePercent(double part, double whole)
{
    if (whole <= 0.0)
        return 100;
    // Rounded with forms::roundHalfEven and clamped to 0..100: 1500 of 3000 gives 50, and a
    // non-positive whole gives 100.
    return static_cast<int>(std::clamp<qint64>(forms::roundHalfEven(part / whole * 100.0), 0, 100));
}

} // namespace

FirmwareUpload::FirmwareUpload(KvxZL604Comm& comm, const TickClock& clock, FirmwareKind kind, FirmwareCheck checked,
                               qint64 fileLength)
    : m_comm(comm), m_clock(clock), m_kind(kind), m_checked(std::move(checked)), m_fileLength(fileLength),
      m_start(clock.nowMs())
{
}

FirmwareUpload::Step FirmwareUpload::advance()
{
    switch (m_phase) {
    case Phase::Settling:
        // Returns an empty step until kSettleMs have passed since construction.
        if (m_clock.nowMs() - m_start < kSettleMs)
            return {};
        m_phase = Phase::Starting;
        // The downloader itself is started on the next call, so the action text can be shown
        // first.
        return {QStringLiteral("Starting the Firmware Downloader of to the selected System."), {}, {}};
    case Phase::Starting: return startDownloader();
    case Phase::Header: return sendHeader();
    case Phase::Data: return isImageKind(m_kind) ? sendBlock() : sendRecord();
    case Phase::Succeeded:
    case Phase::StartFailed:
    case Phase::HeaderFailed:
    // Terminal phases do nothing; further calls return an empty step.
    case Phase::DataFailed: break;
    }
    return {};
}

void FirmwareUpload::fail(Phase phase, long result)
{
    m_phase = phase;
    m_result = result;
}

FirmwareUpload::Step FirmwareUpload::startDownloader()
{
    const long result = m_comm.UploadStart(kUploadStartCode);
    if (result != 0) {
        fail(Phase::StartFailed, result);
        return {};
    }
    m_phase = Phase::Header;
    return {uploadingText(m_kind), {}, {}};
}

bool FirmwareUpload::exchange(QByteArray frame, int answerLength, QByteArray& answer, long writeFailed,
                              long readFailed)
{
    if (m_comm.RawWrite(frame, kRawWriteCode) != 0) {
        // The caller's code is kept in m_result so the caller can pass it on to fail.
        m_result = writeFailed;
        return false;
    }
    // Counts frames whose write succeeded, whether or not their answer can be read.
    ++m_framesSent;
    // The buffer is sized and zeroed before the read, which is given the same length.
    answer = QByteArray(answerLength, '\0');
    if (m_comm.RawRead(answer, answerLength, kRawReadCode) != 0) {
        m_result = readFailed;
        return false;
    }
    return true;
}

FirmwareUpload::Step FirmwareUpload::sendHeader()
{
    const QByteArray frame = headerFrame(headerValuesFor(m_kind));
    QByteArray answer;
    if (!exchange(frame, kFrameAnswerLength, answer, kHeaderWriteFailed, kHeaderReadFailed)) {
        fail(Phase::HeaderFailed, m_result);
        return {};
    }
    switch (checkHeaderAnswer(frame, answer)) {
    case AnswerFault::Status: fail(Phase::HeaderFailed, kHeaderRefused); return {};
    case AnswerFault::Echo: fail(Phase::HeaderFailed, kHeaderEchoWrong); return {};
    case AnswerFault::None: break;
    }
    m_phase = Phase::Data;
    // With nothing to send the upload ends here; sendRecord indexes the next record directly, so
    // an empty record list must not reach it.
    if (!isImageKind(m_kind) && m_checked.records.empty())
        m_phase = Phase::Succeeded;
    if (isImageKind(m_kind) && m_checked.image.isEmpty())
        m_phase = Phase::Succeeded;
    return {};
}

FirmwareUpload::Step FirmwareUpload::sendRecord()
{
    // m_nextRecord stays below the record count, because the phase becomes Succeeded when it
    // reaches it.
    const DataRecord& record = m_checked.records[m_nextRecord];
    const QByteArray frame = dataFrame(record.data);
    QByteArray answer;
    if (!exchange(frame, kFrameAnswerLength, answer, kDataWriteFailed, kDataReadFailed)) {
        fail(Phase::DataFailed, m_result);
        return {};
    }
    switch (checkFrameAnswer(frame, answer, kFrameEchoLength)) {
    case AnswerFault::Echo: fail(Phase::DataFailed, kDataEchoWrong); return {};
    case AnswerFault::Status: fail(Phase::DataFailed, kDataRefused); return {};
    case AnswerFault::None: break;
    }
    if (++m_nextRecord == m_checked.records.size())
        m_phase = Phase::Succeeded;
    // Progress follows the file position where this record ends, relative to the whole file
    // length.
    return {QString(), wholePercent(static_cast<double>(record.endPosition), static_cast<double>(m_fileLength)),
            record.address};
}

FirmwareUpload::Step FirmwareUpload::sendBlock()
{
    const int number = m_blocksDone;
    // The last block may be shorter than kImageBlockSize; blockFrame pads it with kFillByte.
    const QByteArray block = m_checked.image.mid(static_cast<qsizetype>(number) * kImageBlockSize, kImageBlockSize);
    // Blank blocks are left out, but their number is used up all the same.
    if (!isBlankBlock(block)) {
        const QByteArray frame = blockFrame(block, static_cast<quint16>(number));
        QByteArray answer;
        if (!exchange(frame, kBlockAnswerLength, answer, kBlockWriteFailed, kBlockReadFailed)) {
            fail(Phase::DataFailed, m_result);
            return {};
        }
        switch (checkFrameAnswer(frame, answer, kBlockEchoLength)) {
        case AnswerFault::Echo: fail(Phase::DataFailed, kBlockEchoWrong); return {};
        case AnswerFault::Status: fail(Phase::DataFailed, kBlockRefused); return {};
        case AnswerFault::None: break;
        }
    }
    ++m_blocksDone;
    // Byte offset of the next block, also reported as the address: after block 0 it is
    // kImageBlockSize.
    const auto next = static_cast<quint32>(m_blocksDone) * kImageBlockSize;
    if (static_cast<qsizetype>(next) >= m_checked.image.size())
        m_phase = Phase::Succeeded;
    // Progress is measured against kImageLimit, not the image size, so a small image can finish
    // below 100 percent.
    return {QString(), wholePercent(next, kImageLimit), next};
}

QString FirmwareUpload::message() const
{
    switch (m_phase) {
    case Phase::Succeeded: return uploadSucceededText(m_kind);
    case Phase::StartFailed: return downloaderStartFailedText(m_result);
    case Phase::HeaderFailed: return headerFailedText(m_kind, m_result);
    case Phase::DataFailed: return dataFailedText(m_kind, m_result);
    case Phase::Settling:
    case Phase::Starting:
    case Phase::Header:
    case Phase::Data: break;
    }
    // No message while the upload is still running.
    return QString();
}

} // namespace zl604
