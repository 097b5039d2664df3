/*
 * Decides whether a text typed into a property grid item is taken, in which form the item then
 * shows it and which message refuses it, and writes taken texts into the item's bound model field.
 * validateEdit first catches an unchanged text, then colours and enum choices, and then picks a
 * check from the page kind, which it reads from the page name. The plot pages check each end of an
 * axis against its partner item, found by exchanging caption words. The 3D page checks texture
 * files and numbers, and the capture page checks the file name and numbers. applyItemText stores
 * the accepted text by item kind and reports which locked items changed their read-only state.
 */
#include "properties/propertyvalidation.h"

#include "core/numberforms.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace zl604 {

namespace {

// The verdict's text is what the item shows from now on, and its message stays empty.
EditVerdict accepted(QString text)
{
    return {EditOutcome::Accepted, std::move(text), {}};
}

// The text stays empty; an empty message refuses without a word shown.
EditVerdict refused(QString message)
{
    return {EditOutcome::Refused, {}, std::move(message)};
}

// The two ends of an axis on the plot pages and how their messages read.
struct AxisRules {
    const char* header;    // first line of every message
    const char* upper;     // caption word of the upper end
    const char* lower;     // caption word of the lower end
    const char* greater;   // "upper greater lower" in the condition line
    const char* less;      // "lower less upper"
    // Whether both ends may hold the same value: the vertical axis needs Top strictly above Bot,
    // while the horizontal axis lets Max equal Min.
    bool allowEqual;
};

constexpr AxisRules kVerticalAxis{"Invalid setting for Vertical Axis.", "Top", "Bot", " > ", " < ", false};
constexpr AxisRules kHorizontalAxis{"Invalid setting for Horizontal Axis.", "Max", "Min", " >= ", " <= ", true};

// Matches whole words only, after splitting at single blanks, so "Top" is found in "Y-Axis Top
// Trace A" but not in "Topmost".
bool hasWord(const QString& caption, const char* word)
{
    return caption.split(QLatin1Char(' ')).contains(QString::fromLatin1(word));
}

// The number as the item will hold it: rounded to its display format.
double asDisplayed(double value, const QString& formatted, const QLocale& locale)
{
    // Reads the formatted text back so that the comparison uses the rounded number; if it cannot
    // be read back, the unrounded value is used. With a two-decimal format, 1.234 is compared as
    // 1.23.
    return forms::parseNumber(formatted, locale).value_or(value);
}

EditVerdict validateAxisEnd(const PropertyPage& page, const PropertyItem& item, const QString& newText,
                            const AxisRules& rules, const QLocale& locale)
{
    const QString header = QString::fromLatin1(rules.header);
    const std::optional<double> value = forms::parseNumber(newText, locale);
    if (!value)
        return refused(header + QStringLiteral("\nPlease enter a numeric value within the valid range.\n\n")
                       + item.description());
    // The range is checked on the typed value, before rounding to the display format.
    if (item.range && !item.range->contains(*value))
        return refused(header + QStringLiteral("\nPlease enter a value within the valid range.\n\n")
                       + item.description());

    const QString text = forms::formatMask(*value, item.format, locale);
    // Comparing the shown number keeps the pair condition in line with what both items display.
    const double shown = asDisplayed(*value, text, locale);

    // Any caption without the upper word is treated as the lower end.
    const bool isUpper = hasWord(item.caption, rules.upper);
    // For example, "X-Axis Max" gives "X-Axis Min", and "X-Axis Min" gives "X-Axis Max".
    const QString partnerCaption = exchangeWords(item.caption, QString::fromLatin1(rules.upper),
                                                 QString::fromLatin1(rules.lower));
    const PropertyItem* partner = findItem(page, partnerCaption);
    // A caption holding neither word comes back unchanged and finds the item itself, so with no
    // real partner the value is taken without a pair condition.
    if (partner == nullptr || partner == &item)
        return accepted(text);

    // The partner's current model value, not its possibly unsaved text.
    const double other = boundNumber(partner->binding);
    // Vertical axis, Top 5 against Bot 5: 5 > 5 fails, so it is refused. Horizontal axis, Max 5
    // against Min 5: 5 >= 5 holds, so it is accepted.
    const bool ok = isUpper ? (rules.allowEqual ? shown >= other : shown > other)
                            : (rules.allowEqual ? shown <= other : shown < other);
    if (ok)
        return accepted(text);
    // The edited item's caption comes first, so editing the lower end reads like "… Bot < … Top".
    const QString condition = isUpper ? item.caption + QString::fromLatin1(rules.greater) + partner->caption
                                      : item.caption + QString::fromLatin1(rules.less) + partner->caption;
    return refused(header + QStringLiteral("\n\nPlease meet the following condition:\n") + condition);
}

EditVerdict validate3D(const PropertyItem& item, const QString& newText, const QLocale& locale)
{
    if (item.caption.contains(QStringLiteral("Texture File"))) {
        // Only an existing regular file passes; a folder or a missing path is refused. The text is
        // kept as typed.
        if (!QFileInfo(newText).isFile())
            return refused(item.caption + QStringLiteral(".\nFile not found."));
        return accepted(newText);
    }
    // Non-numeric items of the 3D page are taken as typed.
    if (item.kind != PropertyKind::Number)
        return accepted(newText);
    // "Camera Horizontal" -> "Camera", "Light Vertical" -> "Light"
    const QString header = QStringLiteral("Invalid setting for ") + item.caption.section(QLatin1Char(' '), 0, 0)
                           + QStringLiteral(".");
    const std::optional<double> value = forms::parseNumber(newText, locale);
    if (!value)
        return refused(header + QStringLiteral("\nPlease enter a numeric value within the valid range."));
    if (item.range && !item.range->contains(*value))
        return refused(header + QStringLiteral("\nPlease enter a value within the valid range."));
    return accepted(forms::formatMask(*value, item.format, locale));
}

EditVerdict validateCapture(const PropertyItem& item, const QString& newText, const QLocale& locale)
{
    // The grid's file name uses the "Entered" wording of the shared file name rules.
    if (item.caption == QLatin1String("Filename")) {
        if (std::optional<QString> problem = captureFileNameProblem(newText, CaptureNameSource::Entered))
            return refused(*problem);
        // The capture opens the trimmed name; show the name it will use.
        return accepted(newText.trimmed());
    }
    // Non-numeric capture items are taken as typed.
    if (item.kind != PropertyKind::Number)
        return accepted(newText);
    const QString header = QStringLiteral("Invalid entry: ") + item.caption;
    const std::optional<double> value = forms::parseNumber(newText, locale);
    if (!value)
        return refused(header + QStringLiteral("\nPlease enter a numeric value within the specified range."));
    if (item.range && !item.range->contains(*value))
        return refused(header + QStringLiteral("\nPlease enter a value within the specified range."));
    return accepted(forms::formatMask(*value, item.format, locale));
}

} // namespace

