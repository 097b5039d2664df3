/*
 * Plays the System's side of an upload. receive counts each frame while active and passes it to
 * accept unless a fault is due at that index. It then stores the full answer in m_pending. answer
 * hands that answer out once, cut or padded to the length asked for.
 */
#include "firmware/uploadreceiver.h"

namespace zl604 {

void FirmwareReceiver::start()
{
    // The injected fault and its frame index are kept across a restart.
    m_active = true;
    m_frames = 0;
    m_header.reset();
    m_data.clear();
    m_image.clear();
    m_blockNumbers.clear();
    m_pending.reset();
}

void FirmwareReceiver::stop()
{
    m_active = false;
    m_pending.reset();
}

void FirmwareReceiver::injectFault(Fault fault, int frameIndex)
{
    m_fault = fault;
    m_faultFrame = frameIndex;
}

quint8 FirmwareReceiver::accept(const QByteArray& frame, int& echoLength)
{
    echoLength = frame.size() == kBlockFrameSize ? kBlockEchoLength : kFrameEchoLength;
    if (!checksumHolds(frame))
        return kStatusBadChecksum;
    if (!m_header) {
        m_header = parseHeaderFrame(frame);
        // A refused header leaves m_header empty, so the next frame is again read as a header.
        return m_header ? 0 : kStatusBadHeader;
    }
    const bool blocks = m_header->target == headerValuesFor(FirmwareKind::DisplayBoard).target ||
                        m_header->target == headerValuesFor(FirmwareKind::Preamplifier).target;
    if (blocks) {
        if (frame.size() != kBlockFrameSize || frame[kBlockEchoLength] != kFrameTargetByte)
            return kStatusBadFrame;
        const quint16 number = static_cast<quint16>(static_cast<quint8>(frame[64]) << 8 | static_cast<quint8>(frame[65]));
        const qsizetype at = static_cast<qsizetype>(number) * kImageBlockSize;
        // The image grows with kFillByte up to the end of this block, so a block arriving after a
        // gap leaves fill bytes in between.
        if (m_image.size() < at + kImageBlockSize)
            m_image.append(QByteArray(at + kImageBlockSize - m_image.size(), kFillByte));
        m_image.replace(at, kImageBlockSize, frame.left(kImageBlockSize));
        m_blockNumbers.push_back(number);
        return 0;
    }
    if (frame.size() != kDataFrameSize || frame[kFrameEchoLength] != kFrameTargetByte)
        return kStatusBadFrame;
    m_data.append(frame.left(kFrameEchoLength));
    return 0;
}

void FirmwareReceiver::receive(const QByteArray& frame)
{
    if (!m_active)
        return;
    const int index = m_frames++;
    int echoLength = kFrameEchoLength;
    quint8 status = 0;
    // A faulted frame never reaches accept and so is not stored, but its index still counts.
    const Fault fault = index == m_faultFrame ? m_fault : Fault::None;
    // A frame that is not answered, refused or garbled has not been taken.
    if (fault == Fault::None)
        status = accept(frame, echoLength);
    else
        echoLength = frame.size() == kBlockFrameSize ? kBlockEchoLength : kFrameEchoLength;

    switch (fault) {
    case Fault::NoAnswer:
        m_pending.reset();
        return;
    case Fault::Refused:
        status = kStatusInjected;
        break;
    case Fault::BadEcho:
    case Fault::None:
        break;
    }
    // Built to the longest answer length; answer() cuts it to what the program reads.
    QByteArray answer = frameAnswer(frame, echoLength, status, kBlockAnswerLength);
    if (fault == Fault::BadEcho)
        answer[0] = static_cast<char>(~answer[0]);
    m_pending = answer;
}

std::optional<QByteArray> FirmwareReceiver::answer(int length)
{
    if (!m_pending)
        return std::nullopt;
    QByteArray a = *m_pending;
    // Each answer is given out once; a second call returns no value.
    m_pending.reset();
    if (a.size() < length)
        a.append(QByteArray(length - a.size(), '\0'));
    return a.left(length);
}

} // namespace zl604
