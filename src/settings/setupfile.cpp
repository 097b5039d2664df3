/*
 * Writes and reads setup files. A file holds a header of the model name plus a fixed tail, a date
 * line, an empty line, then one CR LF line per item of all nine pages in table order, each a
 * number followed by the caption. Writing turns every item text into a number, an enumeration into
 * its code. Reading checks the header and each caption, collects the numbers per page,
 * range-checks them against kChannelChecks and kGenericChecks, and turns them back into item
 * texts. The first out-of-range item gets its fallback and the result reports InvalidValue. The
 * remaining functions wrap files and build messages.
 */
#include "settings/setupfile.h"
#include "core/linereader.h"

#include "core/numberforms.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <optional>
#include <span>

namespace zl604 {

namespace {

// Every written line ends with CR LF on every platform.
const QString kCrLf = QStringLiteral("\r\n");
// A longer line cannot be one of ours; reading it in pieces keeps a wrong
// (binary, huge) file from being loaded whole.

// What a value read from a file must satisfy before anything is sent, and what
// an invalid item shows instead until the System's values are read again.
struct SetupCheck {
    // Matched against table captions exactly, so "Low Pass Filter " must keep its trailing blank.
    const char* caption;
    double minimum;
    double maximum;
    // Shown only by the first invalid item found. Each fallback lies inside its range, for example
    // 31 for Preamplifier Gain within 1 to 56.
    double fallback;
};

// In the order the items are checked (not quite the order of the pages).
constexpr SetupCheck kChannelChecks[] = {
    {"Low Pass Filter ", 0, 9, 0},
    {"Search Coil Polarity", 0, 1, 0},
    {"Preamplifier Gain", 1, 56, 31},
    {"Gain Correction Mode", 0, 1, 0},
    {"Gain Correction Value X", 0, 20, 1},
    {"Gain Correction Value Y", 0, 20, 1},
    {"Gain Correction Value Z", 0, 20, 1},
    {"Offset Correction Mode", 0, 1, 0},
    {"Offset Correction Value X", -250000, 250000, 0},
    {"Offset Correction Value Y", -250000, 250000, 0},
    {"Offset Correction Value Z", -250000, 250000, 0},
    {"Phase Correction Mode", 0, 1, 1},
    {"Phase Correction Value X", 0, 1023, 620},
    {"Phase Correction Value Y", 0, 1023, 590},
    {"Phase Correction Value Z", 0, 1023, 550},
};

// An item without an entry in these lists is never range-checked.
constexpr SetupCheck kGenericChecks[] = {
    {"System Mode", 0, 9, 0},
    {"Channels Processing", 0, 2, 2},
    {"Power On Mode", 0, 1, 0},
    {"Analog Outputs Swing", 0, 5, 5},
    {"Analog Outputs Mode", 0, 3, 0},
    {"Contrast", 0, 9, 5},
    {"Brightness", 0, 3, 2},
    {"Touch Screen Mode", 0, 1, 1},
    {"Audible Key Click", 0, 1, 1},
    {"Field Signals Magnitude", 0, 10, 10},
    {"Field Signal Value X1", 0, 4095, 256},
    {"Field Signal Value X2", 0, 4095, 256},
    {"Field Signal Value Y1", 0, 4095, 256},
    {"Field Signal Value Y2", 0, 4095, 256},
    {"Field Signal Value Z1", 0, 4095, 256},
    {"Field Signal Value Z2", 0, 4095, 256},
    {"Field Signal Polarity X", 0, 1, 0},
    {"Field Signal Polarity Y", 0, 1, 0},
    {"Field Signal Polarity Z", 0, 1, 0},
    {"Field Signal Phasing X2", 0, 1, 0},
    {"Field Signal Phasing Y2", 0, 1, 0},
    {"Field Signal Phasing Z2", 0, 1, 0},
};

std::span<const SetupCheck> checksOf(SettingsPageKind kind)
{
    if (kind == SettingsPageKind::Channel)
        return kChannelChecks;
    return kGenericChecks;
}

// Linear search by exact caption. A caption the page lacks gives an empty text, which an
// enumeration writes as code -1.
QString textOf(const SettingValues& page, const QString& caption)
{
    for (const SettingValue& value : page)
        if (value.caption == caption)
            return value.text;
    return {};
}

// The number an item stands for in the file: an enumeration its code (-1 for
// no choice), anything else the number its text shows ("?" and other texts
// that do not start with a number give 0, "25 °C" gives 25).
double itemNumber(const SettingParameter& parameter, const QString& text, const QLocale& locale)
{
    if (parameter.kind == SettingKind::Enumeration)
        return parameter.choiceCode(text);
    return settingNumber(text, locale);
}

// The text an item shows for a number from the file. Numbers are written back
// in the locale's own form so that the settings window reads the same value
// when it sends the page.
QString itemText(const SettingParameter& parameter, double number, const QLocale& locale)
{
    // The code is rounded first, so a file value of 1.4 shows the choice with code 1. A code
    // without a choice shows no choice.
    if (parameter.kind == SettingKind::Enumeration)
        return parameter.choiceText(forms::roundToInt16(number));
    // The number is written in the locale's form so that settingNumber reads it back as the same
    // value.
    return forms::doubleText(number, locale);
}

// The value a check sees: enumerations hold whole codes.
double checkedNumber(const SettingParameter& parameter, double number)
{
    // Rounding here keeps the check consistent with the text itemText will show. For example, 1.4
    // passes a 0 to 1 range as 1, and -0.4 passes as 0.
    if (parameter.kind == SettingKind::Enumeration)
        return forms::roundToInt16(number);
    return number;
}

// Carries only the error details; the result's pages stay empty.
SetupFileResult failure(SetupFileError error, int line = 0, QString caption = {}, QString detail = {})
{
    SetupFileResult result;
    result.error = error;
    result.line = line;
    result.expectedCaption = std::move(caption);
    result.detail = std::move(detail);
    return result;
}

QString message(const char* first, const QString& fileName, const QString& last)
{
    // Layout: the first text, the file name, an empty line, then the last text.
    return QString::fromLatin1(first) + u'\n' + fileName + QStringLiteral("\n\n") + last;
}

// The first item of the pages that is outside its range, in check order.
struct InvalidItem {
    int page;
    // Identifies the item by address; readSetupFile compares it with each pointer of the page's
    // parameter list.
    const SettingParameter* parameter;
    double fallback;
};

// numbers[page][i] lines up with parameters[i] because readSetupFile filled both in table order.
// Pages are visited 0 to 8 and checks in list order within a page; the first failure ends the
// search. A check whose caption is not on the page matches nothing and is skipped.
std::optional<InvalidItem> firstInvalid(const std::array<std::vector<double>, kSettingsPageCount>& numbers)
{
    for (int page = 0; page < kSettingsPageCount; ++page) {
        const SettingsPageKind kind = settingsPageKind(page);
        const std::vector<const SettingParameter*> parameters = settingParameters(kind);
        for (const SetupCheck& check : checksOf(kind)) {
            const QString caption = QString::fromLatin1(check.caption);
            for (std::size_t i = 0; i < parameters.size(); ++i) {
                if (parameters[i]->caption != caption)
                    continue;
                // For example, Phase Correction Value X read as 1100 fails 0 to 1023 and returns
                // fallback 620.
                const double value = checkedNumber(*parameters[i], numbers[static_cast<std::size_t>(page)][i]);
                // Written so that NaN fails too.
                if (!(value >= check.minimum && value <= check.maximum))
                    return InvalidItem{page, parameters[i], check.fallback};
            }
        }
    }
    return std::nullopt;
}

} // namespace

SetupFileResult writeSetupFile(QIODevice& device, const SettingsPages& pages, const QString& modelName,
                               const QDateTime& created, const QLocale& locale)
{
    QString text;
    // The header and date lines come first. readSetupFile compares the header exactly and skips
    // the date and the empty line unread.
    text += modelName + QLatin1String(kSetupHeaderTail) + kCrLf;
    text += forms::longDate(created.date(), locale) + QStringLiteral(", ") + forms::longTime(created.time(), locale)
            + kCrLf;
    text += kCrLf;
    for (int page = 0; page < kSettingsPageCount; ++page) {
        const SettingValues& values = pages[static_cast<std::size_t>(page)];
        for (const SettingParameter* parameter : settingParameters(settingsPageKind(page))) {
            const double number = itemNumber(*parameter, textOf(values, parameter->caption), locale);
            // An enumeration with no choice is written as -1; an information text such as "?" is
            // written as whatever settingNumber makes of it.
            text += forms::listNumber(number) + parameter->caption + kCrLf;
        }
    }

    const QByteArray bytes = text.toLocal8Bit();  // the system's code page
    // device.write may take fewer bytes than offered, so the loop keeps going until all are
    // written. A write of 0 or -1 stops it with the device's error text, and whatever was already
    // written stays on the device.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return failure(SetupFileError::WriteFailed, 0, {}, device.errorString());
        done += static_cast<qsizetype>(n);
    }
    return {};
}

