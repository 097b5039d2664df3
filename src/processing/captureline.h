#pragma once
// The data line of the capture file written straight into a byte buffer. The
// settings and the locale are turned into bytes once, when a capture starts, so
// a line costs only the conversion of its numbers: no temporary texts, no locale
// query and no code-page conversion per value.

#include "processing/measurementrecord.h"

#include <QLocale>
#include <QtGlobal>

#include <string>

namespace zl604 {

struct CaptureSettings;

class CaptureLineFormat {
public:
    CaptureLineFormat(const CaptureSettings& settings, const QLocale& locale);

    // Writes the record's line with its line end at out and returns the end.
    // Needs maxLineBytes() of room (bytes behind the end may be overwritten);
    // the Channel is not checked here.
    char* write(char* out, const MeasurementRecord& record) const;

    // The room a line needs: its longest form and the scratch space behind it.
    [[nodiscard]] qsizetype maxLineBytes() const { return m_maxLineBytes; }

private:
    // The line with separators of type Separator (a byte, or the bytes).
    template <typename Separator>
    char* writeWith(char* out, const MeasurementRecord& record, Separator delimiter, Separator point) const;

    std::string m_delimiter;
    std::string m_eol;
    std::string m_decimalPoint;
    bool m_angularData;
    bool m_vectorLength;
    bool m_vectorAngle;
    bool m_systemError;
    bool m_packetNumber;
    bool m_timeStamp;
    qsizetype m_maxLineBytes = 0;
};

} // namespace zl604
