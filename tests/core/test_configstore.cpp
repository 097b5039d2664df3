// The configuration store: text values that survive the INI file untouched,
// typed reading with defaults for missing or unreadable values, and the
// "Main Window" section.

#include "core/configstore.h"
#include "core/mainwindowconfig.h"
#include "core/numberforms.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>

// Readable failure output for texts.

using namespace zl604;

namespace {

// The INI file as written to disk, parsed without QSettings:
// section -> key -> value text. Section names come back un-escaped and the
// quotes QSettings puts around values holding a comma are taken off.
QMap<QString, QMap<QString, QString>> rawIni(const QString& path)
{
    QMap<QString, QMap<QString, QString>> result;
    QFile file(path);
    // A missing or unreadable file gives an empty map, so every lookup in it yields an empty text.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    QString section;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // QSettings escapes blanks in section names. Percent-decoding turns "[Main%20Window]"
            // back into "Main Window", the name the tests look up.
            section = QUrl::fromPercentEncoding(line.mid(1, line.size() - 2).toUtf8());
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0) {
            // The key ends at the first '='. A value can therefore hold '=' ("a=b" stays whole),
            // and lines without '=' or starting with it are skipped.
            QString value = line.mid(eq + 1);
            // Only one pair of outer quotes is taken off: a value written as "Run 1, coil A" in
            // quotes comes back as Run 1, coil A.
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            // A key that appears twice in a section keeps its last value.
            result[section][line.left(eq)] = value;
        }
    }
    return result;
}

// Each test gets a new temporary folder, so store.ini starts out absent every time.
class ConfigStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("store.ini")); }
    // Every call opens a separate store on the same file. A value read through a second store has
    // therefore come from the file, not from a cache.
    std::unique_ptr<IniSettingsStore> open() const { return std::make_unique<IniSettingsStore>(path()); }

    // Writes through one store, then reads through a fresh one on the same
    // file, so every value has really been through the INI text.
    QString roundTrip(const QString& section, const QString& key, const QString& value) const
    {
        {
            // The writer is destroyed before the reader opens, so the value must be in the file by
            // the time the first store is gone.
            auto writer = open();
            writer->write(section, key, value);
        }
        // "<missing>" sets an absent key apart from an empty text, which is itself a valid value.
        return open()->read(section, key).value_or(QStringLiteral("<missing>"));
    }

    void writeRawFile(const QByteArray& content) const
    {
        // The raw bytes are written exactly as given, so tests can present INI text that QSettings
        // did not produce.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QTemporaryDir m_dir;
};

// ---- text values ----------------------------------------------------------------------

