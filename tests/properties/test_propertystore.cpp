// The display properties in the configuration store: defaults from an empty
// store, a round trip of every key through the INI file, the exact key names
// and their index order, and the fallback for unreadable values.

#include "properties/propertystore.h"

#include "core/numberforms.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace zl604;

namespace {

// The folder and locales are passed both to loading and to the default builder, so defaults that
// depend on the folder or on number formatting match on each side of a comparison.
const QString kFolder = QStringLiteral("/opt/zl604");
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// The INI file parsed without QSettings: section -> key -> value text, with the
// section names un-escaped and the quotes around values holding a comma removed.
QMap<QString, QMap<QString, QString>> rawIni(const QString& path)
{
    QMap<QString, QMap<QString, QString>> result;
    QFile file(path);
    // A file that cannot be opened gives an empty map, so lookups into it fail as missing sections
    // rather than aborting the test.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    QString section;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A bracketed line starts a new section and its name is percent-decoded. Keys met
            // before any section go under an empty section name.
            section = QUrl::fromPercentEncoding(line.mid(1, line.size() - 2).toUtf8());
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0) {
            // Only the first '=' splits the line, so a value may itself contain '='. A line whose
            // '=' is at position 0, or that has no '=', is skipped. Key names are stored as
            // written, without any decoding.
            QString value = line.mid(eq + 1);
            // Quotes are removed only when both ends have one and at least two characters are
            // present, so a lone quote stays as it is.
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            // A repeated key within one section keeps the last value read.
            result[section][line.left(eq)] = value;
        }
    }
    return result;
}

// Gives every element of a (nested) array its own value from a running counter.
class DistinctValues {
public:
    // The branch order matters. QString also has size() and operator[], so it must be caught
    // before the container branch, or each character would be filled on its own.
    template <typename T>
    void fill(T& target)
    {
        if constexpr (std::is_same_v<T, QString>) {
            // Blanks, a comma and backslashes: the texts must survive the INI form.
            target = QStringLiteral(" C:\\data\\file, %1 ").arg(m_next++);
        } else if constexpr (requires { target.size(); target[0]; }) {
            for (auto& element : target)
                fill(element);
        } else if constexpr (std::is_floating_point_v<T>) {
            // The added 0.25 is exact in binary and gives each float a fractional part, so a
            // decimal separator must be written and parsed. For example, the counter value 1003
            // becomes 1003.25.
            target = static_cast<T>(m_next++) + static_cast<T>(0.25);
        } else {
            target = static_cast<T>(m_next++);
        }
    }

private:
    int m_next = 1000;  // above every default flag, code and small value
};

// Fields are filled in this fixed order from one counter, so repeated calls build equal models.
// That lets tests compare a loaded model against a freshly built one.
DisplayProperties distinctModel()
{
    DisplayProperties p;
    DistinctValues v;
    v.fill(p.Text.ColF);
    v.fill(p.Text.ColB);
    v.fill(p.Text.ColD);
    v.fill(p.Text.UpdateMean);
    v.fill(p.Text.UpdateMin);
    v.fill(p.Text.UpdateMax);

    v.fill(p.PlotYt.ColBack);
    v.fill(p.PlotYt.ColPlotB);
    v.fill(p.PlotYt.ColFrame);
    v.fill(p.PlotYt.ColCursor);
    v.fill(p.PlotYt.ColTrace);
    v.fill(p.PlotYt.Update);
    v.fill(p.PlotYt.TraceVisible);
    v.fill(p.PlotYt.RangeAuto);
    v.fill(p.PlotYt.RangeMax);
    v.fill(p.PlotYt.RangeMin);

    v.fill(p.Histogram.ColBack);
    v.fill(p.Histogram.ColPlotB);
    v.fill(p.Histogram.ColFrame);
    v.fill(p.Histogram.ColTrace);
    v.fill(p.Histogram.Update);
    v.fill(p.Histogram.RangeAuto);
    v.fill(p.Histogram.RangeMax);
    v.fill(p.Histogram.RangeMin);

    v.fill(p.Drift.ColBack);
    v.fill(p.Drift.ColPlotB);
    v.fill(p.Drift.ColFrame);
    v.fill(p.Drift.ColTrace);
    v.fill(p.Drift.Update);
    v.fill(p.Drift.TraceVisible);
    v.fill(p.Drift.RangeAuto);
    v.fill(p.Drift.RangeMax);
    v.fill(p.Drift.RangeMin);

    View3DProperties& d = p.View3D;
    v.fill(d.ColBack);
    v.fill(d.ColCube);
    v.fill(d.TextureVisible);
    v.fill(d.TextureFileFront);
    v.fill(d.TextureFileBack);
    v.fill(d.TextureFileTop);
    v.fill(d.TextureFileBottom);
    v.fill(d.TextureFileRight);
    v.fill(d.TextureFileLeft);
    v.fill(d.CameraPosHor);
    v.fill(d.CameraPosVer);
    v.fill(d.LightPosHor);
    v.fill(d.LightPosVer);
    v.fill(d.LightIntensity);

    CaptureProperties& c = p.Capture;
    v.fill(c.Filename);
    v.fill(c.Comment);
    v.fill(c.Duration);
    v.fill(c.DelimitingChar);
    v.fill(c.EolChar);
    v.fill(c.CaptureChannel);
    v.fill(c.CaptureAD);
    v.fill(c.CaptureVL);
    v.fill(c.CaptureVA);
    v.fill(c.CaptureSE);
    v.fill(c.CapturePN);
    v.fill(c.CaptureTS);

    // Derived colours are recomputed from the filled fields. Loading recomputes them too and does
    // not store them, so without this step the == comparison with a loaded model would fail.
    updateDerivedColours(p);
    return p;
}

