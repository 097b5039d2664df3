/*
 * Builds the property pages the grid and the properties file work from. Each page holds categories
 * of items, and each item points into a field of the DisplayProperties it was built from, so a
 * page is only usable while that model lives, and edits through it change the model directly.
 * There is one text, Y/t, noise analysis and drift page per data kind, then one 3D view page and
 * one capture page. The order of pages, categories and items is the file's line order. The helpers
 * at the end read and write a bound field as a double, and render it as display text.
 */
#include "properties/propertypages.h"

#include "core/numberforms.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace zl604 {

namespace {

// ---- item factories ---------------------------------------------------------------

std::vector<EnumChoice> choices(std::initializer_list<const char*> texts)
{
    std::vector<EnumChoice> result;
    qint16 code = 0;
    for (const char* text : texts)
        result.push_back({QString::fromLatin1(text), code++});
    return result;
}

// The vector is built on the first call and shared after that; each item copies it into its own
// choices.
const std::vector<EnumChoice>& noYes()
{
    static const std::vector<EnumChoice> kChoices = choices({"No", "Yes"});
    return kChoices;
}

const std::vector<EnumChoice>& disabledEnabled()
{
    static const std::vector<EnumChoice> kChoices = choices({"Disabled", "Enabled"});
    return kChoices;
}

const std::vector<EnumChoice>& captureDiscard()
{
    static const std::vector<EnumChoice> kChoices = choices({"Capture", "Discard"});
    return kChoices;
}

// A colour item has a single help line and no range or format.
PropertyItem colourItem(QString caption, QString help, Colour* field)
{
    PropertyItem item;
    item.caption = std::move(caption);
    item.help = QStringList{std::move(help)};
    item.kind = PropertyKind::Color;
    item.binding = field;
    return item;
}

// Enum items store the choice code in a qint16 field; a file value is accepted only if, rounded,
// it matches one of these codes.
PropertyItem enumItem(QString caption, QString help, qint16* field,
                      const std::vector<EnumChoice>& enumChoices)
{
    PropertyItem item;
    item.caption = std::move(caption);
    item.help = QStringList{std::move(help)};
    item.kind = PropertyKind::Enum;
    item.choices = enumChoices;
    item.binding = field;
    return item;
}

// This is the factory that sets range and format. The range bounds a value read from the file
// unless lockedBy is set, and the format shapes both the displayed text and the number written to
// the file.
PropertyItem numberItem(QString caption, QStringList help, PropertyBinding field,
                        ValueRange range, QString format)
{
    PropertyItem item;
    item.caption = std::move(caption);
    item.help = std::move(help);
    item.kind = PropertyKind::Number;
    item.range = range;
    item.format = std::move(format);
    item.binding = field;
    return item;
}

// fileButton sets hasFileButton. Here it is true for the six texture files and the capture file
// name, and false for the comment.
PropertyItem textItem(QString caption, QString help, QString* field, bool fileButton)
{
    PropertyItem item;
    item.caption = std::move(caption);
    item.help = QStringList{std::move(help)};
    item.kind = PropertyKind::Text;
    item.hasFileButton = fileButton;
    item.binding = field;
    return item;
}

// "Valid range: -1,000 to 1,000"
QString rangeLine(const ValueRange& range, const QLocale& locale)
{
    // Whole numbers with digit grouping, formatted in the given locale, so the group separator
    // follows that locale.
    const QString mask = QStringLiteral("###,###,##0");
    return QStringLiteral("Valid range: ") + forms::formatMask(range.min, mask, locale)
           + QStringLiteral(" to ") + forms::formatMask(range.max, mask, locale);
}

// The range items of the per-kind plot pages.
PropertyItem rangeItem(QString caption, QString help, double* field, int kind,
                       const ValueRange& limits, const qint16* lockedBy, const QLocale& locale)
{
    PropertyItem item = numberItem(std::move(caption),
                                   QStringList{std::move(help), rangeLine(limits, locale)},
                                   field, limits, rangeFormat(kind));
    item.lockedBy = lockedBy;
    return item;
}

// A category starts with no items; the builders push items in file order.
PropertyCategory category(const QString& caption, const QString& description)
{
    return PropertyCategory{caption, description, {}};
}

PropertyCategory colourCategory()
{
    return category(QStringLiteral("Colors"), QStringLiteral("Color Settings"));
}

PropertyCategory channelCategory(int c)
{
    const QString prefix = channelPrefix(c);
    return category(prefix, prefix + QStringLiteral(" Settings"));
}

// " 8" as used after "Channel" in the help texts.
QString helpChannel(int c)
{
    return QStringLiteral(" ") + QString::number(c + 1);
}

// kind is the data kind the page belongs to; the 3D view and capture pages pass -1.
PropertyPage page(const char* name, int kind)
{
    PropertyPage result;
    result.name = QString::fromLatin1(name);
    result.dataKind = kind;
    return result;
}

// ---- the Y/t and drift pages share everything but a few texts ------------------------

struct PlotPageTexts {
    const char* pageName;
    const char* topHelp;      // followed by the trace letter
    const char* topHelpTail;  // followed by the channel
    const char* botHelp;
    const char* botHelpTail;
};

// "Colors" of the three plot groups: background, plot area, frame, the cursors
// where the group has them (Y/t only), then one colour per trace.
template <typename Group>
PropertyCategory plotColourCategory(Group& group, int kind)
{
    // The requires test is decided per Group type at compile time. A group without ColCursor gets
    // no cursor item, which also removes a line from the file: with 2 traces, a group that has
    // ColCursor gives 6 colour items, and one without it gives 5.
    const int traces = visibleTraces(kind);
    PropertyCategory colours = colourCategory();
    colours.items.push_back(colourItem(QStringLiteral("Background Color"),
                                       QStringLiteral("Background color"), &group.ColBack[kind]));
    colours.items.push_back(colourItem(QStringLiteral("Plot Background Color"),
                                       QStringLiteral("Background color of the plot area"),
                                       &group.ColPlotB[kind]));
    colours.items.push_back(colourItem(QStringLiteral("Frame Color"),
                                       QStringLiteral("Color of the frame of the the plot"),
                                       &group.ColFrame[kind]));
    if constexpr (requires { group.ColCursor; }) {
        colours.items.push_back(colourItem(QStringLiteral("Cursors Color"),
                                           QStringLiteral("Color of the cursors"),
                                           &group.ColCursor[kind]));
    }
    for (int t = 0; t < traces; ++t) {
        const QString letter = traceLetter(kind, t);
        colours.items.push_back(colourItem(QStringLiteral("Trace ") + letter + QStringLiteral(" Color"),
                                           QStringLiteral("Color of trace ") + letter,
                                           &group.ColTrace[kind][t]));
    }
    return colours;
}

template <typename Group>
PropertyPage buildPlotPage(Group& group, int kind, const PlotPageTexts& texts,
                           const QLocale& locale)
{
    PropertyPage result = page(texts.pageName, kind);
    const int traces = visibleTraces(kind);
    const ValueRange limits = plotRangeLimits(kind);

    PropertyCategory colours = plotColourCategory(group, kind);
    result.categories.push_back(std::move(colours));

    // Per channel the order is Update, one Visible per trace, the auto-range switch, then a Top
    // and a Bot item per trace. With 2 traces that is 1 + 2 + 1 + 4 = 8 items, and 8 file lines.
    for (int c = 0; c < kChannels; ++c) {
        const QString prefix = channelPrefix(c);
        const QString n = helpChannel(c);
        PropertyCategory channel = channelCategory(c);
        channel.items.push_back(enumItem(prefix + QStringLiteral(" Update"),
                                         QStringLiteral("Update plot of channel") + n,
                                         &group.Update[kind][c], noYes()));
        for (int t = 0; t < traces; ++t) {
            const QString letter = traceLetter(kind, t);
            channel.items.push_back(
                enumItem(prefix + QStringLiteral(" Trace ") + letter + QStringLiteral(" Visible"),
                         QStringLiteral("Visible trace ") + letter
                             + QStringLiteral(" of plot of Channel") + n,
                         &group.TraceVisible[kind][c][t], noYes()));
        }
        // One switch per channel locks the Top and Bot items of all its traces.
        const qint16* autoRange = &group.RangeAuto[kind][c];
        channel.items.push_back(
            enumItem(prefix + QStringLiteral(" Y-Axis Auto Range"),
                     QStringLiteral("Auto range vertical axis of traces of plot of Channel") + n,
                     &group.RangeAuto[kind][c], disabledEnabled()));
        for (int t = 0; t < traces; ++t) {
            const QString letter = traceLetter(kind, t);
            channel.items.push_back(rangeItem(
                prefix + QStringLiteral(" Y-Axis Top Trace ") + letter,
                QString::fromLatin1(texts.topHelp) + letter + QString::fromLatin1(texts.topHelpTail) + n,
                &group.RangeMax[kind][c][t], kind, limits, autoRange, locale));
            channel.items.push_back(rangeItem(
                prefix + QStringLiteral(" Y-Axis Bot Trace ") + letter,
                QString::fromLatin1(texts.botHelp) + letter + QString::fromLatin1(texts.botHelpTail) + n,
                &group.RangeMin[kind][c][t], kind, limits, autoRange, locale));
        }
        result.categories.push_back(std::move(channel));
    }
    // Range items are made read-only here when their channel's auto-range value is already
    // non-zero in the model.
    refreshReadOnly(result);
    return result;
}

} // namespace