TEST_F(ConfigStoreTest, MissingKeyHasNoValueButEmptyTextIsPresent)
{
    auto store = open();
    // An absent key has no value at all, while a written empty text is present. readText falls
    // back to its default only for the absent key "Other".
    EXPECT_FALSE(store->read(QStringLiteral("Main Window"), QStringLiteral("OptionsAccess")).has_value());
    store->write(QStringLiteral("Main Window"), QStringLiteral("OptionsAccess"), QString());
    const auto value = store->read(QStringLiteral("Main Window"), QStringLiteral("OptionsAccess"));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, QString());
    EXPECT_EQ(readText(*store, QStringLiteral("Main Window"), QStringLiteral("Other"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST_F(ConfigStoreTest, TextValuesSurviveTheIniFileUnchanged)
{
    // Each case targets one INI pitfall: commas, outer blanks, backslashes and UNC paths, the
    // @Variant marker, quotes, a leading ';', '=', non-ASCII text, a tab, leading zeros and a lone
    // blank.
    const QString cases[] = {
        QStringLiteral("Enter comment here ..."),
        QStringLiteral("Run 1, coil A, 3 turns"),           // commas split unquoted INI values
        QStringLiteral("  blanks before and after  "),      // INI trims unquoted values
        QStringLiteral("C:\\Program Files\\ZL604\\test.dat"),
        QStringLiteral("\\\\server\\share\\"),
        QStringLiteral("@Variant(not really)"),             // QSettings' own type marker
        QStringLiteral("\"quoted\" text"),
        QStringLiteral("; looks like a comment"),
        QStringLiteral("a=b"),
        QStringLiteral("Gr\u00FC\u00DFe, \u00E4\u00F6\u00FC \u00B5T"),
        QStringLiteral("tab\there"),
        QStringLiteral("0001"),
        QStringLiteral(" "),
    };
    int n = 0;
    for (const QString& value : cases) {
        // Every case gets its own key, so all values stay in the file together and each round trip
        // runs alongside the earlier ones.
        const QString key = QStringLiteral("Key") + QString::number(n++);
        EXPECT_EQ(roundTrip(QStringLiteral("CaptureData"), key, value), value) << qPrintable(value);
    }
}

TEST_F(ConfigStoreTest, HandEditedValueWithCommasReadsAsOneText)
{
    // QSettings would turn unquoted commas in a hand-written line into a list. The store must
    // still give the whole line as one text.
    writeRawFile("[CaptureData]\nComment=Run 1, coil A\n");
    EXPECT_EQ(open()->read(QStringLiteral("CaptureData"), QStringLiteral("Comment")),
              std::optional<QString>(QStringLiteral("Run 1, coil A")));
}

TEST_F(ConfigStoreTest, SectionNamesWithBlanksAreSeparateSections)
{
    {
        auto store = open();
        store->write(QStringLiteral("Main Window"), QStringLiteral("WindowWidth"), QStringLiteral("1"));
        store->write(QStringLiteral("Plot Yt"), QStringLiteral("WindowWidth"), QStringLiteral("2"));
    }
    // Read from the raw file, the two names end up as two sections, each with its own WindowWidth.
    const auto ini = rawIni(path());
    EXPECT_EQ(ini.value(QStringLiteral("Main Window")).value(QStringLiteral("WindowWidth")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("Plot Yt")).value(QStringLiteral("WindowWidth")), QStringLiteral("2"));
}

// A store whose file cannot be written says so when it is flushed, and keeps
// its values for the next try: once the way is free, they reach the file.
TEST(IniSettingsStoreWrite, AFileThatCannotBeWrittenFailsTheFlushAndTheNextTryWritesIt)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    // A plain file named "blocker" occupies the path where the store needs a folder, so its file
    // cannot be created.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));  // a file where the store's folder must be
    file.close();
    const QString path = dir.filePath(QStringLiteral("blocker/user.ini"));
    IniSettingsStore store(path);
    store.write(QStringLiteral("Main Window"), QStringLiteral("WindowLeft"), QStringLiteral("120"));
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.fileName(), path);
    // storeNotWrittenText builds the message shown for a failed flush, naming the path on a line
    // of its own.
    EXPECT_EQ(storeNotWrittenText(path),
              QStringLiteral("The settings could not be saved to:\n") + path
                  + QStringLiteral("\n\nPlease check that the folder can be written and the disk is not full."));

    // The blocking file is swapped for a real folder. The same store then flushes successfully and
    // a new store reads 120, so the value survived the failed flush.
    ASSERT_TRUE(QFile::remove(blocker));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("blocker"))));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(IniSettingsStore(path).read(QStringLiteral("Main Window"), QStringLiteral("WindowLeft")),
              QStringLiteral("120"));
}

TEST(IniSettingsStoreDefault, IsThePerUserStoreOfTheProgram)
{
    IniSettingsStore store;
    const QString name = store.fileName();
    // Only the file name is checked, since the folder depends on the platform and the user.
    EXPECT_TRUE(name.endsWith(QStringLiteral("KvZL604Tools.ini"))) << qPrintable(name);
}

// ---- typed values ---------------------------------------------------------------------

struct IntegerCase {
    const char* text;
    // -99 is the default every failed conversion returns. It is not a value any case is expected
    // to produce.
    qint64 expected;  // the default (-99) where the text does not convert
};

TEST_F(ConfigStoreTest, Int16AcceptsOnlyWholeNumbersInRange)
{
    // Surrounding blanks are accepted (" -7 " gives -7), and both int16 limits read exactly. One
    // past either limit, a fraction, letters, an empty text or trailing letters all give the
    // default.
    const IntegerCase cases[] = {
        {"123", 123},     {" -7 ", -7},     {"32767", 32767}, {"-32768", -32768},
        {"32768", -99},   {"-32769", -99},  {"1.5", -99},     {"abc", -99},
        {"", -99},        {"12abc", -99},
    };
    auto store = open();
    for (const auto& c : cases) {
        // The same key is overwritten for each case, so every read sees only that case's text.
        store->write(QStringLiteral("S"), QStringLiteral("K"), QString::fromLatin1(c.text));
        EXPECT_EQ(readInt16(*store, QStringLiteral("S"), QStringLiteral("K"), -99), c.expected) << c.text;
    }
}