SetupFileResult saveSetupFile(const QString& fileName, const SettingsPages& pages, const QString& modelName,
                              const QDateTime& created, const QLocale& locale)
{
    // QSaveFile replaces the target only on commit, so a failed or cancelled write leaves an
    // existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failure(SetupFileError::WriteFailed, 0, {}, file.errorString());
    SetupFileResult result = writeSetupFile(file, pages, modelName, created, locale);
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return failure(SetupFileError::WriteFailed, 0, {}, file.errorString());
    return {};
}

SetupFileResult readSetupFile(QIODevice& device, const QString& modelName, const QLocale& locale)
{
    if (!device.isReadable())
        return failure(SetupFileError::ReadFailed, 0, {}, device.errorString());

    LineReader reader(device);
    QString line;
    if (!reader.next(line) || line != modelName + QLatin1String(kSetupHeaderTail))
        return failure(SetupFileError::BadHeader, 1);
    // The date line and the empty line.
    for (int skip = 0; skip < 2; ++skip)
        if (!reader.next(line))
            return failure(SetupFileError::Truncated, reader.number() + 1);

    // The values are stored per page in table order, the same order firstInvalid and the
    // rebuilding loop below index by.
    std::array<std::vector<double>, kSettingsPageCount> numbers;
    for (int page = 0; page < kSettingsPageCount; ++page) {
        for (const SettingParameter* parameter : settingParameters(settingsPageKind(page))) {
            // The reported line is the one that was expected but absent.
            if (!reader.next(line))
                return failure(SetupFileError::Truncated, reader.number() + 1, parameter->caption);
            // The caption only has to appear somewhere in the line; the value is the number the
            // line starts with.
            if (!line.contains(parameter->caption))
                return failure(SetupFileError::UnexpectedCaption, reader.number(), parameter->caption);
            numbers[static_cast<std::size_t>(page)].push_back(forms::numericStart(line));
        }
    }

    // Pages are built even when an item is invalid, so the caller always gets complete pages. Only
    // the first invalid item shows its fallback; later invalid items keep the text of their read
    // value.
    SetupFileResult result;
    const std::optional<InvalidItem> invalid = firstInvalid(numbers);
    for (int page = 0; page < kSettingsPageCount; ++page) {
        const std::vector<const SettingParameter*> parameters = settingParameters(settingsPageKind(page));
        SettingValues& values = result.pages[static_cast<std::size_t>(page)];
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            double number = numbers[static_cast<std::size_t>(page)][i];
            if (invalid && invalid->page == page && invalid->parameter == parameters[i])
                number = invalid->fallback;
            values.push_back({parameters[i]->caption, itemText(*parameters[i], number, locale)});
        }
    }
    // The error is set after the pages are filled, so an InvalidValue result still carries every
    // page.
    if (invalid) {
        result.error = SetupFileError::InvalidValue;
        result.page = invalid->page;
        result.caption = invalid->parameter->caption;
    }
    return result;
}

