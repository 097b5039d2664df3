/*
 * Opens a capture file in two passes. scanCaptureFile first checks the whole file and keeps its
 * record count. Only then is the file opened for reading, and a CaptureFileReader reads its
 * header, so later next() calls stream records from a file that has already been checked.
 */
#include "cli/capturefilesource.h"

namespace zl604::cli {

std::optional<CaptureFileProblem> CaptureFileSource::open(const QString& fileName)
{
    const CaptureFileScan scan = scanCaptureFile(fileName);
    if (!scan.ok())
        return scan.problem;
    m_records = scan.records;
    m_file.setFileName(fileName);
    if (!m_file.open(QIODevice::ReadOnly))
        return CaptureFileProblem{CaptureFileProblem::Kind::ReadFailed, fileName, 0, m_file.errorString()};
    m_reader = std::make_unique<CaptureFileReader>(m_file, fileName);
    if (!m_reader->readHeader())
        return m_reader->problem();
    return std::nullopt;
}

QString missingColumnsText(const QString& fileName, const QString& columns)
{
    return QStringLiteral("The selected Capture File holds no ") + columns + QStringLiteral(" columns:\n") + fileName;
}

bool carriesKind(const CaptureSettings& layout, int kind)
{
    switch (kind) {
    case 0: return layout.angularData;
    case 1: return layout.vectorLength;
    // Any kind other than 0 or 1 counts as vector angle.
    default: return layout.vectorAngle;
    }
}

} // namespace zl604::cli