TEST_F(ConfigStoreTest, WiderIntegersHaveTheirOwnLimits)
{
    auto store = open();
    const auto put = [&](const char* text) {
        store->write(QStringLiteral("S"), QStringLiteral("K"), QString::fromLatin1(text));
    };
    const QString s = QStringLiteral("S"), k = QStringLiteral("K");

    // 2147483647 fits int32 but not int16. One more fits int64 and uint32 but not int32.
    // 4294967296 is one past uint32, and -1 gives the unsigned reader's default instead of
    // wrapping around.
    put("2147483647");
    EXPECT_EQ(readInt32(*store, s, k, -1), 2147483647);
    EXPECT_EQ(readInt16(*store, s, k, -1), -1);
    put("2147483648");
    EXPECT_EQ(readInt32(*store, s, k, -1), -1);
    EXPECT_EQ(readInt64(*store, s, k, -1), 2147483648LL);
    EXPECT_EQ(readUInt32(*store, s, k, 5U), 2147483648U);
    put("4294967295");
    EXPECT_EQ(readUInt32(*store, s, k, 5U), 4294967295U);
    put("4294967296");
    EXPECT_EQ(readUInt32(*store, s, k, 5U), 5U);
    put("-1");
    EXPECT_EQ(readUInt32(*store, s, k, 5U), 5U);
    put("9223372036854775807");
    EXPECT_EQ(readInt64(*store, s, k, -1), std::numeric_limits<qint64>::max());
}

TEST_F(ConfigStoreTest, IntegersAreWrittenAsPlainDecimalText)
{
    auto store = open();
    const QString s = QStringLiteral("S");
    // Each writer produces plain decimal text, with no hex and no group separators. For example,
    // 0xFFFFFF comes back as "16777215".
    writeInt16(*store, s, QStringLiteral("a"), -32768);
    writeInt32(*store, s, QStringLiteral("b"), 1000000);
    writeInt64(*store, s, QStringLiteral("c"), -5000000000LL);
    writeUInt32(*store, s, QStringLiteral("d"), 0xFFFFFFU);
    EXPECT_EQ(store->read(s, QStringLiteral("a")), std::optional<QString>(QStringLiteral("-32768")));
    EXPECT_EQ(store->read(s, QStringLiteral("b")), std::optional<QString>(QStringLiteral("1000000")));
    EXPECT_EQ(store->read(s, QStringLiteral("c")), std::optional<QString>(QStringLiteral("-5000000000")));
    EXPECT_EQ(store->read(s, QStringLiteral("d")), std::optional<QString>(QStringLiteral("16777215")));
}

TEST_F(ConfigStoreTest, FloatingValuesUseTheGivenLocale)
{
    // The German locale uses a comma as decimal separator, so 359.999 is stored as "359,999".
    // Reading must use the same locale.
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString s = QStringLiteral("S");
    {
        auto store = open();
        writeDouble(*store, s, QStringLiteral("d"), 359.999, german);
        writeSingle(*store, s, QStringLiteral("f"), 6802.5F, german);
        writeSingle(*store, s, QStringLiteral("neg"), -0.25F, german);
    }
    auto store = open();
    EXPECT_EQ(store->read(s, QStringLiteral("d")), std::optional<QString>(QStringLiteral("359,999")));
    // The expected single text comes from forms::singleText, so this test does not fix how many
    // digits a float is written with.
    EXPECT_EQ(store->read(s, QStringLiteral("f")), std::optional<QString>(forms::singleText(6802.5F, german)));
    EXPECT_DOUBLE_EQ(readDouble(*store, s, QStringLiteral("d"), -1.0, german), 359.999);
    EXPECT_FLOAT_EQ(readSingle(*store, s, QStringLiteral("f"), -1.0F, german), 6802.5F);
    EXPECT_FLOAT_EQ(readSingle(*store, s, QStringLiteral("neg"), -1.0F, german), -0.25F);
}

TEST_F(ConfigStoreTest, UnreadableFloatingValuesGiveTheDefault)
{
    // With the English locale, none of these is a whole number: letters, an empty text, a trailing
    // unit and a doubled sign. Both widths give their defaults.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    auto store = open();
    const QString s = QStringLiteral("S"), k = QStringLiteral("K");
    const char* notNumbers[] = {"abc", "", "1.5 m", "--1"};
    for (const char* text : notNumbers) {
        store->write(s, k, QString::fromLatin1(text));
        EXPECT_EQ(readDouble(*store, s, k, 7.5, english), 7.5) << text;
        EXPECT_EQ(readSingle(*store, s, k, 7.5F, english), 7.5F) << text;
    }
    // A double far beyond single precision is no value of a single key.
    store->write(s, k, QStringLiteral("1E+300"));
    // 1E+300 is a valid double but far above the largest float. readSingle gives the default
    // instead of an overflowed value.
    EXPECT_EQ(readSingle(*store, s, k, 7.5F, english), 7.5F);
    EXPECT_EQ(readDouble(*store, s, k, 7.5, english), 1e300);
}

// ---- section "Main Window" -------------------------------------------------------------