// Matches the page name exactly and case-sensitively; any other name gives Other, whose items are
// taken as typed.
PageKind pageKindOf(const PropertyPage& page)
{
    static const struct {
        const char* name;
        PageKind kind;
    } kNames[] = {
        {"prpListText", PageKind::Text},       {"prpListYt", PageKind::PlotYt},
        {"prpListNoiseAna", PageKind::NoiseAna}, {"prpListDrift", PageKind::Drift},
        {"prpList3DView", PageKind::View3D},   {"prpListCapture", PageKind::Capture},
    };
    for (const auto& entry : kNames)
        if (page.name == QLatin1String(entry.name))
            return entry.kind;
    return PageKind::Other;
}

EditVerdict validateEdit(const PropertyPage& page, const PropertyItem& item, const QString& newText,
                         const QLocale& locale)
{
    // Retyping the shown text in the same locale gives Unchanged, so the caller writes nothing.
    if (newText == displayText(item, locale))
        return {EditOutcome::Unchanged, newText, {}};

    // Colours and choices come from the grid's own choosers; anything else is
    // not a value of theirs and is put back without a word.
    if (item.kind == PropertyKind::Color) {
        const std::optional<qint64> colour = forms::parseInteger(newText);
        // A colour must fit an unsigned 32-bit value, 0 to 4294967295; -1 or 4294967296 is refused
        // silently. The accepted text is the number printed anew in decimal.
        if (!colour || *colour < 0 || *colour > std::numeric_limits<quint32>::max())
            return refused({});
        return accepted(QString::number(*colour));
    }
    if (item.kind == PropertyKind::Enum) {
        // The text must equal a choice's text exactly, including case.
        for (const EnumChoice& choice : item.choices)
            if (choice.text == newText)
                return accepted(newText);
        return refused({});
    }

    // Yt and Drift pages hold vertical axis ends, and Noise Ana pages hold horizontal ones; only
    // numeric items there get the pair check.
    switch (pageKindOf(page)) {
    case PageKind::PlotYt:
    case PageKind::Drift:
        if (item.kind == PropertyKind::Number)
            return validateAxisEnd(page, item, newText, kVerticalAxis, locale);
        break;
    case PageKind::NoiseAna:
        if (item.kind == PropertyKind::Number)
            return validateAxisEnd(page, item, newText, kHorizontalAxis, locale);
        break;
    case PageKind::View3D:
        return validate3D(item, newText, locale);
    case PageKind::Capture:
        return validateCapture(item, newText, locale);
    case PageKind::Text:
    case PageKind::Other:
        break;
    }
    // Text pages, Other pages and the non-numeric items of plot pages reach here and are taken
    // unchanged.
    return accepted(newText);
}

