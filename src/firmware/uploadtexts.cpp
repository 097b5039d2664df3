/*
 * Builds the English texts of the firmware upload: the file dialog title and filter, the
 * confirmation question, the progress actions and the closing messages. Most texts are assembled
 * around firmwareWording, and the local number helper turns failure codes into text with
 * forms::plainNumber.
 */
#include "firmware/uploadtexts.h"

#include "link/connectiontexts.h"

#include "core/numberforms.h"

namespace zl604 {

namespace {

const QString kSeeManual = QStringLiteral("See the User Manual for further instructions.");

// Converts to double to pass the code to forms::plainNumber.
QString number(long value)
{
    return forms::plainNumber(static_cast<double>(value));
}

} // namespace

QString firmwareWording(FirmwareKind kind)
{
    switch (kind) {
    case FirmwareKind::Dsp: return QStringLiteral("DSP Code");
    case FirmwareKind::Fpga: return QStringLiteral("FPGA Bitstream");
    case FirmwareKind::DisplayBoard: return QStringLiteral("Display Board Code");
    case FirmwareKind::Preamplifier: return QStringLiteral("Preamplifier Code");
    }
    // Reached only for a value outside the enumerators; the empty wording leaves a gap in every
    // text built from it.
    return QString();
}

QString firmwareDescription(FirmwareKind kind, const QString& modelName)
{
    return firmwareWording(kind) + QStringLiteral(" of the ") + modelName;
}

QString checkingText(FirmwareKind kind)
{
    // Uses the kind's file name from firmwareFileName rather than its wording.
    return QStringLiteral("Checking the ") + firmwareFileName(kind) + QLatin1Char('.');
}

QString uploadingText(FirmwareKind kind)
{
    return QStringLiteral("Uploading the ") + firmwareWording(kind) + QStringLiteral(" to the selected System.");
}

QString openFileTitle(const QString& productName)
{
    return productName + QStringLiteral(" Firmware Uploader - Open File");
}

QString openFileFilter(const QString& modelName)
{
    // Pairs of description and pattern separated by '|', one pair per kind, with no '|' after the
    // last pattern.
    return QStringLiteral("DSP Code File of the ") + modelName + QStringLiteral(" (*.dsp)|*.dsp|") +
           QStringLiteral("FPGA Bitstream File of the ") + modelName + QStringLiteral(" (*.fpg)|*.fpg|") +
           QStringLiteral("Display Board Code File of the ") + modelName + QStringLiteral(" (*.dis)|*.dis|") +
           QStringLiteral("Preamplifier Code File of the ") + modelName + QStringLiteral(" (*.pre)|*.pre");
}

QString noFileSelectedText()
{
    // The two sentences are split by a line break inside one literal.
    return QStringLiteral("Firmware upload not possible: No file selected.\n"
                          "Please open a file prior to start the firmware upload.");
}

QString invalidFileSelectedText()
{
    return QStringLiteral("Firmware upload not possible: Invalid file selected.\n"
                          "Valid files must have the suffix '.dsp', '.fpg', '.dis' or '.pre'.");
}

QString uploadQuestionText(const UploadQuestionFacts& facts, const QLocale& locale)
{
    // The date is in the locale's short format, followed by the time from forms::longTime.
    const QString date = locale.toString(facts.modified.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         forms::longTime(facts.modified.time(), locale);
    // The file size is formatted through the mask '###,###,##0' for the given locale and followed
    // by ' Byte'.
    return QStringLiteral("You are about to upload a new firmware to the selected System.\n\n") +
           QStringLiteral("System: ") + facts.deviceName + QLatin1Char('\n') + QStringLiteral("Firmware: ") +
           facts.description + QLatin1Char('\n') + QStringLiteral("Filename: ") + facts.path + QLatin1Char('\n') +
           QStringLiteral("Filedate: ") + date + QLatin1Char('\n') + QStringLiteral("Filesize: ") +
           forms::formatMask(static_cast<double>(facts.size), u"###,###,##0", locale) + QStringLiteral(" Byte\n\n") +
           QStringLiteral("If the firmware upload can not be completed successful,\n"
                          "the System may become inoperable!\n\n"
                          "Do you realy want to start the firmware upload?");
}

QString downloaderStartFailedText(long errorNumber)
{
    // The number follows 'Error Number:' without a space, and the connection advice closes the
    // message.
    return QStringLiteral("Failed to start the Firmware Downloader of the System.\nError Number:") +
           number(errorNumber) + QStringLiteral("\n\n") + checkConnectionAdvice();
}

QString headerFailedText(FirmwareKind kind, long code)
{
    // Header failures say 'aborted' and data failures say 'failed'; both end with kSeeManual.
    return QStringLiteral("Upload of the ") + firmwareWording(kind) +
           QStringLiteral(" aborted!\n\nThe System did not acknowledge the header.\nError Code:") + number(code) +
           QStringLiteral("\n\n") + kSeeManual;
}

QString dataFailedText(FirmwareKind kind, long code)
{
    return QStringLiteral("Upload of the ") + firmwareWording(kind) + QStringLiteral(" failed!\nError Code:") +
           number(code) + QStringLiteral("\n\n") + kSeeManual;
}

QString uploadSucceededText(FirmwareKind kind)
{
    // The success text also ends with the manual reference.
    return QStringLiteral("Upload of the ") + firmwareWording(kind) +
           QStringLiteral(" successfully completed.\n\n"
                          "Restart now the upgraded System in order to activate the new firmware.\n") +
           kSeeManual;
}

} // namespace zl604
