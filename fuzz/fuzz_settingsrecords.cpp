// The conversions between the settings records and the texts of the settings
// pages. The first byte picks the direction and the locale. Texts: every item
// of a page takes the next input line, the record built from them is shown and
// read again. Records: the input's bytes fill a record as the System could
// deliver it. Either way, the texts shown for a record must build a record that
// shows the same texts.
#include "fuzzsupport.h"

#include "core/numberforms.h"
#include "settings/settingsvalues.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

using namespace zl604;
using namespace zl604::fuzz;

namespace {

const std::array<QLocale, 3> kLocales{QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany), QLocale::c()};

SettingLookup lookupOf(const SettingValues& values)
{
    return [&values](const QString& caption) {
        for (const SettingValue& v : values)
            if (v.caption == caption)
                return v.text;
        return QString();
    };
}

SettingLookup linesLookup(const QStringList& lines)
{
    auto next = std::make_shared<qsizetype>(0);
    return [lines, next](const QString&) { return lines.isEmpty() ? QString() : lines[(*next)++ % lines.size()]; };
}

// Fills the plain fields of a record from the bytes, as far as they reach.
template <typename T>
void fill(T& field, const QByteArray& bytes, qsizetype& at)
{
    if (at + static_cast<qsizetype>(sizeof(T)) > bytes.size())
        return;
    std::memcpy(&field, bytes.constData() + at, sizeof(T));
    at += sizeof(T);
}

ChannelSettingsRecord channelFrom(const QByteArray& bytes, qsizetype& at)
{
    ChannelSettingsRecord r;
    fill(r.PreamplifierGain, bytes, at);
    for (auto& v : r.OffsetCorrectionValue)
        fill(v, bytes, at);
    // A value that is not a number cannot be shown as one.
    for (auto& v : r.GainCorrectionValue) {
        fill(v, bytes, at);
        if (!std::isfinite(v))
            v = 0.0F;
    }
    // The phase corrections travel as magnitudes: a negative one is shown with
    // its sign but written back as its size, so only magnitudes come back as sent.
    for (auto& v : r.PhaseCorrectionValue) {
        fill(v, bytes, at);
        v = static_cast<qint16>(std::min(std::abs(static_cast<int>(v)), 32767));
    }
    fill(r.OffsetCorrectionMode, bytes, at);
    fill(r.GainCorrectionMode, bytes, at);
    fill(r.PhaseCorrectionMode, bytes, at);
    fill(r.LowPassFilter, bytes, at);
    fill(r.SearchCoilPolarity, bytes, at);
    return r;
}

GenericSettingsRecord genericFrom(const QByteArray& bytes, qsizetype& at)
{
    GenericSettingsRecord r;
    for (auto& v : r.FieldSignalValue)
        fill(v, bytes, at);
    for (auto& v : r.FieldSignalPolarity)
        fill(v, bytes, at);
    for (auto& v : r.FieldSignalPhasing)
        fill(v, bytes, at);
    for (qint16* v : {&r.FieldSignalsMagnitude, &r.Contrast, &r.Brightness, &r.AnalogOutputsSwing,
                      &r.AnalogOutputsMode, &r.PowerOnMode, &r.ChannelsProcessing, &r.SystemMode,
                      &r.TouchScreenMode, &r.AudibleKeyClick})
        fill(*v, bytes, at);
    SystemInformation& i = r.Information;
    fill(i.SystemStatus, bytes, at);
    fill(i.SystemFieldFrequenciesID, bytes, at);
    fill(i.MainBoardRevision, bytes, at);
    fill(i.MainBoardTemperature, bytes, at);
    fill(i.PreamplifierStatus, bytes, at);
    fill(i.PreamplifierConfiguration, bytes, at);
    fill(i.PreamplifierBoardRevision, bytes, at);
    fill(i.PreamplifierBoardTemperature, bytes, at);
    fill(i.PreamplifierSupplyVoltagePositive, bytes, at);
    fill(i.PreamplifierSupplyVoltageNegative, bytes, at);
    fill(i.DisplayBoardRevision, bytes, at);
    i.PreamplifierType = QString::fromLatin1(bytes.mid(at, 16));
    return r;
}

// The same texts, or numbers of the same value: a small negative value is
// shown as "-0.0000" and comes back as zero, shown without the sign.
void checkSame(const SettingValues& shown, const SettingValues& again, const QLocale& locale, const char* what)
{
    check(shown.size() == again.size(), what);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == again[i])
            continue;
        const std::optional<double> a = forms::parseNumber(shown[i].text, locale);
        const std::optional<double> b = forms::parseNumber(again[i].text, locale);
        if (shown[i].caption == again[i].caption && a && b && *a == *b)
            continue;
        std::fprintf(stderr, "%s: \"%s\" then \"%s\"\n", qPrintable(shown[i].caption), qPrintable(shown[i].text),
                     qPrintable(again[i].text));
        fail(what);
    }
}

void checkChannel(const ChannelSettingsRecord& record, const QLocale& locale)
{
    const SettingValues shown = channelSettingTexts(record, locale);
    const ChannelSettingsRecord back = channelRecordFromTexts(lookupOf(shown), locale);
    checkSame(shown, channelSettingTexts(back, locale), locale, "a Channel record shown and read back shows otherwise");
}

void checkGeneric(const GenericSettingsRecord& record, const QLocale& locale)
{
    const SettingValues shown = genericSettingTexts(record, locale);
    GenericSettingsRecord back = genericRecordFromTexts(lookupOf(shown), locale);
    back.Information = record.Information;  // the System's, never written
    checkSame(shown, genericSettingTexts(back, locale), locale, "a generic record shown and read back shows otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QLocale& locale = kLocales[(data[0] >> 1) % kLocales.size()];
    const QByteArray bytes = bytesOf(data + 1, size - 1);
    if (data[0] & 1) {
        qsizetype at = 0;
        checkChannel(channelFrom(bytes, at), locale);
        checkGeneric(genericFrom(bytes, at), locale);
        return 0;
    }
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    checkChannel(channelRecordFromTexts(linesLookup(lines), locale), locale);
    checkGeneric(genericRecordFromTexts(linesLookup(lines), locale), locale);
    return 0;
}
