#include "core/linereader.h"

#include <QIODevice>

namespace zl604 {

bool LineReader::next(QString& line)
{
    if (m_device.atEnd())
        return false;
    // Room for the limit and the terminating zero readLine() appends.
    m_buffer.resize(kMaxLineBytes + 1);
    const qint64 read = m_device.readLine(m_buffer.data(), m_buffer.size());
    if (read <= 0)
        return false;
    QByteArrayView bytes(m_buffer.constData(), read);
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    ++m_number;
    line = QString::fromLocal8Bit(bytes);
    return true;
}

} // namespace zl604
