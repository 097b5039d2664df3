// The setup file: its exact lines, the round trip of what the pages send, the
// header and caption checks, the range check with its fallbacks and the order
// in which items are checked, and the messages.
#include "settings/setupfile.h"

#include "core/numberforms.h"

#include "limiteddevice.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// Model name given to every write and read; the header test shows the first line must start with
// it, and a file naming "ZL605" is rejected.
const QString kModel = QStringLiteral("ZL604");
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
// A fixed creation time, so the second header line can be compared with the long date and time
// forms of this exact moment.
const QDateTime kCreated(QDate(2026, 3, 4), QTime(5, 6, 7));

// Values that differ per channel so each of the eight pages is distinct; for c = 2: gain 22,
// offset Y 2468, gain correction Y 2.5, phase Y 592, low pass 2.
ChannelSettingsRecord channelRecord(int c)
{
    ChannelSettingsRecord r;
    r.PreamplifierGain = static_cast<qint16>(20 + c);
    // X and Z sit on the offset range ends; the invalid cases show -250001 and 250001 rejected.
    r.OffsetCorrectionValue = {-250000, 1234 * c, 250000};
    // Channel 0's 0.5 is written as " .5", without a leading zero, and 20 is the accepted upper
    // end (20.00001 is rejected).
    r.GainCorrectionValue = {1.125F, 0.5F + static_cast<float>(c), 20.0F};
    // 1023 is the top of the phase range; 1024 and -1 are rejected below.
    r.PhaseCorrectionValue = {620, static_cast<qint16>(590 + c), 1023};
    r.OffsetCorrectionMode = 1;
    // c % 2 alternates 0 and 1 across the channels, so both mode values go through the round trip.
    r.GainCorrectionMode = static_cast<qint16>(c % 2);
    r.PhaseCorrectionMode = 1;
    r.LowPassFilter = static_cast<qint16>(c);
    r.SearchCoilPolarity = static_cast<qint16>(c % 2);
    return r;
}

GenericSettingsRecord genericRecord()
{
    GenericSettingsRecord r;
    // Spans 0 to 4095, both range ends; 4096 is rejected below.
    r.FieldSignalValue = {0, 256, 1000, 2000, 3000, 4095};
    r.FieldSignalPolarity = {0, 1, 0};
    r.FieldSignalPhasing = {1, 0, 1};
    r.FieldSignalsMagnitude = 10;
    r.Contrast = 9;
    r.Brightness = 3;
    r.AnalogOutputsSwing = 5;
    r.AnalogOutputsMode = 3;
    r.PowerOnMode = 1;
    r.ChannelsProcessing = 1;
    r.SystemMode = 9;
    r.TouchScreenMode = 1;
    r.AudibleKeyClick = 0;
    // Information values are written as plain numbers (" 259 System Status") but never
    // range-checked on reading.
    r.Information.SystemStatus = 259;
    r.Information.MainBoardTemperature = 25;
    r.Information.PreamplifierConfiguration = 7;
    return r;
}

// Builds the pages from a System read: one text page per channel record, then the generic page at
// kSettingsGenericPage, all formatted in `locale`.
SettingsPages pagesFromSystem(const QLocale& locale)
{
    SettingsPages pages;
    for (int c = 0; c < kSettingsChannelPages; ++c)
        pages[static_cast<std::size_t>(c)] = channelSettingTexts(channelRecord(c), locale);
    pages[kSettingsGenericPage] = genericSettingTexts(genericRecord(), locale);
    return pages;
}

// The pages before the System was read: no choices, "?" everywhere else.
SettingsPages unreadPages()
{
    SettingsPages pages;
    // Every page gets one entry per parameter in parameter order, so the layout matches written
    // pages item for item.
    for (int page = 0; page < kSettingsPageCount; ++page)
        for (const SettingParameter* p : settingParameters(settingsPageKind(page)))
            pages[static_cast<std::size_t>(page)].push_back({p->caption, unreadSettingText(*p)});
    return pages;
}

// Writes into memory and fails the test if writeSetupFile reports an error.
QByteArray written(const SettingsPages& pages, const QLocale& locale = kEnglish)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeSetupFile(buffer, pages, kModel, kCreated, locale).ok());
    return buffer.data();
}

SetupFileResult read(const QByteArray& bytes, const QLocale& locale = kEnglish)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readSetupFile(buffer, kModel, locale);
}

