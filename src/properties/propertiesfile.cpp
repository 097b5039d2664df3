/*
 * Saves and loads the display properties as a text file with one line per item, and builds the
 * user messages for failures. Both directions build the full page list with allPagesInFileOrder
 * over a copy of the model and walk itemsInOrder, so the page builders alone fix the line order.
 * Writing puts each item's value in front of its caption. Reading checks that each line holds the
 * caption expected at its place and parses the value before it. Reading fills the copy and moves
 * it into the caller's model only after the last item; saving goes through QSaveFile, so an
 * incomplete write is discarded.
 */
#include "properties/propertiesfile.h"
#include "core/linereader.h"

#include "core/numberforms.h"
#include "properties/propertypages.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <variant>

namespace zl604 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The value an item line carries for a numeric item. A formatted number
// (ranges, 3D angles, duration) is written as the editor shows it, so the file
// holds no digits the user never saw: 123456.789 in a Vector Length range is
// shown and written as 123457, a camera angle of 12.34 as 12.3.
double itemNumber(const PropertyItem& item)
{
    // Formatting with the C locale keeps the decimal sign fixed, so the shown text converts back
    // to the same number on any system. Other kinds are written from the field as is.
    if (item.kind == PropertyKind::Number) {
        const QString shown = forms::formatMask(boundNumber(item.binding), item.format, QLocale::c());
        return forms::numericStart(shown);
    }
    return boundNumber(item.binding);
}

bool isTextItem(const PropertyItem& item)
{
    return std::holds_alternative<QString*>(item.binding);
}

// Blanks (not other white space) trimmed at both ends.
QString trimBlanks(const QString& text)
{
    // Example: "  abc " becomes "abc". Tabs stay, and a line of blanks gives an empty string.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

// Whether a number read from the file is a value the item can take, checked
// before it is converted to the field's type.
bool isItemValue(const PropertyItem& item, double value)
{
    switch (item.kind) {
    case PropertyKind::Color:
        // Accepts exactly the numbers that round into 0..0xFFFFFF: -0.4 and 16777215.4 pass, while
        // -0.6 fails. NaN fails both comparisons and is rejected.
        return value > -0.5 && value < 0xFFFFFF + 0.5;
    case PropertyKind::Enum:
        // The finite test comes first, so only a real number is rounded. With the No/Yes choices,
        // the rounded value must be 0 or 1.
        return std::isfinite(value) && std::any_of(item.choices.begin(), item.choices.end(), [&](const EnumChoice& c) {
                   return c.code == forms::roundHalfEven(value);
               });
    case PropertyKind::Number:
        // Axis ranges, locked by their auto-range switch, follow the data
        // beyond the editor's limits.
        if (item.range && !item.lockedBy)
            return item.range->contains(value);
        return std::isfinite(value);
    case PropertyKind::Text:
        break;
    }
    // Text items are not parsed as numbers, so any value passes.
    return true;
}

// A line of 0 and empty strings mean the error has no line, caption or system reason.
PropertiesFileResult failure(PropertiesFileError error, int line = 0, QString caption = {}, QString detail = {})
{
    return PropertiesFileResult{error, line, std::move(caption), std::move(detail)};
}

// Layout: the first sentence, the file name on its own line, an empty line, then the closing
// sentence.
QString message(const char* first, const QString& fileName, const QString& last)
{
    return QString::fromLatin1(first) + u'\n' + fileName + QStringLiteral("\n\n") + last;
}

} // namespace

PropertiesFileResult writePropertiesFile(QIODevice& device, const DisplayProperties& model,
                                         const QString& productName, const QDateTime& created,
                                         const QLocale& locale)
{
    // The pages bind to the fields of a record; a copy keeps the caller's const.
    DisplayProperties copy = model;
    // The pages hold pointers into copy; copy lives to the end of this function, so those pointers
    // stay valid while the pages are used.
    const std::vector<PropertyPage> pages = allPagesInFileOrder(copy);

    QString text;
    // The header tag follows the product name; the reader only looks for the tag.
    text += productName + QLatin1String(kPropertiesHeaderTag) + kCrLf;
    // The date line is written in the given locale and is skipped unread when loading.
    text += forms::longDate(created.date(), locale) + QStringLiteral(", ") + forms::longTime(created.time(), locale)
            + kCrLf;
    text += kCrLf;
    for (const PropertyPage& page : pages) {
        for (const PropertyItem* item : itemsInOrder(page)) {
            // No separator stands between value and caption: the text a.bmp with the caption
            // Texture File Front gives "a.bmpTexture File Front". Text values are written raw.
            if (isTextItem(*item))
                text += *std::get<QString*>(item->binding);
            else
                text += forms::listNumber(itemNumber(*item));
            text += item->caption + kCrLf;
        }
    }

    const QByteArray bytes = text.toLocal8Bit();  // the system's code page
    qsizetype done = 0;
    // write may take only part of the bytes, so the loop continues from where it stopped. A zero
    // or negative result ends the loop as WriteFailed instead of retrying forever.
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return failure(PropertiesFileError::WriteFailed, 0, {}, device.errorString());
        done += static_cast<qsizetype>(n);
    }
    return {};
}