class PropertyStoreTest : public ::testing::Test {
protected:
    // A temporary directory that could not be created stops the test here, before any store is
    // opened.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("store.ini")); }
    // Each call opens a new store on the same file. Writes made through one store are read back
    // through another.
    std::unique_ptr<IniSettingsStore> open() const { return std::make_unique<IniSettingsStore>(path()); }

    // The store is a local object, so it is gone by the time save returns and before any later
    // open reads the file.
    void save(const DisplayProperties& p, const QLocale& locale = kEnglish) const
    {
        auto store = open();
        saveDisplayProperties(*store, p, locale);
    }

    DisplayProperties load(const QLocale& locale = kEnglish) const
    {
        DisplayProperties p;
        loadDisplayProperties(*open(), p, kFolder, locale);
        return p;
    }

    QTemporaryDir m_dir;
};

TEST_F(PropertyStoreTest, EmptyStoreGivesEveryDefault)
{
    // The test starts from non-default values, so any field that loading leaves untouched would
    // break the equality with the defaults.
    DisplayProperties p = distinctModel();  // whatever was there before is replaced
    loadDisplayProperties(*open(), p, kFolder, kEnglish);
    EXPECT_TRUE(p == defaultDisplayProperties(kFolder));
}

TEST_F(PropertyStoreTest, EveryKeyRoundTrips)
{
    const DisplayProperties saved = distinctModel();
    // Without this guard, a load that simply returned defaults would pass the round trip.
    ASSERT_FALSE(saved == defaultDisplayProperties(kFolder));
    save(saved);
    EXPECT_TRUE(load() == saved);
}

TEST_F(PropertyStoreTest, EveryKeyRoundTripsInAGermanLocale)
{
    const DisplayProperties saved = distinctModel();
    save(saved, kGerman);
    EXPECT_TRUE(load(kGerman) == saved);
    // The decimal comma is really in the file.
    EXPECT_EQ(rawIni(path()).value(QStringLiteral("3DView")).value(QStringLiteral("CameraPosHor")),
              forms::singleText(saved.View3D.CameraPosHor, kGerman));
    // Every float carries .25, so the German form of the value must hold a decimal comma. rawIni
    // has already removed the quotes that such a comma causes.
    EXPECT_TRUE(rawIni(path()).value(QStringLiteral("Drift")).value(QStringLiteral("RangeMin_0_0_0")).contains(u','));
}