QString PropertyItem::description() const
{
    // The help lines are joined by newlines; for range and angle items the second line states the
    // valid range.
    return help.join(QLatin1Char('\n'));
}

PropertyPage buildTextPage(DisplayProperties& model, int kind, const QLocale& /*locale*/)
{
    TextProperties& text = model.Text;
    PropertyPage result = page("prpListText", kind);

    PropertyCategory colours = colourCategory();
    colours.items.push_back(colourItem(QStringLiteral("Background Color"),
                                       QStringLiteral("Background color of the labels"),
                                       &text.ColB[kind]));
    colours.items.push_back(colourItem(QStringLiteral("Disabled Color"),
                                       QStringLiteral("Background color of not updated labels"),
                                       &text.ColD[kind]));
    for (int t = 0; t < visibleTraces(kind); ++t) {
        const QString letter = traceLetter(kind, t);
        colours.items.push_back(colourItem(QStringLiteral("Foreground Color ") + letter,
                                           QStringLiteral("Foreground color of the labels ") + letter,
                                           &text.ColF[kind][t]));
    }
    result.categories.push_back(std::move(colours));

    for (int c = 0; c < kChannels; ++c) {
        const QString prefix = channelPrefix(c);
        const QString n = helpChannel(c);
        PropertyCategory channel = channelCategory(c);
        channel.items.push_back(enumItem(prefix + QStringLiteral(" Average Update"),
                                         QStringLiteral("Update label indicating mean values of Channel") + n,
                                         &text.UpdateMean[kind][c], noYes()));
        channel.items.push_back(enumItem(prefix + QStringLiteral(" Min Update"),
                                         QStringLiteral("Update label indicating minimum value of Channel") + n,
                                         &text.UpdateMin[kind][c], noYes()));
        channel.items.push_back(enumItem(prefix + QStringLiteral(" Max Update"),
                                         QStringLiteral("Update label indicating maximum value of Channel") + n,
                                         &text.UpdateMax[kind][c], noYes()));
        result.categories.push_back(std::move(channel));
    }
    return result;
}

