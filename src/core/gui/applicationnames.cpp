/*
 * Sets the settings application name; the display name stays unset.
 */
#include "core/gui/applicationnames.h"

#include "core/versioninfo.h"

#include <QCoreApplication>

namespace zl604 {

void setApplicationNames()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kSettingsAppName));
}

} // namespace zl604