TEST_F(PropertyStoreTest, SectionsHoldExactlyTheirKeys)
{
    // Only the number of keys is checked here, so the default values are enough to fill the file.
    save(defaultDisplayProperties(kFolder));
    const auto ini = rawIni(path());
    const struct {
        const char* section;
        qsizetype keys;
    } expected[] = {
        {"Text", 3 * (3 + 1 + 1 + 3 * 8)},                    // 87
        {"Plot Yt", 3 * (4 + 3 + 8 * 2 + 8 * 3 * 3)},         // 285
        {"Histogram", 3 * (3 + 3 + 8 * 3 * 4)},               // 306
        {"Drift", 3 * (3 + 3 + 8 * 2 + 8 * 3 * 3)},           // 282
        {"3DView", 14},
        {"CaptureData", 5 + 8 + 6},
    };
    // Exactly six sections are written. Any extra section would fail this test, even if the
    // expected ones were correct.
    EXPECT_EQ(ini.size(), static_cast<qsizetype>(std::size(expected)));
    for (const auto& e : expected)
        EXPECT_EQ(ini.value(QString::fromLatin1(e.section)).size(), e.keys) << e.section;
}

TEST_F(PropertyStoreTest, KeyNamesAndIndexOrder)
{
    const DisplayProperties p = distinctModel();
    save(p);
    const auto ini = rawIni(path());
    // Doubles are compared as English text because save() writes them with the English locale by
    // default.
    const auto number = [](double v) { return forms::doubleText(v, kEnglish); };
    const struct {
        const char* section;
        const char* key;
        QString text;
    } cases[] = {
        {"Text", "ColF_0_2", QString::number(p.Text.ColF[0][2])},  // unused third trace of kind 0
        {"Text", "ColB_2", QString::number(p.Text.ColB[2])},
        {"Text", "UpdateMean_1_7", QString::number(p.Text.UpdateMean[1][7])},
        {"Text", "UpdateMin_2_0", QString::number(p.Text.UpdateMin[2][0])},
        // Y/t and drift: trace before channel.
        {"Plot Yt", "RangeMax_1_2_7", number(p.PlotYt.RangeMax[1][7][2])},
        {"Plot Yt", "RangeMin_2_0_5", number(p.PlotYt.RangeMin[2][5][0])},
        {"Plot Yt", "TraceVisible_2_1_5", QString::number(p.PlotYt.TraceVisible[2][5][1])},
        {"Plot Yt", "ColCursor_1", QString::number(p.PlotYt.ColCursor[1])},
        {"Plot Yt", "ColPlotB_0", QString::number(p.PlotYt.ColPlotB[0])},
        {"Plot Yt", "RangeAuto_0_6", QString::number(p.PlotYt.RangeAuto[0][6])},
        {"Drift", "RangeMin_0_2_7", number(p.Drift.RangeMin[0][7][2])},
        {"Drift", "TraceVisible_1_0_3", QString::number(p.Drift.TraceVisible[1][3][0])},
        {"Drift", "Update_2_4", QString::number(p.Drift.Update[2][4])},
        // Noise analysis: channel before trace.
        {"Histogram", "RangeMax_1_7_2", number(p.Histogram.RangeMax[1][7][2])},
        {"Histogram", "RangeMin_0_5_1", number(p.Histogram.RangeMin[0][5][1])},
        {"Histogram", "Update_2_5_1", QString::number(p.Histogram.Update[2][5][1])},
        {"Histogram", "RangeAuto_1_3_0", QString::number(p.Histogram.RangeAuto[1][3][0])},
        {"Histogram", "ColTrace_2_2", QString::number(p.Histogram.ColTrace[2][2])},
        {"3DView", "ColBack", QString::number(p.View3D.ColBack)},
        {"3DView", "TextureFileLeft", p.View3D.TextureFileLeft},
        {"3DView", "LightPosVer", forms::singleText(p.View3D.LightPosVer, kEnglish)},
        {"3DView", "LightIntensity", QString::number(p.View3D.LightIntensity)},
        {"CaptureData", "CaptureChannel3", QString::number(p.Capture.CaptureChannel[3])},
        {"CaptureData", "CaptureTS", QString::number(p.Capture.CaptureTS)},
        {"CaptureData", "Duration", QString::number(p.Capture.Duration)},
        {"CaptureData", "EolChar", QString::number(p.Capture.EolChar)},
    };
    // A missing key stops the test with its section and name, since comparing its value would then
    // mean nothing.
    for (const auto& c : cases) {
        const auto section = ini.value(QString::fromLatin1(c.section));
        ASSERT_TRUE(section.contains(QString::fromLatin1(c.key))) << c.section << " " << c.key;
        if (!c.text.contains(u'\\')) {  // INI doubles backslashes; those texts are checked by the round trip
            EXPECT_EQ(section.value(QString::fromLatin1(c.key)), c.text) << c.section << " " << c.key;
        }
    }
    // These names must be absent from their sections. The last one shows that the derived renderer
    // background is never written.
    EXPECT_FALSE(ini.value(QStringLiteral("Drift")).contains(QStringLiteral("ColCursor_0")));
    EXPECT_FALSE(ini.value(QStringLiteral("Histogram")).contains(QStringLiteral("TraceVisible_0_0_0")));
    EXPECT_FALSE(ini.value(QStringLiteral("3DView")).contains(QStringLiteral("ColBackRenderer")));
}

