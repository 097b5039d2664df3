// The folder the user's files go to by default: the documents folder where it
// exists, else the home folder, so that a default file name never points
// into a folder that is not there.

#include "core/userfolders.h"

#include <QDir>
#include <QTemporaryDir>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

// Points the home and the configuration folders at a temporary one for a test.
class TemporaryHome {
public:
    TemporaryHome()
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")), m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral(".config")).toLocal8Bit());
    }
    ~TemporaryHome()
    {
        qputenv("HOME", m_home);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    [[nodiscard]] QString path() const { return QDir(m_dir.path()).canonicalPath(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
    bool m_hadConfig;
};

} // namespace

TEST(UserFolders, DocumentsWhereTheyExistElseHome)
{
    const TemporaryHome home;
    EXPECT_EQ(QDir(userDocumentsFolder()).canonicalPath(), home.path()) << "no documents folder yet";
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(QDir(userDocumentsFolder()).canonicalPath(), home.path() + QStringLiteral("/Documents"));
}