// Splits on LF and checks every line ends in CRLF and the file ends with one; "a\r\nb\r\n" gives
// "a\r", "b\r", "" and returns "a", "b".
QList<QByteArray> lines(const QByteArray& bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    EXPECT_TRUE(out.last().isEmpty());   // the last line is ended too
    out.removeLast();
    for (QByteArray& l : out) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return out;
}

// The file with the item line `index` (0-based, after the three header lines) replaced.
QByteArray withItemLine(const QByteArray& bytes, int index, const QByteArray& line)
{
    QList<QByteArray> all = lines(bytes);
    all[3 + index] = line;
    // Rejoined with CRLF and a final CRLF, so the result passes lines() again and edits can be
    // chained.
    return all.join("\r\n") + "\r\n";
}

// An item's position in the file after the header, counting all parameters page by page; page 1's
// first item is 15, since each channel page has 15 items. Returns -1 and fails the test if the
// caption is not on that page.
int itemIndex(int page, const QString& caption)
{
    int index = 0;
    for (int p = 0; p < kSettingsPageCount; ++p)
        for (const SettingParameter* parameter : settingParameters(settingsPageKind(p))) {
            if (p == page && parameter->caption == caption)
                return index;
            ++index;
        }
    ADD_FAILURE() << "no item " << caption.toStdString();
    return -1;
}

// The text for a caption on one page; an absent caption fails the test and gives an empty string.
QString textOn(const SettingsPages& pages, int page, const QString& caption)
{
    for (const SettingValue& v : pages[static_cast<std::size_t>(page)])
        if (v.caption == caption)
            return v.text;
    ADD_FAILURE() << "no item " << caption.toStdString();
    return {};
}

TEST(SetupFile, WritesHeaderDateAndOneListStyleLinePerItem)
{
    const QList<QByteArray> all = lines(written(pagesFromSystem(kEnglish)));
    const int channelItems = static_cast<int>(settingParameters(SettingsPageKind::Channel).size());
    const int genericItems = static_cast<int>(settingParameters(SettingsPageKind::Generic).size());
    EXPECT_EQ(channelItems, 15);
    EXPECT_EQ(genericItems, 38);
    // 3 header lines + 8 x 15 channel items + 38 generic items = 161 lines.
    ASSERT_EQ(all.size(), 3 + 8 * channelItems + genericItems);
    EXPECT_EQ(all[0], "ZL604 Settings file, created at:");
    // The creation date and time in long form, joined by ", ", in the locale's 8-bit encoding.
    EXPECT_EQ(all[1], (forms::longDate(kCreated.date(), kEnglish) + QStringLiteral(", ")
                       + forms::longTime(kCreated.time(), kEnglish)).toLocal8Bit());
    EXPECT_EQ(all[2], "");
    // Channel 1 (index 0), in page order.
    EXPECT_EQ(all[3], " 0 Low Pass Filter ");
    EXPECT_EQ(all[4], " 20 Preamplifier Gain");
    EXPECT_EQ(all[5], " 0 Gain Correction Mode");
    EXPECT_EQ(all[6], " 1.125 Gain Correction Value X");
    EXPECT_EQ(all[7], " .5 Gain Correction Value Y");
    EXPECT_EQ(all[8], " 20 Gain Correction Value Z");
    EXPECT_EQ(all[3 + itemIndex(0, QStringLiteral("Offset Correction Value X"))], "-250000 Offset Correction Value X");
    EXPECT_EQ(all[3 + itemIndex(2, QStringLiteral("Low Pass Filter "))], " 2 Low Pass Filter ");
    // Generic page: codes and numbers, information values as numbers.
    EXPECT_EQ(all[3 + itemIndex(8, QStringLiteral("Contrast"))], " 9 Contrast");
    EXPECT_EQ(all[3 + itemIndex(8, QStringLiteral("Field Signal Value Z2"))], " 4095 Field Signal Value Z2");
    EXPECT_EQ(all[3 + itemIndex(8, QStringLiteral("System Status"))], " 259 System Status");
    EXPECT_EQ(all[3 + itemIndex(8, QStringLiteral("Main Board Temperature"))], " 25 Main Board Temperature");
    // Not set in genericRecord, so its default is written as 0.
    EXPECT_EQ(all[3 + itemIndex(8, QStringLiteral("Main Board DSP Code Revision"))], " 0 Main Board DSP Code Revision");
    // The file ends with the generic page's last item.
    EXPECT_EQ(all.last(), " 0 Display Board Revision");
}

