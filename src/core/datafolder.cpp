/*
 * Finds the folder the shipped files are read from, and the window icon pictures inside or beside
 * it. resolveDataFolder first tries the program folder, if it holds the defaults file named by
 * kDefaultsFileName. Next it tries the installed folder relative to the program, and otherwise
 * falls back to the program folder. dataFolder passes it the running program's folder and the
 * relative path set by the build.
 */
#include "core/datafolder.h"

#include "core/adminpassword.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ZL604_DATA_FROM_PROGRAM
#error "ZL604_DATA_FROM_PROGRAM (installed data folder relative to the program) comes from the build"
#endif

namespace zl604 {

QString resolveDataFolder(const QString& programFolder, const QString& installedRelative)
{
    const QDir program(programFolder);
    if (QFileInfo::exists(program.filePath(QString::fromLatin1(kDefaultsFileName))))
        return QDir::cleanPath(program.absolutePath());
    const QString installed = QDir::cleanPath(program.absoluteFilePath(installedRelative));
    // An empty relative path is never taken as the installed folder, and the isDir test rejects a
    // plain file of that name.
    if (!installedRelative.isEmpty() && QFileInfo(installed).isDir())
        return installed;
    return QDir::cleanPath(program.absolutePath());
}

QString dataFolder()
{
    return resolveDataFolder(QCoreApplication::applicationDirPath(), QStringLiteral(ZL604_DATA_FROM_PROGRAM));
}

QStringList windowIconFiles(const QString& dataFolder)
{
    const QDir data(dataFolder);
    // The first theme that holds any of the sizes wins, so the list never mixes pictures from both
    // places.
    for (const QString& theme : {data.filePath(QStringLiteral("icons/hicolor")),
                                 data.filePath(QStringLiteral("../icons/hicolor"))}) {
        QStringList files;
        for (const int size : {16, 24, 32, 48, 64}) {
            const QString file = QDir::cleanPath(theme + QStringLiteral("/%1x%1/apps/zl604tools.png").arg(size));
            if (QFileInfo::exists(file))
                files << file;
        }
        if (!files.isEmpty())
            return files;
    }
    return {};
}

} // namespace zl604
