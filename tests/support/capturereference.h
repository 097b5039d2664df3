#pragma once
// The capture line as the program first formatted it, kept as the reference the
// faster writer is held against: QString pieces, the locale's decimal point per
// value, printf's %.7G for singles. Slow, but plainly right.

#include "processing/capturefile.h"
#include "singletextreference.h"

#include <QLocale>
#include <QString>

namespace zl604::testing {

inline QString referenceCaptureDataLine(const CaptureSettings& s, const MeasurementRecord& r, const QLocale& locale)
{
    QString line = QString::number(r.Channel);
    const auto integer = [&](qint64 value) {
        line += s.delimiter;
        line += QString::number(value);
    };
    const auto single = [&](float value) {
        line += s.delimiter;
        line += referenceSingleText(value, locale);
    };
    if (s.angularData) {
        single(r.AngularDataA);
        single(r.AngularDataB);
    }
    if (s.vectorLength) {
        integer(r.VectorLengthX);
        integer(r.VectorLengthY);
        integer(r.VectorLengthZ);
    }
    if (s.vectorAngle) {
        single(r.VectorAngleX);
        single(r.VectorAngleY);
        single(r.VectorAngleZ);
    }
    if (s.systemError)
        integer(r.SystemError);
    if (s.packetNumber)
        integer(r.PacketNumber);
    if (s.timeStamp)
        integer(r.TimeStamp);
    line += s.eol;
    return line;
}

} // namespace zl604::testing
