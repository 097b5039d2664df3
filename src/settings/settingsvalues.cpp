/*
 * Converts between the settings records and the texts of the settings page items, driven by the
 * parameter table. Each parameter's field picks the record member it reads or writes, and its kind
 * decides whether the value is a choice text or a formatted number. Reading goes through
 * channelField, genericField or informationText into itemText. Writing goes through itemValue into
 * setChannelField or the generic field pointer. Both directions walk settingParameters in table
 * order, so the produced texts line up with the page's items and the lookup is asked once per
 * caption.
 */
#include "settings/settingsvalues.h"

#include "core/numberforms.h"

#include <cmath>

namespace zl604 {

namespace {

// The value of a Channel field as a number.
double channelField(const ChannelSettingsRecord& r, SettingField field)
{
    // The array members are indexed X = 0, Y = 1, Z = 2. A field that is not a Channel field falls
    // to the default and reads as 0.0.
    switch (field) {
    case SettingField::PreamplifierGain: return r.PreamplifierGain;
    case SettingField::OffsetCorrectionValueX: return r.OffsetCorrectionValue[0];
    case SettingField::OffsetCorrectionValueY: return r.OffsetCorrectionValue[1];
    case SettingField::OffsetCorrectionValueZ: return r.OffsetCorrectionValue[2];
    case SettingField::GainCorrectionValueX: return r.GainCorrectionValue[0];
    case SettingField::GainCorrectionValueY: return r.GainCorrectionValue[1];
    case SettingField::GainCorrectionValueZ: return r.GainCorrectionValue[2];
    case SettingField::PhaseCorrectionValueX: return r.PhaseCorrectionValue[0];
    case SettingField::PhaseCorrectionValueY: return r.PhaseCorrectionValue[1];
    case SettingField::PhaseCorrectionValueZ: return r.PhaseCorrectionValue[2];
    case SettingField::OffsetCorrectionMode: return r.OffsetCorrectionMode;
    case SettingField::GainCorrectionMode: return r.GainCorrectionMode;
    case SettingField::PhaseCorrectionMode: return r.PhaseCorrectionMode;
    case SettingField::LowPassFilter: return r.LowPassFilter;
    case SettingField::SearchCoilPolarity: return r.SearchCoilPolarity;
    default: return 0.0;
    }
}

void setChannelField(ChannelSettingsRecord& r, SettingField field, double value)
{
    // The lambda rounds only when a case calls it. Offsets are rounded to 32 bits and gain
    // corrections kept as single precision instead.
    const auto i16 = [value] { return forms::roundToInt16(value); };
    switch (field) {
    case SettingField::PreamplifierGain: r.PreamplifierGain = i16(); break;
    case SettingField::OffsetCorrectionValueX: r.OffsetCorrectionValue[0] = forms::roundToInt32(value); break;
    case SettingField::OffsetCorrectionValueY: r.OffsetCorrectionValue[1] = forms::roundToInt32(value); break;
    case SettingField::OffsetCorrectionValueZ: r.OffsetCorrectionValue[2] = forms::roundToInt32(value); break;
    case SettingField::GainCorrectionValueX: r.GainCorrectionValue[0] = forms::toSingle(value); break;
    case SettingField::GainCorrectionValueY: r.GainCorrectionValue[1] = forms::toSingle(value); break;
    case SettingField::GainCorrectionValueZ: r.GainCorrectionValue[2] = forms::toSingle(value); break;
    // The System takes the phase corrections as magnitudes.
    case SettingField::PhaseCorrectionValueX: r.PhaseCorrectionValue[0] = forms::roundToInt16(std::abs(value)); break;
    case SettingField::PhaseCorrectionValueY: r.PhaseCorrectionValue[1] = forms::roundToInt16(std::abs(value)); break;
    case SettingField::PhaseCorrectionValueZ: r.PhaseCorrectionValue[2] = forms::roundToInt16(std::abs(value)); break;
    case SettingField::OffsetCorrectionMode: r.OffsetCorrectionMode = i16(); break;
    case SettingField::GainCorrectionMode: r.GainCorrectionMode = i16(); break;
    case SettingField::PhaseCorrectionMode: r.PhaseCorrectionMode = i16(); break;
    case SettingField::LowPassFilter: r.LowPassFilter = i16(); break;
    case SettingField::SearchCoilPolarity: r.SearchCoilPolarity = i16(); break;
    // A field the Channel record does not hold is ignored, so that member keeps its default value.
    default: break;
    }
}

// The writable generic fields, addressed by their field.
qint16* genericField(GenericSettingsRecord& r, SettingField field)
{
    // A pointer lets the same mapping serve reading in genericSettingTexts and writing in
    // genericRecordFromTexts. nullptr, for the information fields and any non-generic field, tells
    // both callers there is nothing to read or write. FieldSignalValue is laid out X1, X2, Y1, Y2,
    // Z1, Z2 at indices 0 to 5.
    switch (field) {
    case SettingField::FieldSignalValueX1: return &r.FieldSignalValue[0];
    case SettingField::FieldSignalValueX2: return &r.FieldSignalValue[1];
    case SettingField::FieldSignalValueY1: return &r.FieldSignalValue[2];
    case SettingField::FieldSignalValueY2: return &r.FieldSignalValue[3];
    case SettingField::FieldSignalValueZ1: return &r.FieldSignalValue[4];
    case SettingField::FieldSignalValueZ2: return &r.FieldSignalValue[5];
    case SettingField::FieldSignalPolarityX: return &r.FieldSignalPolarity[0];
    case SettingField::FieldSignalPolarityY: return &r.FieldSignalPolarity[1];
    case SettingField::FieldSignalPolarityZ: return &r.FieldSignalPolarity[2];
    case SettingField::FieldSignalPhasingX2: return &r.FieldSignalPhasing[0];
    case SettingField::FieldSignalPhasingY2: return &r.FieldSignalPhasing[1];
    case SettingField::FieldSignalPhasingZ2: return &r.FieldSignalPhasing[2];
    case SettingField::FieldSignalsMagnitude: return &r.FieldSignalsMagnitude;
    case SettingField::Contrast: return &r.Contrast;
    case SettingField::Brightness: return &r.Brightness;
    case SettingField::AnalogOutputsSwing: return &r.AnalogOutputsSwing;
    case SettingField::AnalogOutputsMode: return &r.AnalogOutputsMode;
    case SettingField::PowerOnMode: return &r.PowerOnMode;
    case SettingField::ChannelsProcessing: return &r.ChannelsProcessing;
    case SettingField::SystemMode: return &r.SystemMode;
    case SettingField::TouchScreenMode: return &r.TouchScreenMode;
    case SettingField::AudibleKeyClick: return &r.AudibleKeyClick;
    default: return nullptr;
    }
}

// The text is the masked degrees, a blank, the degree sign U+00B0 and "C".
QString temperatureText(qint16 degrees, const QLocale& locale)
{
    return forms::formatMask(degrees, u"##0", locale) + QStringLiteral(" ") + QChar(0xB0) + QStringLiteral("C");
}

// Status, ID and configuration words are shown as plain integers and code revisions are already
// text. Board revisions use the "0.0" mask and supply voltages the "0.00" mask followed by " V".
// An unknown field gives an empty text.
QString informationText(const SystemInformation& info, SettingField field, const QLocale& locale)
{
    switch (field) {
    case SettingField::SystemStatus: return QString::number(info.SystemStatus);
    case SettingField::SystemFieldFrequenciesID: return QString::number(info.SystemFieldFrequenciesID);
    case SettingField::MainBoardDSPCodeRevision: return info.MainBoardDSPCodeRevision;
    case SettingField::MainBoardFPGARevision: return info.MainBoardFPGARevision;
    case SettingField::MainBoardRevision: return forms::formatMask(info.MainBoardRevision, u"0.0", locale);
    case SettingField::MainBoardTemperature: return temperatureText(info.MainBoardTemperature, locale);
    case SettingField::PreamplifierStatus: return QString::number(info.PreamplifierStatus);
    case SettingField::PreamplifierType: return info.PreamplifierType;
    case SettingField::PreamplifierConfiguration: return QString::number(info.PreamplifierConfiguration);
    case SettingField::PreamplifierCodeRevision: return info.PreamplifierCodeRevision;
    case SettingField::PreamplifierBoardRevision:
        return forms::formatMask(info.PreamplifierBoardRevision, u"0.0", locale);
    case SettingField::PreamplifierBoardTemperature: return temperatureText(info.PreamplifierBoardTemperature, locale);
    case SettingField::PreamplifierSupplyVoltagePositive:
        return forms::formatMask(info.PreamplifierSupplyVoltagePositive, u"0.00", locale) + QStringLiteral(" V");
    case SettingField::PreamplifierSupplyVoltageNegative:
        return forms::formatMask(info.PreamplifierSupplyVoltageNegative, u"0.00", locale) + QStringLiteral(" V");
    case SettingField::DisplayBoardCodeRevision: return info.DisplayBoardCodeRevision;
    case SettingField::DisplayBoardRevision: return forms::formatMask(info.DisplayBoardRevision, u"0.0", locale);
    default: return {};
    }
}

// The text of an enumeration or number item for a field value.
QString itemText(const SettingParameter& parameter, double value, const QLocale& locale)
{
    // The cast to qint16 truncates the double. A code without a choice gives an empty text, which
    // is what an item shows when no choice is made.
    if (parameter.kind == SettingKind::Enumeration)
        return parameter.choiceText(static_cast<qint16>(value));
    // Numbers use the parameter's own display format, in `locale`.
    return forms::formatMask(value, parameter.format, locale);
}

// The value an item gives to its record field.
double itemValue(const SettingParameter& parameter, const QString& text, const QLocale& locale)
{
    // choiceCode yields -1 for an empty or unknown text, so an item with no choice puts -1 into
    // the record.
    if (parameter.kind == SettingKind::Enumeration)
        return parameter.choiceCode(text);
    return settingNumber(text, locale);
}

} // namespace

double settingNumber(const QString& text, const QLocale& locale)
{
    // Numbers are shown with the locale's decimal separator; reading them
    // back with a fixed "." would turn "1,2500" into 1 on such a locale.
    if (const std::optional<double> shown = forms::parseNumber(text, locale))
        return *shown;
    // This fallback serves texts that are not a number in full, such as a value followed by a
    // unit.
    return forms::numericStart(text);
}

// Every Channel item gets one entry, read from its field as a double, in table order.
SettingValues channelSettingTexts(const ChannelSettingsRecord& record, const QLocale& locale)
{
    SettingValues values;
    for (const SettingParameter* parameter : settingParameters(SettingsPageKind::Channel))
        values.push_back({parameter->caption, itemText(*parameter, channelField(record, parameter->field), locale)});
    return values;
}

SettingValues genericSettingTexts(const GenericSettingsRecord& record, const QLocale& locale)
{
    // genericField needs a non-const record, so a copy is read through it and the caller's const
    // record stays untouched. Information items are read from record.Information instead.
    GenericSettingsRecord copy = record;
    SettingValues values;
    for (const SettingParameter* parameter : settingParameters(SettingsPageKind::Generic)) {
        if (parameter->kind == SettingKind::Information) {
            values.push_back({parameter->caption, informationText(record.Information, parameter->field, locale)});
            continue;
        }
        const qint16* field = genericField(copy, parameter->field);
        // A parameter whose field has no writable member gets an empty text rather than being left
        // out, so the entries stay one per item.
        values.push_back({parameter->caption, field ? itemText(*parameter, *field, locale) : QString()});
    }
    return values;
}

// Starts from a default-constructed record. Only fields that some Channel parameter names are
// filled; the rest keep their defaults.
ChannelSettingsRecord channelRecordFromTexts(const SettingLookup& lookup, const QLocale& locale)
{
    ChannelSettingsRecord record;
    for (const SettingParameter* parameter : settingParameters(SettingsPageKind::Channel))
        setChannelField(record, parameter->field, itemValue(*parameter, lookup(parameter->caption), locale));
    return record;
}

GenericSettingsRecord genericRecordFromTexts(const SettingLookup& lookup, const QLocale& locale)
{
    // Information parameters have no writable field, so they are skipped before lookup is even
    // called and their values stay default. Every written value, an enumeration's -1 included, is
    // rounded to 16 bits.
    GenericSettingsRecord record;
    for (const SettingParameter* parameter : settingParameters(SettingsPageKind::Generic)) {
        if (qint16* field = genericField(record, parameter->field))
            *field = forms::roundToInt16(itemValue(*parameter, lookup(parameter->caption), locale));
    }
    return record;
}

} // namespace zl604
