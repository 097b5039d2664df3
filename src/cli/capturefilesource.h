#pragma once
// A capture file as the commands read it: checked whole before anything is
// done with it, so a command never stops half-way over a damaged line, then
// read record by record.

#include "processing/capturefilereader.h"

#include <QFile>

#include <memory>
#include <optional>

namespace zl604::cli {

class CaptureFileSource {
public:
    // The file's problem, or nothing when it can be read from the start.
    [[nodiscard]] std::optional<CaptureFileProblem> open(const QString& fileName);

    [[nodiscard]] const CaptureFileHeader& header() const { return m_reader->header(); }
    [[nodiscard]] qint64 recordCount() const { return m_records; }
    // False at the end (or when the file changed since it was checked: problem()).
    bool next(MeasurementRecord& record) { return m_reader->next(record); }
    [[nodiscard]] const std::optional<CaptureFileProblem>& problem() const { return m_reader->problem(); }

private:
    QFile m_file;
    std::unique_ptr<CaptureFileReader> m_reader;
    qint64 m_records = 0;
};

// "The Capture File holds no <kind> columns:" and the file, for a command that needs them.
[[nodiscard]] QString missingColumnsText(const QString& fileName, const QString& columns);
// Whether the file's layout carries data kind k.
[[nodiscard]] bool carriesKind(const CaptureSettings& layout, int kind);

} // namespace zl604::cli