PropertyPage buildYtPage(DisplayProperties& model, int kind, const QLocale& locale)
{
    // These texts differ from the drift page's only in capitalisation, apart from the page name.
    static constexpr PlotPageTexts kTexts{
        "prpListYt",
        "Vertical axis top of trace ", " of plot Channel",
        "Vertical axis bottom of Trace ", " of plot Channel",
    };
    return buildPlotPage(model.PlotYt, kind, kTexts, locale);
}

PropertyPage buildDriftPage(DisplayProperties& model, int kind, const QLocale& locale)
{
    static constexpr PlotPageTexts kTexts{
        "prpListDrift",
        "Vertical Axis Top of Trace ", " of Plot Channel",
        "Vertical Axis Bottom of Trace ", " of Plot Channel",
    };
    return buildPlotPage(model.Drift, kind, kTexts, locale);
}

// Per trace the order is Update, X-axis auto range, Min, then Max: Min comes before Max, the
// reverse of the plot pages' Top then Bot.
PropertyPage buildNoiseAnaPage(DisplayProperties& model, int kind, const QLocale& locale)
{
    HistogramProperties& group = model.Histogram;
    PropertyPage result = page("prpListNoiseAna", kind);
    const int traces = visibleTraces(kind);
    const ValueRange limits = histogramRangeLimits(kind);

    PropertyCategory colours = plotColourCategory(group, kind);
    result.categories.push_back(std::move(colours));

    for (int c = 0; c < kChannels; ++c) {
        const QString n = helpChannel(c);
        PropertyCategory channel = channelCategory(c);
        for (int t = 0; t < traces; ++t) {
            const QString letter = traceLetter(kind, t);
            const QString stem = channelPrefix(c) + QStringLiteral(" Trace ") + letter;
            // Each histogram has its own auto-range switch, which locks its own axis.
            const qint16* autoRange = &group.RangeAuto[kind][c][t];
            channel.items.push_back(enumItem(stem + QStringLiteral(" Update"),
                                             QStringLiteral("Update trace ") + letter
                                                 + QStringLiteral(" of plot of Channel") + n,
                                             &group.Update[kind][c][t], noYes()));
            channel.items.push_back(enumItem(stem + QStringLiteral(" X-Axis Auto Range"),
                                             QStringLiteral("Auto range horizontal axis of trace ")
                                                 + letter + QStringLiteral(" of plot of Channel") + n,
                                             &group.RangeAuto[kind][c][t], disabledEnabled()));
            channel.items.push_back(rangeItem(stem + QStringLiteral(" X-Axis Min"),
                                              QStringLiteral("Horizontal Axis Min of Trace ") + letter
                                                  + QStringLiteral(" of Plot Channel") + n,
                                              &group.RangeMin[kind][c][t], kind, limits, autoRange,
                                              locale));
            channel.items.push_back(rangeItem(stem + QStringLiteral(" X-Axis Max"),
                                              QStringLiteral("Horizontal Axis Max of Trace ") + letter
                                                  + QStringLiteral(" of Plot Channel") + n,
                                              &group.RangeMax[kind][c][t], kind, limits, autoRange,
                                              locale));
        }
        result.categories.push_back(std::move(channel));
    }
    refreshReadOnly(result);
    return result;
}