PropertiesFileResult savePropertiesFile(const QString& fileName, const DisplayProperties& model,
                                        const QString& productName, const QDateTime& created, const QLocale& locale)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failure(PropertiesFileError::WriteFailed, 0, {}, file.errorString());
    // On a failed write, cancelWriting discards the temporary data. commit is the step that
    // replaces the old file, and it can fail on its own.
    PropertiesFileResult result = writePropertiesFile(file, model, productName, created, locale);
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return failure(PropertiesFileError::WriteFailed, 0, {}, file.errorString());
    return {};
}

PropertiesFileResult readPropertiesFile(QIODevice& device, DisplayProperties& model)
{
    if (!device.isReadable())
        return failure(PropertiesFileError::ReadFailed, 0, {}, device.errorString());

    LineReader reader(device);
    QString line;
    if (!reader.next(line) || !line.contains(QLatin1String(kPropertiesHeaderTag)))
        return failure(PropertiesFileError::BadHeader, 1);
    // The date line and the empty line.
    for (int skip = 0; skip < 2; ++skip)
        if (!reader.next(line))
            return failure(PropertiesFileError::Truncated, reader.number() + 1);

    // Items are bound to staging, so every value read lands there, and the caller's model is
    // untouched until the move at the end.
    DisplayProperties staging = model;
    std::vector<PropertyPage> pages = allPagesInFileOrder(staging);
    for (PropertyPage& page : pages) {
        for (PropertyItem* item : itemsInOrder(page)) {
            if (!reader.next(line))
                return failure(PropertiesFileError::Truncated, reader.number() + 1, item->caption);
            // The caption need only occur somewhere in the line. A line without it stops reading
            // and reports the caption that was expected.
            if (!line.contains(item->caption))
                return failure(PropertiesFileError::UnexpectedCaption, reader.number(), item->caption);
            if (isTextItem(*item)) {
                *std::get<QString*>(item->binding) = trimBlanks(line.left(line.size() - item->caption.size()));
                continue;
            }
            // The value is parsed from the start of the line, where the writer put the number. It
            // is range-checked before setBoundNumber converts it to the field's type.
            const double value = forms::numericStart(line);
            if (!isItemValue(*item, value))
                return failure(PropertiesFileError::InvalidData, reader.number(), item->caption);
            setBoundNumber(item->binding, value);
        }
    }
    // This runs once all items are in, so it works from the complete new set.
    updateDerivedColours(staging);
    model = std::move(staging);
    return {};
}

PropertiesFileResult loadPropertiesFile(const QString& fileName, DisplayProperties& model)
{
    if (!QFileInfo::exists(fileName))
        return failure(PropertiesFileError::Missing);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(PropertiesFileError::ReadFailed, 0, {}, file.errorString());
    PropertiesFileResult result = readPropertiesFile(file, model);
    // A device error that did not stop the parse is still reported as ReadFailed.
    if (result.ok() && file.error() != QFileDevice::NoError)
        return failure(PropertiesFileError::ReadFailed, 0, {}, file.errorString());
    return result;
}

PropertiesFileMessage propertiesFileMessage(const PropertiesFileResult& result, const QString& fileName)
{
    // warning selects the exclamation icon. Truncated and UnexpectedCaption give an information
    // icon, and None gives an empty message.
    switch (result.error) {
    case PropertiesFileError::None:
        break;
    case PropertiesFileError::Missing:
        return {message("The selected Properties File does not exist:", fileName,
                        QStringLiteral("Please select an existing file.")),
                true};
    case PropertiesFileError::BadHeader:
        return {message("The selected Properties File is not valid:", fileName, QStringLiteral("Invalid header.")),
                true};
    case PropertiesFileError::UnexpectedCaption:
        return {message("An error occured. The Properties File is not valid:", fileName,
                        QStringLiteral("Unexpected item caption.")),
                false};
    case PropertiesFileError::InvalidData:
        return {message("The selected Properties File is not valid:", fileName, QStringLiteral("Invalid data.")), true};
    case PropertiesFileError::Truncated:
        return {message("An error occured. The Properties File is not valid:", fileName,
                        QStringLiteral("Unexpected end of file.")),
                false};
    case PropertiesFileError::ReadFailed:
        return {message("An error occured. The Properties File could not be read:", fileName, result.detail), true};
    case PropertiesFileError::WriteFailed:
        return {message("An error occured. The Properties File could not be written:", fileName, result.detail),
                true};
    }
    return {};
}

bool isValidPropertiesFileName(const QString& fileName)
{
    // The title is the name without its folder, trimmed; the suffix test runs on the full name.
    // "a.pro" passes with 5 characters, ".pro" fails with 4, and "x/Data.PRO" passes because case
    // is ignored.
    const QString title = QFileInfo(fileName).fileName().trimmed();
    return title.size() >= 5 && fileName.right(4).compare(QLatin1String(".pro"), Qt::CaseInsensitive) == 0;
}

QString invalidPropertiesFileNameText(const QString& fileName)
{
    return message("No or invalid Properties File selected:", fileName,
                   QStringLiteral("Please select a valid filename with the suffix '.pro'."));
}

QString propertiesOverwriteQuestion(const QString& fileName)
{
    return message("The selected Properties File already exists:", fileName,
                   QStringLiteral("Do you want to overwrite the file?"));
}

} // namespace zl604
