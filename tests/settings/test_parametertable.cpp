/*
 * Checks the table of setting parameters and the functions built on it. settingParameters and
 * settingsTable give the items and categories of a page in order, and findSetting finds one item
 * by its exact caption. settingsGrid turns a page into categories of grid items whose read-only
 * state follows the lock. validateSettingEntry checks an entry against the item's range and
 * returns the text to show or a refusal message. The *SettingTexts functions turn a record into
 * caption and text pairs, which the *RecordFromTexts functions read back through a lookup
 * function. A QLocale passed to each call decides the decimal separator and digit grouping.
 */
#include "settings/parametertable.h"
#include "settings/settingsvalues.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <limits>

using namespace zl604;

namespace {

// A fixed US English locale keeps the decimal point and grouping comma in the expected strings the
// same on every machine.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// Collects the captions of one page in table order, so an order or spelling change in the table
// shows up in a comparison.
QStringList captionsOf(SettingsPageKind kind)
{
    QStringList captions;
    for (const SettingParameter* p : settingParameters(kind))
        captions << p->caption;
    return captions;
}

// Searches all categories in order and returns the first item with that caption, or null. The
// pointer points into grid, so the vector must outlive its use.
const GridItem* gridItem(const std::vector<GridCategory>& grid, const QString& caption)
{
    for (const GridCategory& category : grid)
        for (const GridItem& item : category.items)
            if (item.caption == caption)
                return &item;
    return nullptr;
}

// The hash is captured by value, so the lambda still works after values is gone. A caption that is
// not in the hash yields an empty QString, and a repeated caption keeps its last text.
SettingLookup lookupIn(const SettingValues& values)
{
    QHash<QString, QString> map;
    for (const SettingValue& v : values)
        map.insert(v.caption, v.text);
    return [map](const QString& caption) { return map.value(caption); };
}

} // namespace

TEST(SettingsTable, PagesHoldTheirItemsInOrderWithUniqueCaptions)
{
    // The Channel page holds these 15 items in this order; the filter's caption ends in a blank.
    const QStringList channel = captionsOf(SettingsPageKind::Channel);
    EXPECT_EQ(channel, (QStringList{"Low Pass Filter ", "Preamplifier Gain", "Gain Correction Mode",
                                    "Gain Correction Value X", "Gain Correction Value Y", "Gain Correction Value Z",
                                    "Search Coil Polarity", "Offset Correction Mode", "Offset Correction Value X",
                                    "Offset Correction Value Y", "Offset Correction Value Z",
                                    "Phase Correction Mode", "Phase Correction Value X", "Phase Correction Value Y",
                                    "Phase Correction Value Z"}));
    const QStringList generic = captionsOf(SettingsPageKind::Generic);
    // The Generic page holds 22 settings followed by 16 information items. Indices 10 to 21 are
    // the twelve single field signal items, and index 22, System Status, is the first information
    // item.
    ASSERT_EQ(generic.size(), 22 + 16);
    EXPECT_EQ(generic.first(), "System Mode");
    EXPECT_EQ(generic.at(9), "Field Signals Magnitude");
    EXPECT_EQ(generic.at(10), "Field Signal Value X1");
    EXPECT_EQ(generic.at(21), "Field Signal Phasing Z2");
    EXPECT_EQ(generic.at(22), "System Status");
    EXPECT_EQ(generic.last(), "Display Board Revision");
    // Putting the captions in a set drops duplicates, so equal sizes prove every caption unique;
    // lookups by caption depend on this.
    EXPECT_EQ(QSet<QString>(channel.begin(), channel.end()).size(), channel.size());
    EXPECT_EQ(QSet<QString>(generic.begin(), generic.end()).size(), generic.size());

    QStringList categories;
    // The Generic page groups its items under these six categories, in this order.
    for (const SettingCategory& c : settingsTable(SettingsPageKind::Generic))
        categories << c.caption;
    EXPECT_EQ(categories, (QStringList{"Miscellaneous", "Analog Outputs", "Display", "Touch Screen",
                                       "Field Signals", "System Information"}));
    // Lookup is exact: the Channel page's filter keeps its trailing blank.
    EXPECT_EQ(findSetting(SettingsPageKind::Channel, "Low Pass Filter"), nullptr);
    EXPECT_NE(findSetting(SettingsPageKind::Channel, "Low Pass Filter "), nullptr);
}

