/*
 * Builds the user-facing texts for searching, connecting and disconnecting. Numbers go through
 * forms::plainNumber, and each failure text ends with the shared advice from checkConnectionAdvice
 * after a blank line.
 */
#include "link/connectiontexts.h"

#include "core/numberforms.h"

namespace zl604 {

QString checkConnectionAdvice()
{
    return QStringLiteral("Please check the USB connection to the System\n"
                          "and ensure that the System is operating.");
}

QString connectedSearchRefusedText(const QString& deviceName)
{
    return QStringLiteral("There is currently a connection to the System ") + deviceName +
           QStringLiteral(".\nTo search for Systems, you must close the existing connection.");
}

QString noSystemFoundText()
{
    return QStringLiteral("Search for Systems NOT successful: No System found.\n\n") + checkConnectionAdvice();
}

// The count picks the wording: exactly 1 gives "1 System found."; any other count, including 0, is
// formatted by plainNumber and followed by " Systems found.", e.g. 3 gives "3 Systems found.".
QString systemsFoundText(qsizetype count)
{
    return QStringLiteral("Search for Systems successful:\n") +
           (count == 1 ? QStringLiteral("1 System found.")
                       : forms::plainNumber(static_cast<double>(count)) + QStringLiteral(" Systems found."));
}

QString connectFailedText(const QString& deviceName, long errorNumber)
{
    return QStringLiteral("Failed to connect to System.\nSystem: ") + deviceName + QStringLiteral("\nError Number:") +
           forms::plainNumber(static_cast<double>(errorNumber)) + QStringLiteral("\n\n") + checkConnectionAdvice();
}

QString disconnectFailedText(long errorNumber)
{
    return QStringLiteral("Failed to disconnect from System.\nError Number:") + forms::plainNumber(static_cast<double>(errorNumber)) +
           QStringLiteral("\n\n") + checkConnectionAdvice();
}

} // namespace zl604
