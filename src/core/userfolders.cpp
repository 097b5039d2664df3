/*
 * Picks the folder for the user's own files, falling back to the home folder when documents is
 * unusable.
 */
#include "core/userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zl604 {

QString userDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace zl604
