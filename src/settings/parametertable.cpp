/*
 * Defines the constant tables of every setting on the channel and generic pages, grouped into
 * captioned categories. From these tables it derives the grid rows, help texts and entry checks
 * that the settings pages use. Each table is built once inside settingsTable and returned by
 * reference, so pointers from findSetting and settingParameters stay valid. Lookups go by caption
 * and take the first match. Choice lists map codes to display texts in both directions, and number
 * parameters carry their range and two display masks.
 */
#include "settings/parametertable.h"

#include "core/numberforms.h"

#include <QChar>

namespace zl604 {

namespace {

using Choices = std::vector<SettingChoice>;

// Criticality comes from the caption through isCriticalSetting, so renaming a caption can change
// whether the item locks.
SettingParameter enumeration(QString caption, SettingField field, Choices choices, QStringList help)
{
    SettingParameter p;
    p.caption = std::move(caption);
    p.kind = SettingKind::Enumeration;
    p.field = field;
    p.choices = std::move(choices);
    p.helpLines = std::move(help);
    p.critical = isCriticalSetting(p.caption);
    return p;
}

// `format` is the mask for showing an accepted entry; `rangeFormat` is used only for the Valid
// Range line of the help.
SettingParameter number(QString caption, SettingField field, double minimum, double maximum, QString format,
                        QString rangeFormat, QStringList help)
{
    SettingParameter p;
    p.caption = std::move(caption);
    p.kind = SettingKind::Number;
    p.field = field;
    p.minimum = minimum;
    p.maximum = maximum;
    p.format = std::move(format);
    p.rangeFormat = std::move(rangeFormat);
    p.helpLines = std::move(help);
    p.critical = isCriticalSetting(p.caption);
    return p;
}

// isCriticalSetting is not applied to information items; with no help given, the caption alone is
// the help.
SettingParameter information(QString caption, SettingField field, QStringList help = {})
{
    SettingParameter p;
    p.caption = std::move(caption);
    p.kind = SettingKind::Information;
    p.field = field;
    p.helpLines = help.isEmpty() ? QStringList{p.caption} : std::move(help);
    return p;
}

// Codes are list positions counted from 0: choices({"Disabled", "Enabled"}) gives 0 Disabled and 1
// Enabled.
Choices choices(std::initializer_list<const char*> texts)
{
    Choices list;
    qint16 code = 0;
    for (const char* text : texts)
        list.push_back({code++, QString::fromLatin1(text)});
    return list;
}

// "10 %" to "100 %", numbered from `firstCode`.
Choices percentSteps(qint16 firstCode)
{
    Choices list;
    // firstCode 1 gives codes 1 to 10 for "10 %" to "100 %"; firstCode 0 gives codes 0 to 9.
    for (int step = 1; step <= 10; ++step)
        list.push_back({static_cast<qint16>(firstCode + step - 1), QString::number(step * 10) + QStringLiteral(" %")});
    return list;
}

// Shared lists built during static initialization; enumeration takes its choices by value, so each
// parameter holds its own copy.
const Choices kDisabledEnabled = choices({"Disabled", "Enabled"});
const Choices kStandardReversed = choices({"Standard", "Reversed"});

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

std::vector<SettingCategory> buildChannelTable()
{
    std::vector<SettingCategory> table;
    // The caption "Low Pass Filter " keeps its trailing space, and lookups by caption must match
    // it exactly.
    table.push_back({s("Low Pass Filter"), {s("Low Pass Filter Setting")},
                     {enumeration(s("Low Pass Filter "), SettingField::LowPassFilter,
                                  choices({"Disabled", "Bessel 500 Hz", "Bessel 200 Hz", "Bessel 50 Hz",
                                           "Butterworth 500 Hz", "Butterworth 200 Hz", "Butterworth 50 Hz",
                                           "Moving Average 8", "Moving Average 16", "Moving Average 32"}),
                                  {s("Low Pass Filter characteristic"),
                                   s("Note: If enabled, the Vector Lengths are low-pass filtered")})}});

    SettingCategory gain{s("Gain"), {s("Gain Settings")}, {}};
    // Range 1 to 56, displayed with mask "0"; rangeSuffix is appended to the help's Valid Range
    // line.
    SettingParameter preampGain = number(s("Preamplifier Gain"), SettingField::PreamplifierGain, 1, 56, s("0"),
                                         s("##0"), {s("Gain Value used by the Preamplifier")});
    preampGain.rangeSuffix = s(" (logarithmic gain setting)");
    gain.parameters.push_back(std::move(preampGain));
    gain.parameters.push_back(enumeration(s("Gain Correction Mode"), SettingField::GainCorrectionMode,
                                          kDisabledEnabled,
                                          {s("Gain Correction for the X-, Y- and Z-Vector Lengths")}));
    // These field arrays and axes line up by index: entry i belongs to axis X, Y or Z.
    const SettingField gainFields[] = {SettingField::GainCorrectionValueX, SettingField::GainCorrectionValueY,
                                       SettingField::GainCorrectionValueZ};
    const SettingField offsetFields[] = {SettingField::OffsetCorrectionValueX, SettingField::OffsetCorrectionValueY,
                                         SettingField::OffsetCorrectionValueZ};
    const SettingField phaseFields[] = {SettingField::PhaseCorrectionValueX, SettingField::PhaseCorrectionValueY,
                                        SettingField::PhaseCorrectionValueZ};
    const QString axes[] = {s("X"), s("Y"), s("Z")};
    // Captions such as "Gain Correction Value X" are built from the axis letter; each value ranges
    // 0 to 20 with a four-decimal mask.
    for (int i = 0; i < 3; ++i)
        gain.parameters.push_back(number(s("Gain Correction Value ") + axes[i], gainFields[i], 0, 20, s("0.0000"),
                                         s("0.0000"),
                                         {s("Gain Correction used for the ") + axes[i] + s("-Vector Length")}));
    table.push_back(std::move(gain));

    table.push_back({s("Search Coil"), {s("Search Coil Settings")},
                     {enumeration(s("Search Coil Polarity"), SettingField::SearchCoilPolarity, kStandardReversed,
                                  {s("Polarity of the connected Search Coil")})}});

    SettingCategory offset{s("Offset Correction"), {s("Offset Correction Settings")}, {}};
    offset.parameters.push_back(enumeration(s("Offset Correction Mode"), SettingField::OffsetCorrectionMode,
                                            kDisabledEnabled,
                                            {s("Offset Correction for the X-, Y- and Z-Vector Lengths")}));
    // Offsets span -250000 to 250000; entries and the range line use different masks.
    for (int i = 0; i < 3; ++i)
        offset.parameters.push_back(number(s("Offset Correction Value ") + axes[i], offsetFields[i], -250000,
                                           250000, s("########0"), s("###,###,##0"),
                                           {s("Offset Correction used for the ") + axes[i] + s("-Vector Length")}));
    table.push_back(std::move(offset));

    // Every caption in this category contains "Phase Corr", so all four parameters are critical
    // and lock when critical settings are locked.
    SettingCategory phase{s("Phase Correction"),
                          {s("Phase Correction Settings"), s("Note: These are critical settings")},
                          {}};
    phase.parameters.push_back(enumeration(s("Phase Correction Mode"), SettingField::PhaseCorrectionMode,
                                           kDisabledEnabled,
                                           {s("Phase Correction for the X-, Y- and Z-Vector Angle")}));
    // Phase values range 0 to 1023 and are shown as whole numbers.
    for (int i = 0; i < 3; ++i)
        phase.parameters.push_back(number(s("Phase Correction Value ") + axes[i], phaseFields[i], 0, 1023, s("0"),
                                          s("###,###,##0"),
                                          {s("Phase Correction used for the ") + axes[i] + s("-Vector Angle")}));
    table.push_back(std::move(phase));
    return table;
}

std::vector<SettingCategory> buildGenericTable()
{
    std::vector<SettingCategory> table;
    table.push_back(
        {s("Miscellaneous"),
         {s("Miscellaneous System Settings")},
         {enumeration(s("System Mode"), SettingField::SystemMode,
                      choices({"Normal", "Test 1 (Min)", "Test 2 (Mid)", "Test 3 (Max)", "Test 4 (Rect #1)",
                               "Test 5 (Rect #2)", "Test 6 (Rect #3)", "Test 7 (Ramp #1)", "Test 8 (Ramp #2)",
                               "Test 9 (Ramp #3)"}),
                      {s("Normal: Measuring Mode (default)"), s("Test n: Test Modes")}),
          enumeration(s("Channels Processing"), SettingField::ChannelsProcessing,
                      choices({"CH 1 to CH 2", "CH 1 to CH 4", "CH 1 to CH 8"}),
                      {s("CH 1 to CH 8: All Channels are processed"),
                       s("CH 1 to CH 4 (2): Only the specified Channels are processed")}),
          enumeration(s("Power On Mode"), SettingField::PowerOnMode, choices({"Default", "Last State"}),
                      {s("Default: All Settings are initialized to default values"),
                       s("Last State: All Settings are recalled from last state")})}});
    table.push_back(
        {s("Analog Outputs"),
         {s("Analog Outputs Settings")},
         {enumeration(s("Analog Outputs Swing"), SettingField::AnalogOutputsSwing,
                      choices({"Disabled", "+/- 2 Volt", "+/- 2.5 Volt", "+/- 4 Volt", "+/- 4.5 Volt", "+/- 5 Volt"}),
                      {s("Disabled: Analog Outputs are idle"),
                       s("+/- n Volt: Peak-to-peak swing of the Analog Outputs")}),
          enumeration(s("Analog Outputs Mode"), SettingField::AnalogOutputsMode,
                      choices({"Angular Data", "Vector Length Fixed", "Vector Length Fitted", "Vector Angle"}),
                      {s("Analog Outputs Mode")})}});
    table.push_back({s("Display"),
                     {s("Display Settings")},
                     {enumeration(s("Contrast"), SettingField::Contrast, percentSteps(0), {s("Contrast of the Display")}),
                      enumeration(s("Brightness"), SettingField::Brightness,
                                  choices({"Off", "Dark", "Medium", "Bright"}), {s("Brightness of the Display")})}});
    table.push_back({s("Touch Screen"),
                     {s("Touch Screen Settings")},
                     {enumeration(s("Touch Screen Mode"), SettingField::TouchScreenMode, kDisabledEnabled,
                                  {s("Disabled: Touch Screen locked"), s("Enabled: Touch Screen functional (default)")}),
                      enumeration(s("Audible Key Click"), SettingField::AudibleKeyClick, kDisabledEnabled,
                                  {s("Disabled: No audible Key Click"), s("Enabled: Audible Key Click (default)")})}});

    // Only "Field Signals Magnitude" here is not critical, because it lacks "Field Signal " with
    // the trailing space; every value, polarity and phasing caption has it.
    SettingCategory field{s("Field Signals"),
                          {s("Field Signals Settings"), s("Note: These are partly critical settings")},
                          {}};
    // Off takes code 0 and percentSteps(1) continues with codes 1 to 10, so the codes stay
    // contiguous: 0 Off, 1 "10 %", up to 10 "100 %".
    Choices magnitude{{0, s("Off")}};
    for (const SettingChoice& step : percentSteps(1))
        magnitude.push_back(step);
    field.parameters.push_back(enumeration(s("Field Signals Magnitude"), SettingField::FieldSignalsMagnitude,
                                           magnitude,
                                           {s("Off: All Field Signals off,"),
                                            s("else magnitude of the Field Signal values specified below")}));
    const QString coils[] = {s("X1"), s("X2"), s("Y1"), s("Y2"), s("Z1"), s("Z2")};
    const SettingField valueFields[] = {SettingField::FieldSignalValueX1, SettingField::FieldSignalValueX2,
                                        SettingField::FieldSignalValueY1, SettingField::FieldSignalValueY2,
                                        SettingField::FieldSignalValueZ1, SettingField::FieldSignalValueZ2};
    // Coil names and value fields line up by index; each value ranges 0 to 4095.
    for (int i = 0; i < 6; ++i) {
        SettingParameter value = number(s("Field Signal Value ") + coils[i], valueFields[i], 0, 4095, s("0"),
                                        s("###,###,##0"), {s("Field Signal value for coil ") + coils[i]});
        field.parameters.push_back(std::move(value));
    }
    const QString axes[] = {s("X"), s("Y"), s("Z")};
    const SettingField polarityFields[] = {SettingField::FieldSignalPolarityX, SettingField::FieldSignalPolarityY,
                                           SettingField::FieldSignalPolarityZ};
    for (int i = 0; i < 3; ++i)
        field.parameters.push_back(enumeration(s("Field Signal Polarity ") + axes[i], polarityFields[i],
                                               kStandardReversed,
                                               {s("Field Signal Polarity for coils ") + axes[i]}));
    const SettingField phasingFields[] = {SettingField::FieldSignalPhasingX2, SettingField::FieldSignalPhasingY2,
                                          SettingField::FieldSignalPhasingZ2};
    // Phasing is defined only for the second coil of each axis.
    for (int i = 0; i < 3; ++i)
        field.parameters.push_back(enumeration(s("Field Signal Phasing ") + axes[i] + s("2"), phasingFields[i],
                                               kStandardReversed,
                                               {s("Field Signal Phasing for coil ") + axes[i] + s("2")}));
    table.push_back(std::move(field));

    // The two status items show a button and get explicit help instead of the caption default.
    SettingParameter systemStatus = information(s("System Status"), SettingField::SystemStatus,
                                                {s("System Status"), s("Press button for detailed information...")});
    systemStatus.hasButton = true;
    SettingParameter preampStatus =
        information(s("Preamplifier Status"), SettingField::PreamplifierStatus,
                    {s("Preamplifier Status"), s("Press button for detailed information...")});
    preampStatus.hasButton = true;
    // Everything in this category is an information item, so settingsGrid makes every entry
    // read-only.
    table.push_back(
        {s("System Information"),
         {s("Miscellaneous System Information (read-only)"),
          s("Note: Read out the System to refresh the System Information")},
         {systemStatus,
          information(s("System Field Frequencies ID"), SettingField::SystemFieldFrequenciesID,
                      {s("System Field Frequencies Index")}),
          information(s("Main Board DSP Code Revision"), SettingField::MainBoardDSPCodeRevision),
          information(s("Main Board FPGA Revision"), SettingField::MainBoardFPGARevision),
          information(s("Main Board Revision"), SettingField::MainBoardRevision),
          information(s("Main Board Temperature"), SettingField::MainBoardTemperature),
          preampStatus,
          information(s("Preamplifier Type"), SettingField::PreamplifierType),
          information(s("Preamplifier Configuration"), SettingField::PreamplifierConfiguration,
                      {s("Preamplifier Configuration (DIP-Switch Settings)")}),
          information(s("Preamplifier Code Revision"), SettingField::PreamplifierCodeRevision),
          information(s("Preamplifier Board Revision"), SettingField::PreamplifierBoardRevision),
          information(s("Preamplifier Board Temperature"), SettingField::PreamplifierBoardTemperature),
          information(s("Preamplifier Supply Voltage +5V"), SettingField::PreamplifierSupplyVoltagePositive,
                      {s("Preamplifier positive supply Voltage")}),
          information(s("Preamplifier Supply Voltage -5V"), SettingField::PreamplifierSupplyVoltageNegative,
                      {s("Preamplifier negative supply Voltage")}),
          information(s("Display Board Code Revision"), SettingField::DisplayBoardCodeRevision),
          information(s("Display Board Revision"), SettingField::DisplayBoardRevision)}});
    return table;
}

} // namespace

// For number parameters a last line "Valid Range: min to max" is added, with both bounds formatted
// by rangeFormat in the given locale and then rangeSuffix; for Preamplifier Gain that line ends
// with " (logarithmic gain setting)".
QString SettingParameter::help(const QLocale& locale) const
{
    QStringList lines = helpLines;
    if (kind == SettingKind::Number) {
        QString range = QStringLiteral("Valid Range: ") + forms::formatMask(minimum, rangeFormat, locale) +
                        QStringLiteral(" to ") + forms::formatMask(maximum, rangeFormat, locale) + rangeSuffix;
        lines << range;
    }
    return lines.join(QLatin1Char('\n'));
}

// An unknown code gives an empty string.
QString SettingParameter::choiceText(qint16 code) const
{
    for (const SettingChoice& choice : choices)
        if (choice.code == code)
            return choice.text;
    return {};
}

// Matches the exact display text; -1 means no choice has it, and no list built here uses -1
// because codes start at 0.
qint16 SettingParameter::choiceCode(const QString& text) const
{
    for (const SettingChoice& choice : choices)
        if (choice.text == text)
            return choice.code;
    return -1;
}

// Function-local statics: the first call builds both tables, whatever kind is asked for, with
// C++11 thread-safe initialization, and they live until exit.
const std::vector<SettingCategory>& settingsTable(SettingsPageKind kind)
{
    static const std::vector<SettingCategory> channel = buildChannelTable();
    static const std::vector<SettingCategory> generic = buildGenericTable();
    // Any kind other than Channel gets the generic table.
    return kind == SettingsPageKind::Channel ? channel : generic;
}

// The first caption match wins; an unknown caption gives null.
const SettingParameter* findSetting(SettingsPageKind kind, const QString& caption)
{
    for (const SettingCategory& category : settingsTable(kind))
        for (const SettingParameter& parameter : category.parameters)
            if (parameter.caption == caption)
                return &parameter;
    return nullptr;
}

// Pointers come in category order, then parameter order, and point into the static table.
std::vector<const SettingParameter*> settingParameters(SettingsPageKind kind)
{
    std::vector<const SettingParameter*> list;
    for (const SettingCategory& category : settingsTable(kind))
        for (const SettingParameter& parameter : category.parameters)
            list.push_back(&parameter);
    return list;
}

// Plain substring tests on the caption: "Phase Corr" matches every phase correction caption, and
// "Field Signal " with its space leaves out "Field Signals Magnitude".
bool isCriticalSetting(const QString& caption)
{
    return caption.contains(QLatin1String("Phase Corr")) || caption.contains(QLatin1String("Field Signal "));
}

// Enumerations start blank and every other item starts as "?" until a value is read.
QString unreadSettingText(const SettingParameter& parameter)
{
    return parameter.kind == SettingKind::Enumeration ? QString() : QStringLiteral("?");
}

// Information items are always read-only, and lockCritical makes critical items read-only as well;
// numbers and information both become plain text items.
std::vector<GridCategory> settingsGrid(SettingsPageKind kind, bool lockCritical, const QLocale& locale)
{
    std::vector<GridCategory> grid;
    for (const SettingCategory& category : settingsTable(kind)) {
        GridCategory described{category.caption, category.descriptionLines.join(QLatin1Char('\n')), {}};
        for (const SettingParameter& parameter : category.parameters) {
            GridItem item;
            item.caption = parameter.caption;
            item.kind = parameter.kind == SettingKind::Enumeration ? GridItemKind::Enumeration : GridItemKind::Text;
            for (const SettingChoice& choice : parameter.choices)
                item.choices << choice.text;
            item.value = unreadSettingText(parameter);
            item.readOnly = parameter.kind == SettingKind::Information || (lockCritical && parameter.critical);
            item.hasButton = parameter.hasButton;
            item.help = parameter.help(locale);
            described.items.push_back(std::move(item));
        }
        grid.push_back(std::move(described));
    }
    return grid;
}

SettingVerdict validateSettingEntry(SettingsPageKind kind, const QString& caption, const QString& text,
                                    const QLocale& locale)
{
    const SettingParameter* parameter = findSetting(kind, caption);
    // Only numbers are checked; enumerations, information items and unknown captions pass with the
    // text unchanged.
    if (parameter == nullptr || parameter->kind != SettingKind::Number)
        return {true, text, {}};

    const QString header = QStringLiteral("Invalid setting for ") + caption + QStringLiteral(".\n");
    const QString help = QStringLiteral("\n\n") + parameter->help(locale);
    const std::optional<double> value = forms::parseNumber(text, locale);
    // Non-numeric and out-of-range entries get different messages, each followed by the full help
    // with its range line.
    if (!value)
        return {false, {}, header + QStringLiteral("Please enter a numeric value within the valid range.") + help};
    // Both bounds are inclusive; an accepted value comes back reformatted with the parameter's
    // display mask.
    if (*value < parameter->minimum || *value > parameter->maximum)
        return {false, {}, header + QStringLiteral("Please enter a value within the specified range.") + help};
    return {true, forms::formatMask(*value, parameter->format, locale), {}};
}

} // namespace zl604