TEST(SettingsTable, ChoicesCarryTheirCodes)
{
    const SettingParameter* contrast = findSetting(SettingsPageKind::Generic, "Contrast");
    ASSERT_NE(contrast, nullptr);
    // Choice codes index the choice list from 0, so Contrast runs from code 0 ("10 %") to code 9
    // ("100 %"). A code past the end gives an empty text, and a text that is not a choice gives
    // code -1.
    EXPECT_EQ(contrast->choiceText(0), "10 %");
    EXPECT_EQ(contrast->choiceText(9), "100 %");
    EXPECT_EQ(contrast->choiceText(10), "");
    const SettingParameter* magnitude = findSetting(SettingsPageKind::Generic, "Field Signals Magnitude");
    ASSERT_NE(magnitude, nullptr);
    EXPECT_EQ(magnitude->choiceText(0), "Off");
    // This list starts with "Off" at code 0, so its "100 %" is code 10, one higher than in
    // Contrast.
    EXPECT_EQ(magnitude->choiceCode("100 %"), 10);
    const SettingParameter* filter = findSetting(SettingsPageKind::Channel, "Low Pass Filter ");
    EXPECT_EQ(filter->choiceCode("Moving Average 32"), 9);
    EXPECT_EQ(filter->choiceCode(""), -1);
    EXPECT_EQ(findSetting(SettingsPageKind::Generic, "Analog Outputs Swing")->choiceText(2), "+/- 2.5 Volt");
}

TEST(SettingsTable, CriticalItemsArePhaseCorrectionsAndSingleFieldSignals)
{
    const struct {
        SettingsPageKind kind;
        const char* caption;
        bool critical;
    } cases[] = {
        {SettingsPageKind::Channel, "Phase Correction Mode", true},
        {SettingsPageKind::Channel, "Phase Correction Value Z", true},
        {SettingsPageKind::Channel, "Gain Correction Value X", false},
        {SettingsPageKind::Channel, "Offset Correction Mode", false},
        {SettingsPageKind::Generic, "Field Signal Value Z2", true},
        {SettingsPageKind::Generic, "Field Signal Polarity Y", true},
        {SettingsPageKind::Generic, "Field Signal Phasing X2", true},
        {SettingsPageKind::Generic, "Field Signals Magnitude", false},
        {SettingsPageKind::Generic, "Contrast", false},
    };
    // The critical flag in the table and isCriticalSetting must agree. isCriticalSetting takes no
    // page kind, so the caption alone decides.
    for (const auto& c : cases) {
        const SettingParameter* p = findSetting(c.kind, c.caption);
        ASSERT_NE(p, nullptr) << c.caption;
        EXPECT_EQ(p->critical, c.critical) << c.caption;
        EXPECT_EQ(isCriticalSetting(c.caption), c.critical) << c.caption;
    }
}

TEST(SettingsTable, HelpTextsEndWithTheRangeLine)
{
    // The range line formats its bounds with the locale's grouping, e.g. 250000 as "250,000" and
    // 4095 as "4,095", and gain corrections with four decimals. The filter ends with a note
    // instead of a range, and an item without either returns its description alone.
    const auto help = [](SettingsPageKind kind, const char* caption) {
        return findSetting(kind, caption)->help(kUs);
    };
    EXPECT_EQ(help(SettingsPageKind::Channel, "Preamplifier Gain"),
              "Gain Value used by the Preamplifier\nValid Range: 1 to 56 (logarithmic gain setting)");
    EXPECT_EQ(help(SettingsPageKind::Channel, "Gain Correction Value Y"),
              "Gain Correction used for the Y-Vector Length\nValid Range: 0.0000 to 20.0000");
    EXPECT_EQ(help(SettingsPageKind::Channel, "Offset Correction Value Z"),
              "Offset Correction used for the Z-Vector Length\nValid Range: -250,000 to 250,000");
    EXPECT_EQ(help(SettingsPageKind::Channel, "Phase Correction Value X"),
              "Phase Correction used for the X-Vector Angle\nValid Range: 0 to 1,023");
    EXPECT_EQ(help(SettingsPageKind::Generic, "Field Signal Value Y2"),
              "Field Signal value for coil Y2\nValid Range: 0 to 4,095");
    EXPECT_EQ(help(SettingsPageKind::Channel, "Low Pass Filter "),
              "Low Pass Filter characteristic\nNote: If enabled, the Vector Lengths are low-pass filtered");
    EXPECT_EQ(help(SettingsPageKind::Generic, "Main Board Temperature"), "Main Board Temperature");
}

