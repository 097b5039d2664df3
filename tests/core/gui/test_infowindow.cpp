// Info window: texts from the version resource, the memory line, the clickable
// address and the keys that close it; plus reading the machine's memory size.
#include "core/gui/infowindow.h"
#include "core/systemmemory.h"
#include "core/versioninfo.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace zl604;

namespace {

// Fixture that switches the default locale to English (United States) for each test and restores
// the previous one afterwards, because the memory line uses locale grouping.
class InfoWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the switch so that TearDown can put it back.
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(m_savedLocale); }

    // A missing label yields a placeholder that names it, so the failure shows which label was not
    // found.
    [[nodiscard]] static QString labelText(const InfoWindow& window, const char* name)
    {
        const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
    }

private:
    QLocale m_savedLocale;
};

TEST_F(InfoWindowTest, TextsComeFromTheVersionResource)
{
    const VersionInfo& vi = versionInfo();
    // 8 GiB given in bytes; the URL opener does nothing in this test.
    InfoWindow window(quint64{8} * 1024 * 1024 * 1024, [](const QUrl&) {});

    EXPECT_EQ(window.objectName(), "frmInfo");
    EXPECT_EQ(window.windowTitle(), vi.productName + " - Info");
    EXPECT_EQ(labelText(window, "lblFirmenname"), vi.companyName);
    EXPECT_EQ(labelText(window, "lblTitle_0"), vi.fileDescription + " " + vi.modelName);
    // Minor and revision are padded with zeros to two digits, so major 1, minor 2, revision 3
    // gives 1.02.03.
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(vi.major)
                                .arg(vi.minor, 2, 10, QLatin1Char('0'))
                                .arg(vi.revision, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(labelText(window, "lblTitle_1"), vi.productName + ", Version " + version);
    EXPECT_TRUE(labelText(window, "lblTitle_2").contains(vi.companyName));
    // 8 * 1024^3 bytes divided by 1024 is 8,388,608 kB, grouped with commas in English.
    EXPECT_EQ(labelText(window, "lblPhysMem"), "Physical Memory: 8,388,608 kB");
    EXPECT_EQ(labelText(window, "lblUrl"), vi.url);
}

TEST_F(InfoWindowTest, PhysicalMemoryIsShownInKilobytesWithTheLocaleGrouping)
{
    struct Case {
        std::optional<quint64> bytes;
        QLocale locale;
        QString expected;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Grouping follows the default locale, with dots in German; a size that is not known shows
    // "?".
    const std::vector<Case> cases{
        {quint64{16318480} * 1024, english, "Physical Memory: 16,318,480 kB"},
        {quint64{16318480} * 1024, german, "Physical Memory: 16.318.480 kB"},
        {quint64{1023} * 1024, english, "Physical Memory: 1,023 kB"},
        {1536, english, "Physical Memory: 2 kB"},   // 1.5 kB rounds up
        {0, english, "Physical Memory: 0 kB"},
        {std::nullopt, english, "Physical Memory: ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        QLocale::setDefault(c.locale);
        // physicalMemoryText is static, and the text depends on the default locale set just before
        // it.
        EXPECT_EQ(InfoWindow::physicalMemoryText(c.bytes), c.expected);
    }
}

TEST_F(InfoWindowTest, ClickOnTheAddressOpensIt)
{
    std::vector<QUrl> opened;
    // The opener collects each URL instead of launching it, so the test sees what a click opens.
    InfoWindow window(std::nullopt, [&](const QUrl& url) { opened.push_back(url); });
    window.show();
    auto* url = window.findChild<QLabel*>("lblUrl");
    ASSERT_NE(url, nullptr);
    // The pointing-hand cursor marks the address as clickable.
    EXPECT_EQ(url->cursor().shape(), Qt::PointingHandCursor);

    // A right click opens nothing; only the left button opens the address.
    QTest::mouseClick(url, Qt::RightButton);
    EXPECT_TRUE(opened.empty());

    QTest::mouseClick(url, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(versionInfo().url));
    // Opening the address leaves the window open.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(InfoWindowTest, EnterEscapeAndOkCloseOtherKeysDoNothing)
{
    struct Case {
        const char* name;
        Qt::Key key;
        bool closes;
    };
    // Return, Enter and Escape close the window; A, F1 and Space leave it open.
    const std::vector<Case> cases{
        {"Return", Qt::Key_Return, true}, {"Enter", Qt::Key_Enter, true}, {"Escape", Qt::Key_Escape, true},
        {"A", Qt::Key_A, false},          {"F1", Qt::Key_F1, false},      {"Space", Qt::Key_Space, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, because a closing key leaves the previous one hidden.
        InfoWindow window(std::nullopt, [](const QUrl&) {});
        window.show();
        QTest::keyClick(&window, c.key);
        EXPECT_EQ(window.isVisible(), !c.closes);
    }

    InfoWindow window(std::nullopt, [](const QUrl&) {});
    window.show();
    auto* ok = window.findChild<QPushButton*>("cmdOK");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST(SystemMemory, MemTotalIsReadFromTheKernelSummary)
{
    struct Case {
        const char* text;
        std::optional<quint64> bytes;
    };
    // MemTotal is found anywhere in the text, with or without a line end, and with or without the
    // kB unit (counted as kB either way). A missing value, letters after the digits, a number
    // beyond the quint64 range, or empty text gives no size.
    const std::vector<Case> cases{
        {"MemTotal:       16318480 kB\nMemFree:         1000 kB\n", quint64{16318480} * 1024},
        {"MemFree:    1000 kB\nMemTotal:   2048 kB", quint64{2048} * 1024},   // not first, no line end
        {"MemTotal: 512\n", quint64{512} * 1024},
        {"MemFree:    1000 kB\n", std::nullopt},
        {"MemTotal:   kB\n", std::nullopt},
        {"MemTotal:   12x kB\n", std::nullopt},
        {"MemTotal:   99999999999999999999 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(memTotalFromMeminfo(QByteArrayView(c.text)), c.bytes);
    }

    // A file that cannot be read gives no size, not zero.
    EXPECT_EQ(totalPhysicalMemory(QStringLiteral("/nonexistent/meminfo")), std::nullopt);
    // Without a path, the running machine's memory is read, and it must be known and above zero.
    const std::optional<quint64> real = totalPhysicalMemory();
    ASSERT_TRUE(real.has_value());
    EXPECT_GT(*real, quint64{0});
}

} // namespace
