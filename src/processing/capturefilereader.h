#pragma once
// Reading a capture file (.dat) back into measurement records: the header, the
// comment, the column header (any of the four delimiters, any subset of the
// column groups), the three line ends, and the numbers in the form of the
// locale they were written in. The reader streams: records come one by one, so
// a capture of hours never has to fit in memory.
//
// The file must be read unambiguously or not at all. The line end is the one
// of the first line and every line must end the same way; the decimal
// separator is the one the first fractional number shows and every later one
// must use it too; every data line holds exactly the columns of the header. A
// file written with a decimal comma and "," as delimiter cannot be split into
// its values and is refused; so is a last line without its line end (the
// capture broke off in the middle of it). Columns the file lacks read as 0.

#include "processing/capturefile.h"
#include "processing/measurementrecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

class QIODevice;

namespace zl604 {

// Why a capture file is refused, and where.
struct CaptureFileProblem {
    enum class Kind { Missing, ReadFailed, Invalid };
    Kind kind = Kind::Invalid;
    QString fileName;
    int line = 0;      // Invalid: the line (from 1) that cannot be read
    QString reason;    // Invalid: what is wrong with it; ReadFailed: the system's reason

    // The text shown to the user: what happened, the file, and line + reason.
    [[nodiscard]] QString message() const;
};

struct CaptureFileHeader {
    QString productName;      // the text in front of " Capture Data File, created at:"
    QString created;          // the date line as written
    // The layout as the capture that wrote the file had it: comment, delimiter
    // (empty when the file holds no column besides "CH"), line end and the
    // column groups. fileName is the file read; the Channel switches stay off
    // (the header does not name them).
    CaptureSettings layout;
};

class CaptureFileReader {
public:
    // Longest line a capture writes is far below this; anything longer is not a capture file.
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    // The device must be open for reading and outlive the reader. `fileName`
    // names the file in messages.
    CaptureFileReader(QIODevice& device, QString fileName);

    // Reads the seven header lines. False when they are not those of a capture file.
    bool readHeader();
    // The next record. False at the end of the data and when a line cannot be
    // read (then problem() says why); read the header first.
    bool next(MeasurementRecord& record);

    [[nodiscard]] const CaptureFileHeader& header() const { return m_header; }
    [[nodiscard]] const std::optional<CaptureFileProblem>& problem() const { return m_problem; }
    // The decimal separator the numbers use; empty while no number had a fraction.
    [[nodiscard]] QString decimalPoint() const { return QString::fromLocal8Bit(m_decimalPoint); }
    // Line number (from 1) of the line last read.
    [[nodiscard]] int lineNumber() const { return m_line; }
    [[nodiscard]] qint64 recordsRead() const { return m_records; }

private:
    enum class Line { Read, End, Failed };
    // The line is a view into the read buffer, valid until the next call.
    Line nextLine(QByteArrayView& line);
    bool detectLineEnd();
    bool fill();
    bool fail(QString reason);
    bool failAt(int line, QString reason);
    bool parseColumnHeader(const QString& text);
    bool parseDataLine(QByteArrayView line, MeasurementRecord& record);
    bool parseFloat(QByteArrayView field, int column, float& value);
    bool parseInteger(QByteArrayView field, int column, qint64 low, qint64 high, qint64& value);
    [[nodiscard]] QString columnName(int column) const;

    QIODevice& m_device;
    CaptureFileHeader m_header;
    std::optional<CaptureFileProblem> m_problem;
    QByteArray m_eol;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_deviceAtEnd = false;
    int m_line = 0;
    bool m_headerRead = false;
    qint64 m_records = 0;

    // Column layout of the data lines, in file order.
    enum class Field { AdA, AdB, VlX, VlY, VlZ, VaX, VaY, VaZ, Se, Pn, Ts };
    std::vector<Field> m_fields;
    std::vector<QString> m_fieldNames;
    char m_delimiter = 0;
    bool m_hasFloat = false;
    QByteArray m_decimalPoint;
};

struct CaptureFileContents {
    CaptureFileHeader header;
    std::vector<MeasurementRecord> records;
    QString decimalPoint;
};

// The whole file at once; the contents only when every line was read.
struct CaptureFileRead {
    std::optional<CaptureFileProblem> problem;
    CaptureFileContents contents;

    [[nodiscard]] bool ok() const { return !problem.has_value(); }
};

// A check of the whole file without keeping its records: what a replay or a
// command checks before it uses the file, so that it never stops half-way.
struct CaptureFileScan {
    std::optional<CaptureFileProblem> problem;
    CaptureFileHeader header;
    qint64 records = 0;

    [[nodiscard]] bool ok() const { return !problem.has_value(); }
};
[[nodiscard]] CaptureFileScan scanCaptureFile(const QString& fileName);

[[nodiscard]] CaptureFileRead readCaptureFile(QIODevice& device, const QString& fileName);
// The same from a file name; a missing file gives a Missing problem.
[[nodiscard]] CaptureFileRead loadCaptureFile(const QString& fileName);

} // namespace zl604