TEST_F(PropertyStoreTest, UnreadableValuesGiveTheirKeysDefault)
{
    const struct {
        const char* section;
        const char* key;
        const char* text;
    } damaged[] = {
        {"Plot Yt", "RangeMax_0_0_0", "abc"},
        {"Histogram", "RangeMin_1_7_2", "1.5.5"},
        {"Text", "ColB_1", "white"},
        {"Text", "ColF_0_0", "-1"},                 // not a colour
        {"3DView", "LightIntensity", "70000"},      // beyond 16 bits
        {"3DView", "CameraPosHor", "1E+99"},        // beyond single precision
        {"CaptureData", "Duration", "10.5"},
        {"CaptureData", "CaptureChannel3", ""},
    };
    {
        // The braces end this store's life before load() opens the file again. The damaged texts
        // overwrite the keys that were just saved.
        auto store = open();
        saveDisplayProperties(*store, distinctModel(), kEnglish);
        for (const auto& d : damaged)
            store->write(QString::fromLatin1(d.section), QString::fromLatin1(d.key), QString::fromLatin1(d.text));
    }
    // Each damaged key falls back to its own default, while every other key keeps its distinct
    // saved value.
    const DisplayProperties loaded = load();
    const DisplayProperties defaults = defaultDisplayProperties(kFolder);

    // The expected model starts from the saved model, and only the damaged fields are set back to
    // their defaults.
    DisplayProperties expected = distinctModel();
    expected.PlotYt.RangeMax[0][0][0] = defaults.PlotYt.RangeMax[0][0][0];
    expected.Histogram.RangeMin[1][7][2] = defaults.Histogram.RangeMin[1][7][2];
    expected.Text.ColB[1] = defaults.Text.ColB[1];
    expected.Text.ColF[0][0] = defaults.Text.ColF[0][0];
    expected.View3D.LightIntensity = defaults.View3D.LightIntensity;
    expected.View3D.CameraPosHor = defaults.View3D.CameraPosHor;
    expected.Capture.Duration = defaults.Capture.Duration;
    expected.Capture.CaptureChannel[3] = defaults.Capture.CaptureChannel[3];
    EXPECT_TRUE(loaded == expected);
    // The defaults are pinned with literal values, so a fallback to zero or to the damaged text
    // cannot pass by matching a default that was also wrong.
    EXPECT_EQ(loaded.PlotYt.RangeMax[0][0][0], 359.999);
    EXPECT_EQ(loaded.Capture.Duration, 10);
}

TEST_F(PropertyStoreTest, LoadingRecomputesTheRendererBackground)
{
    // The renderer colour is the stored value with its low and high bytes swapped. For example,
    // 1193046 is 0x123456 and becomes 0x563412, and 255 (0x0000FF) becomes 0xFF0000.
    const struct {
        const char* stored;
        Colour renderer;
    } cases[] = {{"4194304", 0x000040}, {"255", 0xFF0000}, {"1193046", 0x563412}};
    for (const auto& c : cases) {
        // The write goes through a temporary store that is released before load() reads. Each case
        // overwrites the single ColBack key and leaves all other keys absent, so they load as
        // defaults.
        open()->write(QStringLiteral("3DView"), QStringLiteral("ColBack"), QString::fromLatin1(c.stored));
        EXPECT_EQ(load().View3D.ColBackRenderer, c.renderer) << c.stored;
    }
}

} // namespace
