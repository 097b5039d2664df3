#pragma once
// Reading the program's text files line by line: lines end in CR LF or LF (the
// end is not part of the line) and are decoded from the system's code page. A
// line longer than any the program writes is cut into pieces instead of being
// loaded whole, so a wrong (binary, huge) file cannot exhaust memory.

#include <QByteArray>
#include <QString>

class QIODevice;

namespace zl604 {

class LineReader {
public:
    static constexpr qint64 kMaxLineBytes = 64 * 1024;

    explicit LineReader(QIODevice& device) : m_device(device) {}
    // False at the end of the data.
    bool next(QString& line);
    // Line number (from 1) of the line last read.
    [[nodiscard]] int number() const { return m_number; }

private:
    QIODevice& m_device;
    int m_number = 0;
    QByteArray m_buffer;  // one for every line: a buffer of the limit per line costs more than the reading
};

} // namespace zl604