TEST(SettingsTable, PagesBeforeTheFirstReadShowNothingAndLockCriticalItems)
{
    // Each check runs with the lock on and with it off. Before any read, a choice item shows an
    // empty text and any other item shows "?".
    for (const bool locked : {true, false}) {
        const std::vector<GridCategory> channel = settingsGrid(SettingsPageKind::Channel, locked, kUs);
        const std::vector<GridCategory> generic = settingsGrid(SettingsPageKind::Generic, locked, kUs);
        for (const auto* grid : {&channel, &generic})
            for (const GridCategory& category : *grid)
                for (const GridItem& item : category.items) {
                    if (item.kind == GridItemKind::Enumeration)
                        EXPECT_EQ(item.value, "") << item.caption.toStdString();
                    else
                        EXPECT_EQ(item.value, "?") << item.caption.toStdString();
                }
        // Critical items are read-only exactly when locked, while other settings stay editable.
        // Information items are read-only either way, and System Status also carries a button.
        EXPECT_EQ(gridItem(channel, "Phase Correction Value X")->readOnly, locked);
        EXPECT_EQ(gridItem(generic, "Field Signal Polarity Y")->readOnly, locked);
        EXPECT_FALSE(gridItem(generic, "Field Signals Magnitude")->readOnly);
        EXPECT_FALSE(gridItem(channel, "Preamplifier Gain")->readOnly);
        EXPECT_TRUE(gridItem(generic, "Display Board Revision")->readOnly);
        EXPECT_TRUE(gridItem(generic, "System Status")->hasButton);
        EXPECT_TRUE(gridItem(generic, "System Status")->readOnly);
    }
    const std::vector<GridCategory> generic = settingsGrid(SettingsPageKind::Generic, true, kUs);
    // Category index 4 is Field Signals, whose description adds a note because some of its items
    // are critical.
    EXPECT_EQ(generic.at(4).description, "Field Signals Settings\nNote: These are partly critical settings");
    EXPECT_EQ(gridItem(generic, "Brightness")->choices, (QStringList{"Off", "Dark", "Medium", "Bright"}));
}

TEST(SettingsValidation, EnteredValuesAreCheckedAgainstTheirRange)
{
    // The bounds are inclusive: gain 1 and 56 pass, 0 and 57 fail. A whole-number item is rounded
    // for display, so "12.6" shows 13 and "1234.4" shows 1234. "56.2" is still refused, so the
    // range is checked before rounding. Gain corrections show four decimals, and a choice text
    // passes unchanged.
    const struct {
        SettingsPageKind kind;
        const char* caption;
        const char* entered;
        bool accepted;
        const char* shown;
    } cases[] = {
        {SettingsPageKind::Channel, "Preamplifier Gain", "0", false, ""},
        {SettingsPageKind::Channel, "Preamplifier Gain", "57", false, ""},
        {SettingsPageKind::Channel, "Preamplifier Gain", "1", true, "1"},
        {SettingsPageKind::Channel, "Preamplifier Gain", "56", true, "56"},
        {SettingsPageKind::Channel, "Preamplifier Gain", "12.6", true, "13"},
        {SettingsPageKind::Channel, "Preamplifier Gain", "56.2", false, ""},
        {SettingsPageKind::Channel, "Gain Correction Value X", "20", true, "20.0000"},
        {SettingsPageKind::Channel, "Gain Correction Value X", "20.00001", false, ""},
        {SettingsPageKind::Channel, "Gain Correction Value Z", "0", true, "0.0000"},
        {SettingsPageKind::Channel, "Offset Correction Value Y", "-250000", true, "-250000"},
        {SettingsPageKind::Channel, "Offset Correction Value Y", "-250001", false, ""},
        {SettingsPageKind::Channel, "Offset Correction Value X", "1234.4", true, "1234"},
        {SettingsPageKind::Channel, "Phase Correction Value X", "1023", true, "1023"},
        {SettingsPageKind::Channel, "Phase Correction Value X", "1024", false, ""},
        {SettingsPageKind::Generic, "Field Signal Value X1", "4095", true, "4095"},
        {SettingsPageKind::Generic, "Field Signal Value X1", "-1", false, ""},
        {SettingsPageKind::Generic, "Contrast", "50 %", true, "50 %"},
    };
    for (const auto& c : cases) {
        const SettingVerdict v = validateSettingEntry(c.kind, c.caption, c.entered, kUs);
        EXPECT_EQ(v.accepted, c.accepted) << c.caption << " " << c.entered;
        // The shown text is compared only for accepted entries; a refused entry carries no text
        // the test relies on.
        if (c.accepted) {
            EXPECT_EQ(v.text, c.shown) << c.caption << " " << c.entered;
        }
    }
}

