#pragma once
// The frames of a firmware upload and the checks of the System's answers.
//
// Every frame ends with a checksum byte that makes the sum of all its bytes 0
// modulo 256. The System answers every frame with an echo of the frame (all
// but its last two bytes) followed by a status byte, 0 meaning accepted.

#include "firmware/firmwarefile.h"

#include <QByteArray>

namespace zl604 {

// The fixed codes the communication component expects with the upload calls.
inline constexpr long kUploadStartCode = 0x5A4C4655;   // "ZLFU"
inline constexpr long kRawWriteCode = 0x5A4C5257;      // "ZLRW"
inline constexpr long kRawReadCode = 0x5A4C5252;       // "ZLRR"

inline constexpr int kHeaderFrameSize = 34;
inline constexpr int kDataFrameSize = 34;
inline constexpr int kBlockFrameSize = 68;
// Buffer lengths read after header and data frames, and after block frames.
inline constexpr int kFrameAnswerLength = 62;
inline constexpr int kBlockAnswerLength = 68;
// Echoed bytes: everything but the target byte and the checksum.
inline constexpr int kFrameEchoLength = 32;
inline constexpr int kBlockEchoLength = 66;
// The byte in front of the checksum of data and block frames.
inline constexpr char kFrameTargetByte = static_cast<char>(0xC3);

struct HeaderValues {
    quint32 value1 = 0;   // 24 bits
    quint32 value2 = 0;   // 24 bits
    quint8 target = 0;

    friend bool operator==(const HeaderValues&, const HeaderValues&) = default;
};

[[nodiscard]] HeaderValues headerValuesFor(FirmwareKind kind);

// (256 - sum of the bytes) mod 256.
[[nodiscard]] quint8 frameChecksum(const QByteArray& bytes);
// True when all bytes, checksum included, sum to 0 modulo 256.
[[nodiscard]] bool checksumHolds(const QByteArray& frame);

// The 34-byte header: fixed pattern, both values, their inverted bytes, the
// target code and its inverse, three 0xFF, checksum.
[[nodiscard]] QByteArray headerFrame(const HeaderValues& values);
// No value when the bytes are not a header frame (length, pattern, inversions, checksum).
[[nodiscard]] std::optional<HeaderValues> parseHeaderFrame(const QByteArray& frame);
// The 34-byte data frame of a DSP or FPGA record of at most 32 bytes, padded with 0xFF.
[[nodiscard]] QByteArray dataFrame(const QByteArray& recordData);
// The 68-byte block frame: 64 image bytes, block number (MSB first), 0xC3, checksum.
[[nodiscard]] QByteArray blockFrame(const QByteArray& block, quint16 blockNumber);
// A block of nothing but 0xFF is not sent.
[[nodiscard]] bool isBlankBlock(const QByteArray& block);

enum class AnswerFault {
    None,
    Status,   // the status byte is not 0 (or missing)
    Echo,     // the echoed bytes differ from the frame (or are missing)
};

// The header answer: status first, so a refused header counts as refused
// even when the echo is right.
[[nodiscard]] AnswerFault checkHeaderAnswer(const QByteArray& frame, const QByteArray& answer);
// Data and block answers: echo first, then status.
[[nodiscard]] AnswerFault checkFrameAnswer(const QByteArray& frame, const QByteArray& answer, int echoLength);

// The System's answer to a frame: the echo, the status byte, zeros up to `length`.
[[nodiscard]] QByteArray frameAnswer(const QByteArray& frame, int echoLength, quint8 status, int length);

} // namespace zl604
