// Where the program reads its shipped files: beside it in the build tree, in
// the installed data folder relative to it, and what wins when both or neither
// are there.
#include "core/adminpassword.h"
#include "core/datafolder.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zl604;

namespace {

const QString kInstalled = QStringLiteral("../share/zl604tools");

struct Layout {
    const char* name;
    bool defaultsBesideProgram;
    bool installedFolder;
    bool defaultsInInstalledFolder;
    const char* expected;  // relative to the temporary root
};

class DataFolderTest : public ::testing::TestWithParam<Layout> {
protected:
    QTemporaryDir root;
    QString path(const QString& relative) const { return QDir::cleanPath(root.path() + u'/' + relative); }
    void touch(const QString& relative) const
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_P(DataFolderTest, ProgramFolderWithTheDefaultsFileElseTheInstalledDataFolder)
{
    const Layout& layout = GetParam();
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/bin")));
    const QString defaults = QString::fromLatin1(kDefaultsFileName);
    if (layout.defaultsBesideProgram)
        touch(QStringLiteral("usr/bin/") + defaults);
    if (layout.installedFolder) {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/share/zl604tools")));
    }
    if (layout.defaultsInInstalledFolder)
        touch(QStringLiteral("usr/share/zl604tools/") + defaults);

    EXPECT_EQ(resolveDataFolder(path(QStringLiteral("usr/bin")), kInstalled),
              path(QString::fromLatin1(layout.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderTest,
    ::testing::Values(Layout{"BuildTree", true, false, false, "usr/bin"},
                      Layout{"Installed", false, true, true, "usr/share/zl604tools"},
                      // The defaults file may be missing; the installed textures are still found.
                      Layout{"InstalledWithoutDefaults", false, true, false, "usr/share/zl604tools"},
                      // A build run in place of an installed one reads its own files.
                      Layout{"BothBuildWins", true, true, true, "usr/bin"},
                      Layout{"Neither", false, false, false, "usr/bin"}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, PathsComeBackCleanAndAbsolute)
{
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("opt/zl/bin")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("opt/zl/share/zl604tools")));
    // A trailing separator and a "." in the program folder do not show in the result.
    EXPECT_EQ(resolveDataFolder(path(QStringLiteral("opt/zl/bin")) + QStringLiteral("/./"), kInstalled),
              path(QStringLiteral("opt/zl/share/zl604tools")));
    // No installed folder named: the program folder.
    EXPECT_EQ(resolveDataFolder(path(QStringLiteral("opt/zl/bin")) + u'/', QString()),
              path(QStringLiteral("opt/zl/bin")));
}

} // namespace

// The window icon's files are read where the build tree and an installation
// put them, in the sizes of a window's icon only.
TEST(WindowIconFiles, InsideTheBuildTreesDataFolderOrBesideTheInstalledOne)
{
    const struct {
        const char* name;
        const char* iconFolder;  // relative to the root; none: no icons anywhere
        const char* dataFolder;
    } cases[] = {
        {"build tree", "build/src/app/icons/hicolor", "build/src/app"},
        {"installed", "usr/share/icons/hicolor", "usr/share/zl604tools"},
        {"none", nullptr, "usr/share/zl604tools"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QDir dir(root.path());
        ASSERT_TRUE(dir.mkpath(QString::fromLatin1(c.dataFolder)));
        QStringList expected;
        if (c.iconFolder != nullptr) {
            // Three sizes shipped, one too large for a window's icon, and a
            // picture of another name.
            for (const char* size : {"16x16", "48x48", "128x128"}) {
                const QString folder = QString::fromLatin1(c.iconFolder) + u'/' + QLatin1String(size) + QStringLiteral("/apps");
                ASSERT_TRUE(dir.mkpath(folder));
                QFile file(dir.filePath(folder + QStringLiteral("/zl604tools.png")));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                if (QLatin1String(size) != QLatin1String("128x128"))
                    expected << QDir::cleanPath(file.fileName());
            }
            ASSERT_TRUE(dir.mkpath(QString::fromLatin1(c.iconFolder) + QStringLiteral("/32x32/apps")));
            QFile other(dir.filePath(QString::fromLatin1(c.iconFolder) + QStringLiteral("/32x32/apps/other.png")));
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(windowIconFiles(dir.filePath(QString::fromLatin1(c.dataFolder))), expected);
    }
}
