#pragma once
// The System's side of a firmware upload, as the simulated System plays it:
// after the downloader is started it takes a header frame, then data frames
// (DSP, FPGA) or block frames (display board, preamplifier), and answers each
// with the echo and a status byte. What arrived can be inspected, and an
// answer can be made to go missing, refused or garbled at a chosen frame.

#include "firmware/uploadframes.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace zl604 {

class FirmwareReceiver {
public:
    // Status bytes of a refused frame.
    static constexpr quint8 kStatusBadChecksum = 1;
    static constexpr quint8 kStatusBadHeader = 2;
    static constexpr quint8 kStatusBadFrame = 3;
    static constexpr quint8 kStatusInjected = 0x55;

    enum class Fault {
        None,
        NoAnswer,   // the frame is not answered at all
        Refused,    // answered with a nonzero status
        BadEcho,    // the echo does not match the frame
    };

    // The downloader starts: a header is expected next; earlier reception is forgotten.
    void start();
    // The downloader ends (disconnect).
    void stop();
    [[nodiscard]] bool active() const { return m_active; }

    // One frame from the program.
    void receive(const QByteArray& frame);
    // The answer to the last frame, cut or padded to `length`; no value when no
    // frame waits for an answer (or its answer was made to go missing).
    [[nodiscard]] std::optional<QByteArray> answer(int length);

    // The frame with this index (0 = the header) gets the fault instead of its answer.
    void injectFault(Fault fault, int frameIndex);

    [[nodiscard]] int framesReceived() const { return m_frames; }
    [[nodiscard]] std::optional<HeaderValues> header() const { return m_header; }
    // Data frames: their 32 bytes in order of arrival.
    [[nodiscard]] const QByteArray& dataReceived() const { return m_data; }
    // Block frames: the image as placed by block number (0xFF where nothing came).
    [[nodiscard]] const QByteArray& imageReceived() const { return m_image; }
    [[nodiscard]] const std::vector<quint16>& blockNumbers() const { return m_blockNumbers; }

private:
    quint8 accept(const QByteArray& frame, int& echoLength);

    bool m_active = false;
    int m_frames = 0;
    std::optional<HeaderValues> m_header;
    QByteArray m_data;
    QByteArray m_image;
    std::vector<quint16> m_blockNumbers;
    std::optional<QByteArray> m_pending;   // full-length answer, before cutting
    Fault m_fault = Fault::None;
    int m_faultFrame = -1;
};

} // namespace zl604