SetupFileResult loadSetupFile(const QString& fileName, const QString& modelName, const QLocale& locale)
{
    // Checked before opening so a missing file gets its own message rather than a read failure.
    if (!QFileInfo::exists(fileName))
        return failure(SetupFileError::Missing);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(SetupFileError::ReadFailed, 0, {}, file.errorString());
    SetupFileResult result = readSetupFile(file, modelName, locale);
    // A device error during reading replaces whatever the parser reported, such as a Truncated
    // that the failed read caused.
    if (file.error() != QFileDevice::NoError)
        return failure(SetupFileError::ReadFailed, 0, {}, file.errorString());
    return result;
}

// Page 0 gives "CH1", page 7 gives "CH8" and page 8 gives "SYS".
QString setupItemPlace(int page)
{
    if (settingsPageKind(page) == SettingsPageKind::Generic)
        return QStringLiteral("SYS");
    return QStringLiteral("CH") + forms::plainNumber(page + 1);
}

QString setupFileMessage(const SetupFileResult& result, const QString& fileName)
{
    // A result without an error gives an empty message.
    switch (result.error) {
    case SetupFileError::None:
        break;
    case SetupFileError::Missing:
        return message("The selected Setup File does not exist:", fileName,
                       QStringLiteral("Please select an existing file."));
    case SetupFileError::BadHeader:
        return message("The selected Setup File is not valid:", fileName, QStringLiteral("Invalid header."));
    case SetupFileError::UnexpectedCaption:
        return message("An error occured. The Setup File is not valid:", fileName,
                       QStringLiteral("Unexpected item caption."));
    case SetupFileError::Truncated:
        return message("An error occured. The Setup File is not valid:", fileName,
                       QStringLiteral("Unexpected end of file."));
    case SetupFileError::InvalidValue:
        return message("The selected Setup File is not valid:", fileName,
                       QStringLiteral("The following parameter is not valid:\n") + setupItemPlace(result.page)
                           + QStringLiteral(", ") + result.caption
                           + QStringLiteral("\n\nNo settings have been updated."));
    case SetupFileError::ReadFailed:
        return message("An error occured. The Setup File could not be read:", fileName, result.detail);
    case SetupFileError::WriteFailed:
        return message("An error occured. The Setup File could not be written:", fileName, result.detail);
    }
    return {};
}