TEST(SetupFile, WhatThePagesSendSurvivesTheRoundTrip)
{
    // Each pass writes and reads in the same locale.
    for (const QLocale& locale : {kEnglish, kGerman}) {
        SCOPED_TRACE(locale.name().toStdString());
        const SetupFileResult result = read(written(pagesFromSystem(locale), locale), locale);
        ASSERT_TRUE(result.ok()) << setupFileMessage(result, QStringLiteral("x.set")).toStdString();
        for (int c = 0; c < kSettingsChannelPages; ++c) {
            const SettingValues& page = result.pages[static_cast<std::size_t>(c)];
            // Turns the read texts back into a record through their captions, so the read pages
            // must hold texts that give the original values.
            const ChannelSettingsRecord sent = channelRecordFromTexts(
                [&](const QString& caption) { return textOn(result.pages, c, caption); }, locale);
            EXPECT_EQ(sent, channelRecord(c)) << c;
            EXPECT_EQ(page.size(), 15u);
        }
        const GenericSettingsRecord sent = genericRecordFromTexts(
            [&](const QString& caption) { return textOn(result.pages, kSettingsGenericPage, caption); }, locale);
        GenericSettingsRecord expected = genericRecord();
        // The comparison holds only with Information cleared, so the record built from the texts
        // carries no information values.
        expected.Information = {};
        EXPECT_EQ(sent, expected);
        // Information values are read into the page, never checked.
        EXPECT_EQ(textOn(result.pages, kSettingsGenericPage, QStringLiteral("System Status")), QStringLiteral("259"));
        // Contrast is stored as code 9 in the file (see the first test), but the read page holds
        // the display text.
        EXPECT_EQ(textOn(result.pages, kSettingsGenericPage, QStringLiteral("Contrast")), QStringLiteral("100 %"));
    }
}

TEST(SetupFile, AFileSavedBeforeTheReadIsRejectedAtTheFirstItem)
{
    const QByteArray bytes = written(unreadPages());
    const QList<QByteArray> all = lines(bytes);
    // An unread choice item is written as -1 and an unread number as 0.
    EXPECT_EQ(all[3], "-1 Low Pass Filter ");
    EXPECT_EQ(all[4], " 0 Preamplifier Gain");
    EXPECT_EQ(all[3 + itemIndex(8, QStringLiteral("System Status"))], " 0 System Status");

    const SetupFileResult result = read(bytes);
    EXPECT_EQ(result.error, SetupFileError::InvalidValue);
    // This error leaves the pages filled, and the caller is told to read the System again.
    EXPECT_TRUE(result.readSystemAgain());
    EXPECT_EQ(result.page, 0);
    EXPECT_EQ(result.caption, QStringLiteral("Low Pass Filter "));
    // It shows its fallback until the System's values arrive.
    EXPECT_EQ(textOn(result.pages, 0, QStringLiteral("Low Pass Filter ")), QStringLiteral("Disabled"));
    // The page's other choice item shows no text at all; only the reported item gets a fallback.
    EXPECT_EQ(textOn(result.pages, 0, QStringLiteral("Search Coil Polarity")), QString());
    // Page 0 is shown to the user as "CH 1".
    EXPECT_EQ(setupFileMessage(result, QStringLiteral("C:\\a\\b.set")),
              QStringLiteral("The selected Setup File is not valid:\nC:\\a\\b.set\n\n"
                             "The following parameter is not valid:\nCH 1, Low Pass Filter \n\n"
                             "No settings have been updated."));
}

// One invalid item: `value` is the text exactly as in the file, with its leading blank; `name`
// becomes the test's name suffix.
struct InvalidCase {
    const char* name;
    int page;
    const char* caption;
    const char* value;
    const char* fallbackText;   // what the item shows instead
};

class SetupFileInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(SetupFileInvalid, ReportsTheItemAndShowsItsFallback)
{
    const InvalidCase& tc = GetParam();
    const QString caption = QString::fromLatin1(tc.caption);
    // Only this one item line is changed in an otherwise valid file, so it must be the item
    // reported.
    const QByteArray bytes = withItemLine(written(pagesFromSystem(kEnglish)), itemIndex(tc.page, caption),
                                          QByteArray(tc.value) + ' ' + tc.caption);
    const SetupFileResult result = read(bytes);
    ASSERT_EQ(result.error, SetupFileError::InvalidValue);
    EXPECT_EQ(result.page, tc.page);
    EXPECT_EQ(result.caption, caption);
    EXPECT_EQ(textOn(result.pages, tc.page, caption), QString::fromLatin1(tc.fallbackText));
    // The message names the place, the caption and then a blank line.
    EXPECT_TRUE(setupFileMessage(result, QStringLiteral("f.set"))
                    .contains(setupItemPlace(tc.page) + QStringLiteral(", ") + caption + QStringLiteral("\n\n")));
}

// Each value lies just outside its range or list of codes, for example gain 0 and 57 while 1 and
// 56 pass the next test. The fallbacks differ from the values pagesFromSystem wrote, so they must
// come from the check.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupFileInvalid,
    ::testing::Values(
        InvalidCase{"lowPass10", 1, "Low Pass Filter ", " 10", "Disabled"},
        InvalidCase{"searchCoil", 0, "Search Coil Polarity", " 2", "Standard"},
        InvalidCase{"gainMode", 0, "Gain Correction Mode", "-1", "Disabled"},
        InvalidCase{"offsetMode", 0, "Offset Correction Mode", " 2", "Disabled"},
        InvalidCase{"gain0", 2, "Preamplifier Gain", " 0", "31"},
        InvalidCase{"gain57", 2, "Preamplifier Gain", " 57", "31"},
        InvalidCase{"gainCorrectionAbove20", 3, "Gain Correction Value Y", " 20.00001", "1"},
        InvalidCase{"gainCorrectionNegative", 3, "Gain Correction Value Z", "-.5", "1"},
        InvalidCase{"offsetBelow", 4, "Offset Correction Value X", "-250001", "0"},
        InvalidCase{"phaseModeTwo", 5, "Phase Correction Mode", " 2", "Enabled"},
        InvalidCase{"phaseX", 6, "Phase Correction Value X", " 1024", "620"},
        InvalidCase{"phaseY", 7, "Phase Correction Value Y", "-1", "590"},
        InvalidCase{"phaseZ", 7, "Phase Correction Value Z", " 5000", "550"},
        InvalidCase{"offsetAbove", 7, "Offset Correction Value Z", " 250001", "0"},
        InvalidCase{"powerOn", 8, "Power On Mode", " 2", "Default"},
        InvalidCase{"outputsMode", 8, "Analog Outputs Mode", " 4", "Angular Data"},
        InvalidCase{"fieldPolarity", 8, "Field Signal Polarity Y", " 2", "Standard"},
        InvalidCase{"fieldPhasingX2", 8, "Field Signal Phasing X2", "-1", "Standard"},
        InvalidCase{"systemMode", 8, "System Mode", " 10", "Normal"},
        InvalidCase{"channelsProcessing", 8, "Channels Processing", " 3", "CH 1 to CH 8"},
        InvalidCase{"swing", 8, "Analog Outputs Swing", " 6", "+/- 5 Volt"},
        InvalidCase{"contrast", 8, "Contrast", "-1", "60 %"},
        InvalidCase{"brightness", 8, "Brightness", " 4", "Medium"},
        InvalidCase{"touch", 8, "Touch Screen Mode", " 2", "Enabled"},
        InvalidCase{"click", 8, "Audible Key Click", " 7", "Enabled"},
        InvalidCase{"magnitude", 8, "Field Signals Magnitude", " 11", "100 %"},
        InvalidCase{"fieldValue", 8, "Field Signal Value Y2", " 4096", "256"},
        InvalidCase{"fieldPhasing", 8, "Field Signal Phasing Z2", " 2", "Standard"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupFile, ValuesAtTheEndsOfTheirRangesAreAccepted)
{
    QByteArray bytes = written(pagesFromSystem(kEnglish));
    // Both gain ends, gain correction 0 and field value 0 must all pass.
    bytes = withItemLine(bytes, itemIndex(0, QStringLiteral("Preamplifier Gain")), " 56 Preamplifier Gain");
    bytes = withItemLine(bytes, itemIndex(1, QStringLiteral("Preamplifier Gain")), " 1 Preamplifier Gain");
    bytes = withItemLine(bytes, itemIndex(1, QStringLiteral("Gain Correction Value X")), " 0 Gain Correction Value X");
    bytes = withItemLine(bytes, itemIndex(8, QStringLiteral("Field Signal Value X1")), " 0 Field Signal Value X1");
    // Information items are never checked.
    bytes = withItemLine(bytes, itemIndex(8, QStringLiteral("Main Board Revision")), "-99999 Main Board Revision");
    const SetupFileResult result = read(bytes);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(textOn(result.pages, 0, QStringLiteral("Preamplifier Gain")), QStringLiteral("56"));
    // An information item keeps the file's text unchanged, even a negative value.
    EXPECT_EQ(textOn(result.pages, 8, QStringLiteral("Main Board Revision")), QStringLiteral("-99999"));
}

TEST(SetupFile, ItemsAreCheckedInTheirOwnOrderPageByPage)
{
    QByteArray bytes = written(pagesFromSystem(kEnglish));
    // In the file the gain comes before the search coil; the check takes the coil first.
    bytes = withItemLine(bytes, itemIndex(4, QStringLiteral("Preamplifier Gain")), " 99 Preamplifier Gain");
    bytes = withItemLine(bytes, itemIndex(4, QStringLiteral("Search Coil Polarity")), " 3 Search Coil Polarity");
    // Page 5 is invalid too, but page 4 is checked first, so it is never reported.
    bytes = withItemLine(bytes, itemIndex(5, QStringLiteral("Low Pass Filter ")), " 12 Low Pass Filter ");
    const SetupFileResult result = read(bytes);
    ASSERT_EQ(result.error, SetupFileError::InvalidValue);
    EXPECT_EQ(result.page, 4);
    EXPECT_EQ(result.caption, QStringLiteral("Search Coil Polarity"));
    // Only the first invalid item gets its fallback; the others keep the file's values.
    EXPECT_EQ(textOn(result.pages, 4, QStringLiteral("Search Coil Polarity")), QStringLiteral("Standard"));
    EXPECT_EQ(textOn(result.pages, 4, QStringLiteral("Preamplifier Gain")), QStringLiteral("99"));
    // Channel pages are shown 1-based and the generic page as "SYS".
    EXPECT_EQ(setupItemPlace(4), QStringLiteral("CH 5"));
    EXPECT_EQ(setupItemPlace(8), QStringLiteral("SYS"));
}

TEST(SetupFile, HeaderMustMatchExactly)
{
    const QByteArray good = written(pagesFromSystem(kEnglish));
    // Everything after the first LF, so each loop pass only swaps the first line.
    const QByteArray body = good.mid(good.indexOf('\n') + 1);
    // A trailing blank, another model, other wording and an empty line are each rejected.
    for (const QByteArray& header : {QByteArray("ZL604 Settings file, created at: "),
                                     QByteArray("ZL605 Settings file, created at:"),
                                     QByteArray("ZL604 Properties File, created at:"), QByteArray()}) {
        const SetupFileResult result = read(header + "\r\n" + body);
        EXPECT_EQ(result.error, SetupFileError::BadHeader) << header.toStdString();
        EXPECT_FALSE(result.readSystemAgain());
        // A bad header fills no pages and asks for no new System read.
        EXPECT_TRUE(result.pages[0].empty());
    }
    EXPECT_EQ(read(QByteArray()).error, SetupFileError::BadHeader);
    EXPECT_EQ(setupFileMessage(read(QByteArray()), QStringLiteral("a.set")),
              QStringLiteral("The selected Setup File is not valid:\na.set\n\nInvalid header."));
}

TEST(SetupFile, AnUnexpectedCaptionOrAnEarlyEndGivesNoPages)
{
    const QByteArray good = written(pagesFromSystem(kEnglish));
    const int index = itemIndex(3, QStringLiteral("Search Coil Polarity"));
    const SetupFileResult wrong = read(withItemLine(good, index, " 1 Search Coil Polarty"));
    EXPECT_EQ(wrong.error, SetupFileError::UnexpectedCaption);
    // The line number is 1-based and counts the header: 3 lines, plus the index, plus one.
    EXPECT_EQ(wrong.line, 3 + index + 1);
    EXPECT_EQ(wrong.expectedCaption, QStringLiteral("Search Coil Polarity"));
    EXPECT_TRUE(wrong.readSystemAgain());
    // Unlike an invalid value, a wrong caption leaves every page empty.
    EXPECT_TRUE(wrong.pages[0].empty());
    EXPECT_EQ(setupFileMessage(wrong, QStringLiteral("a.set")),
              QStringLiteral("An error occured. The Setup File is not valid:\na.set\n\nUnexpected item caption."));

    // A trailing blank is part of a caption.
    const SetupFileResult blank = read(withItemLine(good, itemIndex(0, QStringLiteral("Low Pass Filter ")),
                                                    " 1 Low Pass Filter"));
    EXPECT_EQ(blank.error, SetupFileError::UnexpectedCaption);

    // Searching back from size - 3 skips the final CRLF and finds the one before the last line;
    // the +2 keeps it, so the file ends after the second-to-last item.
    const SetupFileResult cut = read(good.left(good.lastIndexOf("\r\n", good.size() - 3) + 2));
    EXPECT_EQ(cut.error, SetupFileError::Truncated);
    // Reports the caption that should have followed, here the last item.
    EXPECT_EQ(cut.expectedCaption, QStringLiteral("Display Board Revision"));
    EXPECT_TRUE(cut.readSystemAgain());
    EXPECT_TRUE(cut.pages[8].empty());
}

TEST(SetupFile, FilesOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("system.set"));
    ASSERT_TRUE(saveSetupFile(name, pagesFromSystem(kEnglish), kModel, kCreated, kEnglish).ok());
    EXPECT_TRUE(loadSetupFile(name, kModel, kEnglish).ok());

    const QString missing = dir.filePath(QStringLiteral("none.set"));
    const SetupFileResult none = loadSetupFile(missing, kModel, kEnglish);
    EXPECT_EQ(none.error, SetupFileError::Missing);
    EXPECT_FALSE(none.readSystemAgain());
    EXPECT_EQ(setupFileMessage(none, missing), QStringLiteral("The selected Setup File does not exist:\n") + missing
                                                   + QStringLiteral("\n\nPlease select an existing file."));

    // The folder does not exist, so the file cannot be created.
    const SetupFileResult unwritable = saveSetupFile(dir.filePath(QStringLiteral("no/such/dir.set")),
                                                     pagesFromSystem(kEnglish), kModel, kCreated, kEnglish);
    EXPECT_EQ(unwritable.error, SetupFileError::WriteFailed);
}