PropertyPage build3DViewPage(DisplayProperties& model)
{
    View3DProperties& view = model.View3D;
    // The page is not tied to a data kind, hence -1, and it is built once per call rather than
    // once per kind.
    PropertyPage result = page("prpList3DView", -1);

    PropertyCategory colours = colourCategory();
    colours.items.push_back(colourItem(QStringLiteral("Background Color"),
                                       QStringLiteral("Background color"), &view.ColBack));
    colours.items.push_back(colourItem(QStringLiteral("Cube Color"), QStringLiteral("Cube color"),
                                       &view.ColCube));
    result.categories.push_back(std::move(colours));

    PropertyCategory textures = category(QStringLiteral("Textures"), QStringLiteral("Texture Settings"));
    textures.items.push_back(enumItem(QStringLiteral("Show Textures"),
                                      QStringLiteral("Show cube textures"), &view.TextureVisible,
                                      noYes()));
    // The array order is the item order, and so the file order: Front, Back, Top, Bottom, Right,
    // Left.
    const struct {
        const char* face;
        QString* field;
    } faces[] = {
        {"Front", &view.TextureFileFront},   {"Back", &view.TextureFileBack},
        {"Top", &view.TextureFileTop},       {"Bottom", &view.TextureFileBottom},
        {"Right", &view.TextureFileRight},   {"Left", &view.TextureFileLeft},
    };
    for (const auto& face : faces) {
        const QString name = QString::fromLatin1(face.face);
        // The help uses the face name in lower case, e.g. "Texture file, cube front".
        textures.items.push_back(textItem(QStringLiteral("Texture File ") + name,
                                          QStringLiteral("Texture file, cube ") + name.toLower(),
                                          face.field, true));
    }
    result.categories.push_back(std::move(textures));

    // The angle limits are shown with one decimal whatever the locale.
    const QString angleRange = QStringLiteral("Valid range: -90.0 to 90.0");
    const QString angleFormat = QString::fromLatin1(kAngleFormat);
    PropertyCategory camera = category(QStringLiteral("Camera"), QStringLiteral("Camera Settings"));
    // Camera and light angles share one limit range and one format, so a file value outside
    // kAngleLimits is InvalidData.
    camera.items.push_back(numberItem(QStringLiteral("Camera Horizontal"),
                                      {QStringLiteral("Horizontal camera position"), angleRange},
                                      &view.CameraPosHor, kAngleLimits, angleFormat));
    camera.items.push_back(numberItem(QStringLiteral("Camera Vertical"),
                                      {QStringLiteral("Vertical camera position"), angleRange},
                                      &view.CameraPosVer, kAngleLimits, angleFormat));
    result.categories.push_back(std::move(camera));

    PropertyCategory light = category(QStringLiteral("Light"), QStringLiteral("Light Settings"));
    light.items.push_back(numberItem(QStringLiteral("Light Horizontal"),
                                     {QStringLiteral("Horizontal light position"), angleRange},
                                     &view.LightPosHor, kAngleLimits, angleFormat));
    light.items.push_back(numberItem(QStringLiteral("Light Vertical"),
                                     {QStringLiteral("Vertical light position"), angleRange},
                                     &view.LightPosVer, kAngleLimits, angleFormat));
    // Step n shows (n + 1) × 10 percent and stores n: step 0 reads "10 %", and step 4 reads "50
    // %".
    std::vector<EnumChoice> intensities;
    for (qint16 step = 0; step < kLightIntensitySteps; ++step)
        intensities.push_back({QString::number((step + 1) * 10) + QStringLiteral(" %"), step});
    light.items.push_back(enumItem(QStringLiteral("Light Intensity"), QStringLiteral("Light intensity"),
                                   &view.LightIntensity, intensities));
    result.categories.push_back(std::move(light));
    return result;
}