bool isValidSetupFileName(const QString& fileName)
{
    // The trimmed name must be at least five characters, so "a.set" passes and ".set" fails. The
    // suffix is compared on the whole path without regard to case, so "A.SET" passes but a path
    // ending in a blank fails.
    const QString title = QFileInfo(fileName).fileName().trimmed();
    return title.size() >= 5 && fileName.right(4).compare(QLatin1String(".set"), Qt::CaseInsensitive) == 0;
}

QString invalidSetupFileNameText(const QString& fileName)
{
    return message("No or invalid Setup File selected:", fileName,
                   QStringLiteral("Please select a valid filename with the suffix '.set'."));
}

QString setupOverwriteQuestion(const QString& fileName)
{
    return message("The selected Setup File already exists:", fileName,
                   QStringLiteral("Do you want to overwrite the Setup File?"));
}

QString setupOpenTitle(const QString& productName)
{
    return productName + QStringLiteral(" - Settings - Open Setup File");
}

QString setupSaveTitle(const QString& productName)
{
    return productName + QStringLiteral(" - Settings - Save Setup File As");
}

QString setupFileFilter(const QString& modelName)
{
    // Description and pattern are joined by "|".
    return modelName + QStringLiteral(" Setup File (*.set)|*.set");
}

} // namespace zl604
