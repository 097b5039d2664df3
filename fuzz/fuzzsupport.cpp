#include "fuzzsupport.h"

#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace zl604::fuzz {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void checkAt(bool holds, const char* what, const QByteArray& file, int line)
{
    if (holds)
        return;
    const QList<QByteArray> lines = file.split('\n');
    if (line >= 1 && line <= lines.size())
        std::fprintf(stderr, "line %d: %s\n", line, lines[line - 1].toPercentEncoding(" ,.:\"-+").constData());
    fail(what);
}

} // namespace zl604::fuzz

// The program's own locale differs from user to user; a fixed one keeps every
// run of a target the same. Targets that read numbers also try other locales.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return 0;
}
