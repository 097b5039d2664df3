/*
 * Builds the byte frames of a firmware upload and checks or fakes the System's answers to them.
 * Each frame builder assembles its bytes and hands them to withChecksum, which appends the byte
 * that brings the total to 0 modulo 256; checksumHolds verifies this by summing the whole frame
 * again. parseHeaderFrame undoes headerFrame byte by byte. frameAnswer produces the answer layout
 * that checkHeaderAnswer and checkFrameAnswer inspect.
 */
#include "firmware/uploadframes.h"

#include <array>

namespace zl604 {

namespace {

constexpr std::array<quint8, 16> kHeaderPattern = {0x55, 0xFF, 0x00, 0xAA, 0x66, 0xFF, 0x99, 0xFF,
                                                   0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};

void append24(QByteArray& bytes, quint32 value)
{
    bytes.append(static_cast<char>((value >> 16) & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}

// Each byte is cast to quint8 before shifting, so a byte of 0x80 or more does not sign-extend into
// the upper bits; three bytes must exist from `at` on.
quint32 read24(const QByteArray& bytes, int at)
{
    return static_cast<quint32>(static_cast<quint8>(bytes[at])) << 16 |
           static_cast<quint32>(static_cast<quint8>(bytes[at + 1])) << 8 | static_cast<quint8>(bytes[at + 2]);
}

QByteArray withChecksum(QByteArray bytes)
{
    bytes.append(static_cast<char>(frameChecksum(bytes)));
    return bytes;
}

} // namespace

HeaderValues headerValuesFor(FirmwareKind kind)
{
    switch (kind) {
    case FirmwareKind::Dsp: return {0x30000, 0, 0};
    case FirmwareKind::Fpga: return {kFpgaBitstreamExtent, 0x40000, 1};
    case FirmwareKind::DisplayBoard: return {0, 0x80000, 7};
    case FirmwareKind::Preamplifier: return {0, 0x80000, 0xE0};
    }
    // Reached only for a value outside the enumerators, which yields all-zero values.
    return {};
}

quint8 frameChecksum(const QByteArray& bytes)
{
    unsigned sum = 0;
    for (char b : bytes)
        sum += static_cast<quint8>(b);
    // Example: bytes summing to 0x1FE give (256 - 254) % 256 = 2, and the frame then sums to
    // 0x200, which is 0 modulo 256.
    return static_cast<quint8>((256 - sum % 256) % 256);
}

bool checksumHolds(const QByteArray& frame)
{
    // Summing a frame that already ends with its checksum gives 0 in frameChecksum's own formula.
    return !frame.isEmpty() && frameChecksum(frame) == 0;
}

QByteArray headerFrame(const HeaderValues& values)
{
    QByteArray frame;
    for (quint8 b : kHeaderPattern)
        frame.append(static_cast<char>(b));
    append24(frame, values.value1);
    append24(frame, values.value2);
    // Bytes 22 to 27 are the bitwise inverses of the value bytes 16 to 21, in the same order.
    for (int i = 16; i < 22; ++i)
        frame.append(static_cast<char>(~frame[i]));
    frame.append(static_cast<char>(values.target));
    frame.append(static_cast<char>(~values.target));
    // Bytes 30 to 32; the checksum then becomes byte 33, giving kHeaderFrameSize bytes.
    frame.append(QByteArray(3, static_cast<char>(0xFF)));
    return withChecksum(frame);
}

std::optional<HeaderValues> parseHeaderFrame(const QByteArray& frame)
{
    if (frame.size() != kHeaderFrameSize || !checksumHolds(frame))
        return std::nullopt;
    for (int i = 0; i < 16; ++i) {
        if (static_cast<quint8>(frame[i]) != kHeaderPattern[static_cast<std::size_t>(i)])
            return std::nullopt;
    }
    for (int i = 16; i < 22; ++i) {
        // Same layout as headerFrame builds: each inverse sits six bytes after the byte it
        // inverts.
        if (static_cast<quint8>(frame[i + 6]) != static_cast<quint8>(~frame[i]))
            return std::nullopt;
    }
    if (static_cast<quint8>(frame[29]) != static_cast<quint8>(~frame[28]))
        return std::nullopt;
    for (int i = 30; i < 33; ++i) {
        if (static_cast<quint8>(frame[i]) != 0xFF)
            return std::nullopt;
    }
    return HeaderValues{read24(frame, 16), read24(frame, 19), static_cast<quint8>(frame[28])};
}

QByteArray dataFrame(const QByteArray& recordData)
{
    // Longer data is cut to kMaxFrameRecordBytes and shorter data is padded with kFillByte, so
    // every data frame has the same length.
    QByteArray frame = recordData.left(kMaxFrameRecordBytes);
    frame.append(QByteArray(kMaxFrameRecordBytes - frame.size(), kFillByte));
    frame.append(kFrameTargetByte);
    return withChecksum(frame);
}

QByteArray blockFrame(const QByteArray& block, quint16 blockNumber)
{
    QByteArray frame = block.left(kImageBlockSize);
    frame.append(QByteArray(kImageBlockSize - frame.size(), kFillByte));
    // Block number most significant byte first: block 300 is written 0x01, 0x2C.
    frame.append(static_cast<char>(blockNumber >> 8));
    frame.append(static_cast<char>(blockNumber & 0xFF));
    frame.append(kFrameTargetByte);
    return withChecksum(frame);
}

bool isBlankBlock(const QByteArray& block)
{
    for (char b : block) {
        if (b != kFillByte)
            return false;
    }
    return true;
}

namespace {

bool statusOk(const QByteArray& answer, int at)
{
    // A missing status byte counts as not accepted.
    return answer.size() > at && answer[at] == 0;
}

bool echoOk(const QByteArray& frame, const QByteArray& answer, int length)
{
    return answer.size() >= length && frame.size() >= length && answer.left(length) == frame.left(length);
}

} // namespace

AnswerFault checkHeaderAnswer(const QByteArray& frame, const QByteArray& answer)
{
    if (!statusOk(answer, kFrameEchoLength))
        return AnswerFault::Status;
    if (!echoOk(frame, answer, kFrameEchoLength))
        return AnswerFault::Echo;
    return AnswerFault::None;
}

AnswerFault checkFrameAnswer(const QByteArray& frame, const QByteArray& answer, int echoLength)
{
    if (!echoOk(frame, answer, echoLength))
        return AnswerFault::Echo;
    if (!statusOk(answer, echoLength))
        return AnswerFault::Status;
    return AnswerFault::None;
}

QByteArray frameAnswer(const QByteArray& frame, int echoLength, quint8 status, int length)
{
    // A frame shorter than echoLength is padded with zeros, so the status byte always sits at
    // echoLength unless `length` cuts it off.
    QByteArray answer = frame.left(echoLength);
    answer.append(QByteArray(echoLength - answer.size(), '\0'));
    answer.append(static_cast<char>(status));
    if (answer.size() < length)
        answer.append(QByteArray(length - answer.size(), '\0'));
    return answer.left(length);
}

} // namespace zl604