TEST(SettingsValidation, RefusalsNameTheItemAndShowItsHelp)
{
    // A text that is not a number and a number out of range get different second lines. Both
    // messages end with a blank line and the item's help text.
    const SettingVerdict notNumeric = validateSettingEntry(SettingsPageKind::Channel, "Preamplifier Gain", "abc", kUs);
    EXPECT_FALSE(notNumeric.accepted);
    EXPECT_EQ(notNumeric.message,
              "Invalid setting for Preamplifier Gain.\nPlease enter a numeric value within the valid range.\n\n"
              "Gain Value used by the Preamplifier\nValid Range: 1 to 56 (logarithmic gain setting)");
    const SettingVerdict outside = validateSettingEntry(SettingsPageKind::Generic, "Field Signal Value Z1", "5000", kUs);
    EXPECT_EQ(outside.message, "Invalid setting for Field Signal Value Z1.\nPlease enter a value within the "
                               "specified range.\n\nField Signal value for coil Z1\nValid Range: 0 to 4,095");
    // An empty entry is not a number either.
    EXPECT_FALSE(validateSettingEntry(SettingsPageKind::Channel, "Gain Correction Value X", "", kUs).accepted);
}

TEST(SettingsValues, ChannelRecordSurvivesThePage)
{
    // A channel record with values at range ends and with choice codes is turned into page texts
    // and read back.
    ChannelSettingsRecord record;
    record.PreamplifierGain = 31;
    record.OffsetCorrectionValue = {-250000, 0, 123456};
    record.GainCorrectionValue = {1.0F, 0.5F, 19.9999F};
    record.PhaseCorrectionValue = {620, 590, 550};
    record.OffsetCorrectionMode = 1;
    record.GainCorrectionMode = 0;
    record.PhaseCorrectionMode = 1;
    record.LowPassFilter = 6;
    record.SearchCoilPolarity = 1;

    // The texts follow the page's caption order. Filter code 6 shows "Butterworth 50 Hz", polarity
    // 1 shows "Reversed" and 0.5 shows "0.5000". The offset value has no grouping comma, unlike
    // the range line in its help.
    const SettingValues texts = channelSettingTexts(record, kUs);
    ASSERT_EQ(texts.size(), 15U);
    EXPECT_EQ(texts.at(0), (SettingValue{"Low Pass Filter ", "Butterworth 50 Hz"}));
    EXPECT_EQ(texts.at(1), (SettingValue{"Preamplifier Gain", "31"}));
    EXPECT_EQ(texts.at(4), (SettingValue{"Gain Correction Value Y", "0.5000"}));
    EXPECT_EQ(texts.at(8), (SettingValue{"Offset Correction Value X", "-250000"}));
    EXPECT_EQ(texts.at(6), (SettingValue{"Search Coil Polarity", "Reversed"}));

    // The read-back record equals the original, so even 19.9999F survives its four-decimal text.
    EXPECT_EQ(channelRecordFromTexts(lookupIn(texts), kUs), record);
}

TEST(SettingsValues, PageTextsBecomeRecordFields)
{
    // Reading a page back forgives what an entry would not. An empty choice becomes -1, "12.5"
    // rounds to 12, a negative phase value keeps its magnitude (620), "?" becomes 0, and a value
    // beyond single precision clamps to the lowest float.
    QHash<QString, QString> page{{"Low Pass Filter ", ""},            // nothing chosen yet
                                 {"Preamplifier Gain", "12.5"},       // half to even
                                 {"Phase Correction Value X", "-620"},  // magnitude
                                 {"Phase Correction Value Y", "?"},     // never read
                                 {"Gain Correction Value X", "1.2346"},
                                 // beyond single precision: the largest single, not an infinity
                                 {"Gain Correction Value Y", "-1E+300"}};
    const ChannelSettingsRecord r = channelRecordFromTexts([&](const QString& c) { return page.value(c); }, kUs);
    EXPECT_EQ(r.LowPassFilter, -1);
    EXPECT_EQ(r.PreamplifierGain, 12);
    EXPECT_EQ(r.PhaseCorrectionValue[0], 620);
    EXPECT_EQ(r.PhaseCorrectionValue[1], 0);
    EXPECT_FLOAT_EQ(r.GainCorrectionValue[0], 1.2346F);
    EXPECT_EQ(r.GainCorrectionValue[1], std::numeric_limits<float>::lowest());
}