PropertyPage buildCapturePage(DisplayProperties& model)
{
    CaptureProperties& capture = model.Capture;
    // The page is not tied to a data kind, hence -1.
    PropertyPage result = page("prpListCapture", -1);

    PropertyCategory file = category(QStringLiteral("File"), QStringLiteral("Capture File Settings"));
    file.items.push_back(textItem(QStringLiteral("Filename"),
                                  QStringLiteral("Filename of the Capture File (*.dat)"),
                                  &capture.Filename, true));
    file.items.push_back(textItem(QStringLiteral("Comment"),
                                  QStringLiteral("Comment, will be saved in the Capture File"),
                                  &capture.Comment, false));
    // Duration is bounded by kDurationLimits. Its second help line takes its upper number from the
    // same limit, so the text follows a change to that limit.
    file.items.push_back(numberItem(
        QStringLiteral("Duration"),
        {QStringLiteral("Duration of capturing (seconds), capturing stops after specified time"),
         QStringLiteral("Enter '0' to stop capturing manually, or 1 to")
             + forms::plainNumber(kDurationLimits.max) + QStringLiteral(" as duration")},
        &capture.Duration, kDurationLimits, QString::fromLatin1(kDurationFormat)));
    // The delimiter choices get codes 0 to 3 in the listed order; End of Line Char uses codes 0 to
    // 2.
    file.items.push_back(enumItem(QStringLiteral("Delimiting Char"),
                                  QStringLiteral("Column delimiting character of the Capture File"),
                                  &capture.DelimitingChar,
                                  choices({"Tabstop", "Semicolon", "Comma", "Space"})));
    file.items.push_back(enumItem(QStringLiteral("End of Line Char"),
                                  QStringLiteral("End of line charactor of the Capture File"),
                                  &capture.EolChar, choices({"CR", "LF", "CR + LF"})));
    result.categories.push_back(std::move(file));

    PropertyCategory mode = category(QStringLiteral("Mode"), QStringLiteral("Capture Mode Settings"));
    // Six capture switches in a fixed order, followed by one switch per channel whose caption is
    // the channel prefix alone.
    const struct {
        const char* caption;
        const char* help;
        qint16* field;
    } columns[] = {
        {"Angular Data", "Capture or discard Angular Data of captured Channel(s)", &capture.CaptureAD},
        {"Vector Length", "Capture or discard Vector Length of captured Channel(s)", &capture.CaptureVL},
        {"Vector Angle", "Capture or discard Vector Angle of captured Channel(s)", &capture.CaptureVA},
        {"System Error", "Capture or discard System Error", &capture.CaptureSE},
        {"Packet Number", "Capture or discard Packet Number", &capture.CapturePN},
        {"Time Stamp", "Capture or discard Time Stamp", &capture.CaptureTS},
    };
    for (const auto& column : columns)
        mode.items.push_back(enumItem(QString::fromLatin1(column.caption),
                                      QString::fromLatin1(column.help), column.field,
                                      captureDiscard()));
    for (int c = 0; c < kChannels; ++c)
        mode.items.push_back(enumItem(channelPrefix(c),
                                      QStringLiteral("Capture or discard data from Channel") + helpChannel(c),
                                      &capture.CaptureChannel[c], captureDiscard()));
    result.categories.push_back(std::move(mode));
    return result;
}

