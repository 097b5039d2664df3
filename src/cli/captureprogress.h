#pragma once
// The progress line of a capture on a terminal: records written, the file's
// size and the time since the start, rewritten in place on every status tick.

#include "cli/cliio.h"

#include <QLocale>
#include <QString>

namespace zl604::cli {

// "12,345 records, 987 kB, 12.3 s" in the number forms of the status bar.
[[nodiscard]] QString captureProgressText(qint64 records, qint64 bytes, qint64 elapsedMs,
                                          const QLocale& locale = QLocale());

class CaptureProgress {
public:
    explicit CaptureProgress(CliIo& io) : m_io(io) {}
    // Shows the line when the error stream is a terminal; silent otherwise.
    void show(qint64 records, qint64 bytes, qint64 elapsedMs);
    // Ends the line that was shown, so what follows starts on a line of its own.
    void finish();

private:
    CliIo& m_io;
    qsizetype m_shownLength = 0;
};

} // namespace zl604::cli
