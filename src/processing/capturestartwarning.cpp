/*
 * Decides whether a capture's numbers would be unreadable and supplies the question, the refusal
 * and the caption the window uses for that case. captureNumbersAmbiguous is the only test; the
 * other functions return fixed texts joined with CR LF.
 */
#include "processing/capturestartwarning.h"

namespace zl604 {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

bool captureNumbersAmbiguous(const CaptureSettings& settings, const QLocale& locale)
{
    // All three conditions must hold. A "," delimiter with a decimal-comma locale but only integer
    // columns is not ambiguous, and any other delimiter never is.
    return settings.delimiter == QLatin1String(",") && locale.decimalPoint() == QLatin1String(",") &&
           (settings.angularData || settings.vectorAngle);
}

QString captureAmbiguousNumbersQuestion()
{
    return QStringLiteral("The Capture File will be written with ',' as Delimiting Char,") + kCrLf +
           QStringLiteral("but the numbers are written with the decimal comma of the regional settings.") + kCrLf +
           kCrLf + QStringLiteral("The values of such a file cannot be told apart when it is read again.") + kCrLf +
           kCrLf + QStringLiteral("Do you want to capture data anyway?") + kCrLf + kCrLf +
           QStringLiteral("Choose 'No' to select an other Delimiting Char.");
}

QString captureAmbiguousNumbersRefusal()
{
    return QStringLiteral("Data capture not possible:") + kCrLf +
           QStringLiteral("The Capture File would be written with ',' as Delimiting Char,") + kCrLf +
           QStringLiteral("but the numbers are written with the decimal comma of the regional settings.") + kCrLf +
           kCrLf + QStringLiteral("Please select an other Delimiting Char.");
}

QString captureDelimiterCaption() { return QStringLiteral("Delimiting Char"); }

} // namespace zl604