// The page order is the file order: every data kind's text page, then every kind's Y/t pages,
// noise analysis pages and drift pages, then the 3D view and capture pages, 4 × kDataKinds + 2
// pages in all. Adding, removing or reordering any item shifts the lines readPropertiesFile
// expects, so files written before such a change fail to load.
std::vector<PropertyPage> allPagesInFileOrder(DisplayProperties& model, const QLocale& locale)
{
    std::vector<PropertyPage> pages;
    pages.reserve(4 * kDataKinds + 2);
    for (int k = 0; k < kDataKinds; ++k)
        pages.push_back(buildTextPage(model, k, locale));
    for (int k = 0; k < kDataKinds; ++k)
        pages.push_back(buildYtPage(model, k, locale));
    for (int k = 0; k < kDataKinds; ++k)
        pages.push_back(buildNoiseAnaPage(model, k, locale));
    for (int k = 0; k < kDataKinds; ++k)
        pages.push_back(buildDriftPage(model, k, locale));
    pages.push_back(build3DViewPage(model));
    pages.push_back(buildCapturePage(model));
    return pages;
}

// Flattens the categories in order. The pointers stay valid only while no category or item vector
// of the page changes in size.
std::vector<PropertyItem*> itemsInOrder(PropertyPage& page)
{
    std::vector<PropertyItem*> items;
    for (PropertyCategory& category : page.categories)
        for (PropertyItem& item : category.items)
            items.push_back(&item);
    return items;
}

std::vector<const PropertyItem*> itemsInOrder(const PropertyPage& page)
{
    std::vector<const PropertyItem*> items;
    for (const PropertyCategory& category : page.categories)
        for (const PropertyItem& item : category.items)
            items.push_back(&item);
    return items;
}