TEST_F(ConfigStoreTest, EmptyStoreGivesTheMainWindowDefaults)
{
    const WindowSize size{6810.0F, 12000.0F};
    const WindowPosition position{1234.5F, 987.0F};
    // The size arrives as height then width, and the position as left then top. An empty store
    // yields exactly these four values, with everything else at its default.
    const MainWindowConfig config = loadMainWindowConfig(*open(), size, position);
    MainWindowConfig expected;
    expected.WindowHeigth = 6810.0F;
    expected.WindowWidth = 12000.0F;
    expected.WindowLeft = 1234.5F;
    expected.WindowTop = 987.0F;
    EXPECT_EQ(config, expected);  // every list and mode index 0
}

TEST_F(ConfigStoreTest, MainWindowRoundTripUsesTheExactKeys)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // Every field is set away from its default, so a field that is not saved or not loaded would
    // change the comparison.
    MainWindowConfig saved;
    saved.WindowHeigth = 7455.5F;
    saved.WindowWidth = 13005.0F;
    saved.WindowLeft = -120.0F;
    saved.WindowTop = 30.25F;
    saved.DisplayDataMode = 2;
    saved.DisplayViewMode = 4;
    saved.RefreshRate = {1, 2, 3, 5};
    saved.DriftMeasDuration = 4;
    saved.NoiseAnalysisCh = 7;
    {
        auto store = open();
        saveMainWindowConfig(*store, saved, german);
    }
    // Every key is present, so the fallback size and position passed here are never used.
    EXPECT_EQ(loadMainWindowConfig(*open(), {1, 2}, {3, 4}, german), saved);

    const auto section = rawIni(path()).value(QStringLiteral("Main Window"));
    // Floats are written in the German form, with a comma, under the section's exact key spelling,
    // including "WindowHeigth".
    EXPECT_EQ(section.value(QStringLiteral("WindowHeigth")), QStringLiteral("7455,5"));
    EXPECT_EQ(section.value(QStringLiteral("WindowTop")), QStringLiteral("30,25"));
    EXPECT_EQ(section.value(QStringLiteral("RefreshRate_3")), QStringLiteral("5"));
    EXPECT_EQ(section.value(QStringLiteral("NoiseAnalysisCh")), QStringLiteral("7"));
    const QStringList expectedKeys{
        "DisplayDataMode", "DisplayViewMode", "DriftMeasDuration", "NoiseAnalysisCh",
        "RefreshRate_0", "RefreshRate_1", "RefreshRate_2", "RefreshRate_3",
        "WindowHeigth", "WindowLeft", "WindowTop", "WindowWidth"};
    // The keys come back sorted from the map. The four refresh rates appear as RefreshRate_0 to
    // RefreshRate_3.
    EXPECT_EQ(section.keys(), expectedKeys);  // "OptionsAccess" is not written at the close
}

TEST_F(ConfigStoreTest, UnreadableMainWindowValuesFallBackOneByOne)
{
    // The section name is written escaped, as QSettings would write it. Each bad line breaks one
    // rule: letters for a float, a fraction for an integer mode, an out-of-range refresh rate.
    writeRawFile("[Main%20Window]\n"
                 "WindowHeigth=tall\n"
                 "WindowWidth=9000\n"
                 "DisplayViewMode=3.0\n"
                 "DisplayDataMode=1\n"
                 "RefreshRate_2=99999\n"
                 "RefreshRate_1=4\n");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Each unreadable key takes its own default: the height takes 111 from the size argument, the
    // modes and rates take 0. Readable neighbours such as WindowWidth and RefreshRate_1 keep their
    // values.
    const MainWindowConfig config = loadMainWindowConfig(*open(), {111.0F, 222.0F}, {3, 4}, english);
    EXPECT_EQ(config.WindowHeigth, 111.0F);
    EXPECT_EQ(config.WindowWidth, 9000.0F);
    EXPECT_EQ(config.DisplayViewMode, 0);
    EXPECT_EQ(config.DisplayDataMode, 1);
    EXPECT_EQ(config.RefreshRate[2], 0);
    EXPECT_EQ(config.RefreshRate[1], 4);
}

TEST_F(ConfigStoreTest, OptionsAccessIsKeptAsPlainText)
{
    // An empty store gives an empty OptionsAccess text, not an error.
    EXPECT_EQ(readOptionsAccess(*open()), QString());
    {
        auto store = open();
        // saveMainWindowConfig runs after the OptionsAccess value is written and leaves it in
        // place. The value is stored as written, with no change to its digits.
        writeOptionsAccess(*store, QStringLiteral("0012001400090006"));
        saveMainWindowConfig(*store, MainWindowConfig{});
    }
    EXPECT_EQ(readOptionsAccess(*open()), QStringLiteral("0012001400090006"));
    EXPECT_EQ(rawIni(path()).value(QStringLiteral("Main Window")).value(QStringLiteral("OptionsAccess")),
              QStringLiteral("0012001400090006"));
}

} // namespace
