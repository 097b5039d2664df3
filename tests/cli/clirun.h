#pragma once
// Runs zl604cli commands in-process and keeps what they wrote; writes the
// capture files they read with the program's own writer.

#include "cli/commands.h"
#include "processing/capturefile.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace zl604::testing {

struct CliResult {
    int code = -1;
    QString out;
    QString err;
};

inline CliResult runCli(QStringList arguments, bool terminal = false)
{
    CliResult r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    zl604::cli::CliIo io{out, err, terminal};
    arguments.prepend(QStringLiteral("zl604cli"));
    r.code = zl604::cli::run(arguments, io);
    out.flush();
    err.flush();
    return r;
}

// Every column, tab and CR LF, unless the test says otherwise.
inline CaptureSettings captureLayout(bool timeStamps = true)
{
    CaptureProperties p;
    p.DelimitingChar = 0;
    p.EolChar = 2;
    p.CaptureTS = timeStamps ? 0 : 1;
    return captureSettingsFrom(p);
}

inline bool writeCaptureFile(const QString& name, const std::vector<MeasurementRecord>& records,
                             const CaptureSettings& layout = captureLayout(), const QLocale& locale = QLocale())
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    CaptureWriter writer(file, layout, locale);
    writer.writeHeader(QStringLiteral("ZL604Tools"), QDateTime(QDate(2024, 3, 5), QTime(14, 3, 4)));
    for (const MeasurementRecord& r : records)
        writer.captureRecord(r);
    return writer.flush();
}

} // namespace zl604::testing