// Returns the first item with this caption, or nullptr when none matches; a later item with the
// same caption is never found.
PropertyItem* findItem(PropertyPage& page, QStringView caption)
{
    for (PropertyCategory& category : page.categories)
        for (PropertyItem& item : category.items)
            if (item.caption == caption)
                return &item;
    return nullptr;
}

const PropertyItem* findItem(const PropertyPage& page, QStringView caption)
{
    for (const PropertyCategory& category : page.categories)
        for (const PropertyItem& item : category.items)
            if (item.caption == caption)
                return &item;
    return nullptr;
}

// Only items with lockedBy are changed: a non-zero switch value makes an item read-only, and zero
// makes it writable again. The flag does not follow the switch by itself, so this must run again
// after the switch changes.
void refreshReadOnly(PropertyPage& page)
{
    for (PropertyCategory& category : page.categories)
        for (PropertyItem& item : category.items)
            if (item.lockedBy != nullptr)
                item.readOnly = *item.lockedBy != 0;
}

// ---- access to the bound field ----------------------------------------------------

double boundNumber(const PropertyBinding& binding)
{
    return std::visit(
        [](auto* field) -> double {
            using T = std::remove_pointer_t<decltype(field)>;
            // Text fields are converted through numericStart; every other field type is cast to
            // double.
            if constexpr (std::is_same_v<T, QString>)
                return forms::numericStart(*field);
            else
                return static_cast<double>(*field);
        },
        binding);
}

void setBoundNumber(const PropertyBinding& binding, double value)
{
    std::visit(
        [value](auto* field) {
            using T = std::remove_pointer_t<decltype(field)>;
            // A text field receives the number formatted in the default QLocale.
            if constexpr (std::is_same_v<T, QString>) {
                *field = forms::doubleText(value, QLocale());
            } else if constexpr (std::is_same_v<T, double>) {
                *field = value;
            } else if constexpr (std::is_same_v<T, float>) {
                // Clamping keeps an out-of-range double out of the float conversion: 1e40 and
                // infinity both become the largest float, and NaN stays NaN.
                constexpr double kLimit = std::numeric_limits<float>::max();
                *field = static_cast<float>(std::isnan(value) ? value : std::clamp(value, -kLimit, kLimit));
            } else if constexpr (std::is_same_v<T, qint16>) {
                *field = forms::roundToInt16(value);
            } else if constexpr (std::is_same_v<T, qint32>) {
                *field = forms::roundToInt32(value);
            } else {
                // Compilation fails here if the binding gains a type that no branch above handles.
                // The rounded value is clamped into 0..4294967295: -5 stores 0, and 5e9 stores
                // 4294967295.
                static_assert(std::is_same_v<T, quint32>);
                const qint64 rounded = forms::roundHalfEven(value);
                *field = static_cast<quint32>(
                    std::clamp<qint64>(rounded, 0, std::numeric_limits<quint32>::max()));
            }
        },
        binding);
}

QString displayText(const PropertyItem& item, const QLocale& locale)
{
    // A text binding shows its string as is, whatever the item's kind.
    if (const auto* const* text = std::get_if<QString*>(&item.binding))
        return **text;
    const double value = boundNumber(item.binding);
    switch (item.kind) {
    case PropertyKind::Number:
        // Number items use the caller's locale here, while the file writer uses the C locale.
        return forms::formatMask(value, item.format, locale);
    case PropertyKind::Enum:
        // The value is matched against the choice codes. A value with no matching code, such as 7
        // where the codes are 0 and 1, falls through to its integer text "7".
        for (const EnumChoice& choice : item.choices)
            if (choice.code == value)
                return choice.text;
        break;
    case PropertyKind::Color:
    case PropertyKind::Text:
        break;
    }
    // Colours show here as a plain decimal integer, not in the &H...& form.
    return QString::number(static_cast<qint64>(value));
}

} // namespace zl604