TEST(SetupFile, AFailedWriteIsReportedNotCompleted)
{
    // The full file is well over 100 bytes, and writing it to this device must report WriteFailed.
    zl604::testing::LimitedDevice device(100);
    device.open(QIODevice::WriteOnly);
    const SetupFileResult result = writeSetupFile(device, pagesFromSystem(kEnglish), kModel, kCreated, kEnglish);
    EXPECT_EQ(result.error, SetupFileError::WriteFailed);
    EXPECT_TRUE(setupFileMessage(result, QStringLiteral("a.set"))
                    .startsWith(QStringLiteral("An error occured. The Setup File could not be written:\na.set\n\n")));
}

TEST(SetupFile, SaveAsNamesAndDialogTexts)
{
    EXPECT_TRUE(isValidSetupFileName(QStringLiteral("C:/x/a.set")));
    EXPECT_TRUE(isValidSetupFileName(QStringLiteral("C:/x/A.SeT")));
    EXPECT_FALSE(isValidSetupFileName(QStringLiteral("C:/x/.set")));     // title shorter than 5
    EXPECT_FALSE(isValidSetupFileName(QStringLiteral("C:/x/a.sett")));
    EXPECT_FALSE(isValidSetupFileName(QStringLiteral("C:/x/a.pro")));
    EXPECT_FALSE(isValidSetupFileName(QString()));
    EXPECT_EQ(invalidSetupFileNameText(QStringLiteral("a.pro")),
              QStringLiteral("No or invalid Setup File selected:\na.pro\n\n"
                             "Please select a valid filename with the suffix '.set'."));
    EXPECT_EQ(setupOverwriteQuestion(QStringLiteral("a.set")),
              QStringLiteral("The selected Setup File already exists:\na.set\n\nDo you want to overwrite the Setup File?"));
    EXPECT_EQ(setupOpenTitle(QStringLiteral("P")), QStringLiteral("P - Settings - Open Setup File"));
    EXPECT_EQ(setupSaveTitle(QStringLiteral("P")), QStringLiteral("P - Settings - Save Setup File As"));
    EXPECT_EQ(setupFileFilter(kModel), QStringLiteral("ZL604 Setup File (*.set)|*.set"));
}

} // namespace
