#pragma once
// Moving values between the settings records and the texts the settings pages
// show: a delivered record becomes one text per item, and the items of a page
// become the record that is written to the System.

#include "link/settingsrecords.h"
#include "settings/parametertable.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <vector>

namespace zl604 {

// One item of a page: its caption and the text it shows (for an enumeration
// the chosen entry, empty when none is chosen).
struct SettingValue {
    QString caption;
    QString text;

    friend bool operator==(const SettingValue&, const SettingValue&) = default;
};
using SettingValues = std::vector<SettingValue>;

// The texts of every item of a Channel page, in table order.
[[nodiscard]] SettingValues channelSettingTexts(const ChannelSettingsRecord& record,
                                                const QLocale& locale = QLocale());
// The texts of every item of the generic page, information values included.
[[nodiscard]] SettingValues genericSettingTexts(const GenericSettingsRecord& record,
                                                const QLocale& locale = QLocale());

// The shown text of the item with `caption` on the page being converted.
using SettingLookup = std::function<QString(const QString& caption)>;

// The record built from a page's texts. An enumeration gives its code (-1 when
// nothing is chosen); a number gives its numeric value: 16-bit fields and
// codes rounded half to even, the phase corrections as the rounded absolute
// value, the gain corrections as single precision. A text that holds no
// number gives 0.
[[nodiscard]] ChannelSettingsRecord channelRecordFromTexts(const SettingLookup& lookup,
                                                           const QLocale& locale = QLocale());
// Information values are not written to the System and stay empty.
[[nodiscard]] GenericSettingsRecord genericRecordFromTexts(const SettingLookup& lookup,
                                                           const QLocale& locale = QLocale());

// The numeric value of an item text: the number as the item shows it in
// `locale`, else the number its text starts with (0 when there is none).
[[nodiscard]] double settingNumber(const QString& text, const QLocale& locale = QLocale());

} // namespace zl604
