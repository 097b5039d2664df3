// The file-dialog filters of the program ("Description|patterns|...") as Qt's
// file dialog gets them: the patterns after each '|' decide which files are
// offered, also where the description names other ones in its parentheses.

#include "core/gui/prompter.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace zl604;

namespace {

struct FilterCase {
    const char* filter;
    const char* expected;
};

TEST(QtPrompterFilter, ProgramFiltersBecomeQtFilters)
{
    const FilterCase cases[] = {
        // description and pattern agree: the description is all Qt needs
        {"P Properties File (*.pro)|*.pro", "P Properties File (*.pro)"},
        {"Z Drift Chart File (*.dri)|*.dri|Z Histogram Chart File (*.his)|*.his",
         "Z Drift Chart File (*.dri);;Z Histogram Chart File (*.his)"},
        // the description names another pattern: the one after '|' must follow
        {"P Texture File (*.bmb)|*.bmp", "P Texture File (*.bmb) (*.bmp)"},
        // no parentheses at all
        {"Bitmaps|*.bmp", "Bitmaps (*.bmp)"},
        // several patterns are separated by ';' after '|', by blanks for Qt
        {"Pictures|*.bmp;*.dib", "Pictures (*.bmp *.dib)"},
        {"Pictures (*.bmp;*.dib)|*.bmp;*.dib", "Pictures (*.bmp;*.dib) (*.bmp *.dib)"},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(QtPrompter::toQtFilter(QString::fromLatin1(c.filter)), QString::fromLatin1(c.expected))
            << c.filter;
}

// The names of the files Qt's own (non-native) dialog offers in `folder`
// under the first filter of `qtFilter`.
QStringList offeredFiles(const QString& folder, const QString& qtFilter)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(qtFilter);
    dialog.setDirectory(folder);
    auto* model = dialog.findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    if (model == nullptr)
        return {QStringLiteral("<no file system model>")};
    const QModelIndex root = model->index(folder);
    // The model reads the folder in a thread of its own.
    (void)QTest::qWaitFor([&] { return !model->canFetchMore(root) && model->rowCount(root) > 0; }, 5000);
    QTest::qWait(50);
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        // Files that do not match are either left out or shown disabled.
        if (model->flags(index).testFlag(Qt::ItemIsEnabled))
            names << model->fileName(index);
    }
    names.sort();
    return names;
}

TEST(QtPrompterFilter, DialogOffersThePatternsAfterTheBar)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"a.bmp", "b.bmb", "c.dib", "d.pro"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    const struct {
        const char* filter;
        QStringList offered;
    } cases[] = {
        {"P Texture File (*.bmb)|*.bmp", {QStringLiteral("a.bmp")}},
        {"P Properties File (*.pro)|*.pro", {QStringLiteral("d.pro")}},
        {"Pictures|*.bmp;*.dib", {QStringLiteral("a.bmp"), QStringLiteral("c.dib")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(offeredFiles(dir.path(), QtPrompter::toQtFilter(QString::fromLatin1(c.filter))), c.offered)
            << c.filter;
}

} // namespace