ApplyResult applyItemText(PropertyPage& page, PropertyItem& item, const QString& text, const QLocale& locale)
{
    ApplyResult result;
    switch (item.kind) {
    case PropertyKind::Color:
        if (const std::optional<qint64> colour = forms::parseInteger(text)) {
            // The colour goes into the numeric binding as a double.
            setBoundNumber(item.binding, static_cast<double>(*colour));
            result.applied = true;
        }
        break;
    case PropertyKind::Enum:
        for (const EnumChoice& choice : item.choices) {
            if (choice.text == text) {
                // The choice's code is stored, not its text; the first choice with that text wins.
                setBoundNumber(item.binding, choice.code);
                result.applied = true;
                break;
            }
        }
        break;
    case PropertyKind::Number:
        if (const std::optional<double> value = forms::parseNumber(text, locale)) {
            setBoundNumber(item.binding, *value);
            result.applied = true;
        }
        break;
    case PropertyKind::Text:
        // A text item bound to a QString gets the text itself. Bound to anything else, the text is
        // read as a number.
        if (QString* const* field = std::get_if<QString*>(&item.binding)) {
            **field = text;
            result.applied = true;
        } else if (const std::optional<double> value = forms::parseNumber(text, locale)) {
            setBoundNumber(item.binding, *value);
            result.applied = true;
        }
        break;
    }
    // A text that cannot be read writes nothing, and the read-only states are not recomputed.
    if (!result.applied)
        return result;

    // Records the read-only state of only the locked items before the refresh, so that the flips
    // the new value causes can be found afterwards.
    std::vector<std::pair<const PropertyItem*, bool>> before;
    for (const PropertyItem* each : itemsInOrder(page))
        if (each->lockedBy != nullptr)
            before.emplace_back(each, each->readOnly);
    refreshReadOnly(page);
    for (const auto& [each, wasReadOnly] : before)
        if (each->readOnly != wasReadOnly)
            result.readOnlyChanged << each->caption;
    return result;
}

// Exchanges both ways in one pass, so a caption holding both words swaps them with each other.
// Matching is case-sensitive, and runs of blanks survive because the empty words are joined back.
QString exchangeWords(const QString& caption, QStringView a, QStringView b)
{
    QStringList words = caption.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (word == a)
            word = b.toString();
        else if (word == b)
            word = a.toString();
    }
    return words.join(QLatin1Char(' '));
}

std::optional<QString> captureFileNameProblem(const QString& name, CaptureNameSource source)
{
    const bool selected = source == CaptureNameSource::Selected;
    const QString trimmed = name.trimmed();
    // Length and suffix are checked on the trimmed name: ".dat" (4 characters) is refused, "a.dat"
    // (5) passes, and ".DAT" counts as the suffix.
    if (trimmed.size() < 5 || !trimmed.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) {
        // The messages quote the name as given, blanks included.
        return selected ? QStringLiteral("No or invalid Capture File selected:\n") + name
                              + QStringLiteral("\n\nPlease select a valid filename with the suffix '.dat'.")
                        : QStringLiteral("No or invalid Capture File:\n") + name
                              + QStringLiteral("\n\nPlease enter a valid filename with the suffix '.dat'.");
    }
    // A capture file can only be created in a folder that exists, and not
    // where a folder of that name stands.
    const QFileInfo info(trimmed);
    // A relative name is resolved against the current working folder.
    if (!QDir(info.absolutePath()).exists() || info.isDir()) {
        return selected ? QStringLiteral("Invalid Capture File selected:\n") + name
                        : QStringLiteral("Invalid Capture File:\n") + name;
    }
    return std::nullopt;
}

} // namespace zl604