TEST(SettingsValues, NumbersShownWithADecimalCommaAreReadBackWhole)
{
    // With a German locale the decimal separator is a comma both when writing and reading, so 1.25
    // shows as "1,2500" and reads back as 1.25. An entry of "2,5" is accepted and shown as
    // "2,5000".
    const QLocale german(QLocale::German, QLocale::Germany);
    ChannelSettingsRecord record;
    record.GainCorrectionValue = {1.25F, 0.0F, 20.0F};
    const SettingValues texts = channelSettingTexts(record, german);
    EXPECT_EQ(texts.at(3).text, "1,2500");
    EXPECT_FLOAT_EQ(channelRecordFromTexts(lookupIn(texts), german).GainCorrectionValue[0], 1.25F);
    EXPECT_EQ(validateSettingEntry(SettingsPageKind::Channel, "Gain Correction Value X", "2,5", german).text,
              "2,5000");
}

TEST(SettingsValues, GenericRecordAndInformationTexts)
{
    GenericSettingsRecord record;
    record.FieldSignalValue = {256, 257, 258, 259, 260, 4095};
    record.FieldSignalPolarity = {0, 1, 0};
    record.FieldSignalPhasing = {1, 0, 1};
    record.FieldSignalsMagnitude = 10;
    record.Contrast = 5;
    record.Brightness = 2;
    record.AnalogOutputsSwing = 5;
    record.AnalogOutputsMode = 3;
    record.PowerOnMode = 1;
    record.ChannelsProcessing = 2;
    record.SystemMode = 9;
    record.TouchScreenMode = 1;
    record.AudibleKeyClick = 1;
    record.Information.SystemStatus = 3;
    record.Information.MainBoardDSPCodeRevision = "V2.04";
    record.Information.MainBoardRevision = 12;
    record.Information.MainBoardTemperature = 37;
    record.Information.PreamplifierSupplyVoltagePositive = 5.014F;
    record.Information.PreamplifierSupplyVoltageNegative = -4.996F;
    record.Information.PreamplifierType = "ZL604-PA8";

    // The 38 texts cover the 22 settings and the 16 information items. The helper returns
    // "<missing>", so an absent caption fails with a visible text.
    const SettingValues texts = genericSettingTexts(record, kUs);
    ASSERT_EQ(texts.size(), 38U);
    const auto text = [&](const char* caption) {
        for (const SettingValue& v : texts)
            if (v.caption == caption)
                return v.text;
        return QStringLiteral("<missing>");
    };
    // Contrast code 5 shows "60 %", counting from "10 %" at code 0. The board revision 12 shows
    // one decimal, the temperature carries a degree sign, and the supply voltages are rounded to
    // two decimals (5.014 to "5.01 V", -4.996 to "-5.00 V").
    EXPECT_EQ(text("System Mode"), "Test 9 (Ramp #3)");
    EXPECT_EQ(text("Contrast"), "60 %");
    EXPECT_EQ(text("Field Signals Magnitude"), "100 %");
    EXPECT_EQ(text("Field Signal Value Z2"), "4095");
    EXPECT_EQ(text("Field Signal Phasing X2"), "Reversed");
    EXPECT_EQ(text("System Status"), "3");
    EXPECT_EQ(text("Main Board DSP Code Revision"), "V2.04");
    EXPECT_EQ(text("Main Board Revision"), "12.0");
    EXPECT_EQ(text("Main Board Temperature"), QStringLiteral("37 ") + QChar(0xB0) + "C");
    EXPECT_EQ(text("Preamplifier Supply Voltage +5V"), "5.01 V");
    EXPECT_EQ(text("Preamplifier Supply Voltage -5V"), "-5.00 V");
    EXPECT_EQ(text("Preamplifier Type"), "ZL604-PA8");

    // Writing takes the settings back and leaves the information out.
    GenericSettingsRecord expected = record;
    // Information is cleared in the expected record because reading the texts back fills only the
    // settings and leaves Information empty.
    expected.Information = {};
    EXPECT_EQ(genericRecordFromTexts(lookupIn(texts), kUs), expected);
}
