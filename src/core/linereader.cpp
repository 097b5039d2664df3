#include "core/linereader.h"

#include <QIODevice>

namespace zl604 {

bool LineReader::next(QString& line)
{
    if (m_device.atEnd())
        return false;
    QByteArray bytes = m_device.readLine(kMaxLineBytes);
    if (bytes.isEmpty() && m_device.atEnd())
        return false;
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    ++m_number;
    line = QString::fromLocal8Bit(bytes);
    return true;
}

} // namespace zl604
