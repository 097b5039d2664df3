/*
 * Formats a capture's progress line and shows it on the error stream. Each show rewrites the line
 * in place with a carriage return and blank padding, and finish ends it with a newline.
 */
#include "cli/captureprogress.h"

#include "core/numberforms.h"

namespace zl604::cli {

QString captureProgressText(qint64 records, qint64 bytes, qint64 elapsedMs, const QLocale& locale)
{
    return forms::formatMask(static_cast<double>(records), u"###,###,###,###,##0", locale) +
           QStringLiteral(" records, ") +
           forms::formatMask(static_cast<double>(bytes) / 1024.0, u"###,###,###,###,##0 kB", locale) +
           QStringLiteral(", ") + forms::formatMask(static_cast<double>(elapsedMs) / 1000.0, u"#####0.0 s", locale);
}

void CaptureProgress::show(qint64 records, qint64 bytes, qint64 elapsedMs)
{
    if (!m_io.terminal)
        return;
    const QString text = captureProgressText(records, bytes, elapsedMs);
    // Blanks over what is left of a longer line before.
    m_io.err << '\r' << text << QString(std::max<qsizetype>(0, m_shownLength - text.size()), u' ');
    m_io.err.flush();
    // The length is kept so the next show can blank the tail of a longer old line, and so finish
    // knows whether a line is still open.
    m_shownLength = text.size();
}

void CaptureProgress::finish()
{
    if (m_shownLength == 0)
        return;
    m_io.err << '\n';
    m_io.err.flush();
    m_shownLength = 0;
}

} // namespace zl604::cli
