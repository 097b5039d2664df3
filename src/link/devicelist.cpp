/*
 * Turns the component's ";"-separated device text into list entries, dropping only an empty final
 * piece.
 */
#include "link/devicelist.h"

namespace zl604 {

QStringList splitDeviceList(const QString& devices)
{
    QStringList entries = devices.split(QLatin1Char(';'));
    if (!entries.isEmpty() && entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

} // namespace zl604
