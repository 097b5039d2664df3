#pragma once
// Checks a capture file record by record: the seven header lines, every data
// line with the header's number of columns, and per Channel packet numbers
// that follow each other without a gap (modulo 2^32, as the System counts).

#include <QString>
#include <QtGlobal>

#include <array>

namespace zl604::bench {

struct CaptureCheck {
    QString problem;            // empty: the file could be read and has a packet-number column
    qint64 dataLines = 0;
    std::array<qint64, 8> linesPerChannel{};
    qint64 malformedLines = 0;  // wrong number of columns or a Channel outside 0..7
    qint64 gaps = 0;            // lines whose packet number does not follow the Channel's previous one
    QString firstGap;

    [[nodiscard]] bool ok() const { return problem.isEmpty() && malformedLines == 0 && gaps == 0; }
};

[[nodiscard]] CaptureCheck checkCaptureFile(const QString& path);

} // namespace zl604::bench
