#pragma once
// One reading of one Channel as the System delivers it: 44 bytes, little-endian,
// packed without padding. The field order is the wire contract with the device.

#include <QtGlobal>

#include <cstddef>

namespace zl604 {

inline constexpr int kChannelCount = 8;
inline constexpr int kKindCount = 3;   // 0 Angular Data, 1 Vector Length, 2 Vector Angle
inline constexpr int kTraceCount = 3;  // arrays keep three traces also for kind 0

enum class DataKind : int { AngularData = 0, VectorLength = 1, VectorAngle = 2 };
enum class ViewMode : int { Text = 0, PlotYt = 1, Histogram = 2, PlotDrift = 3, View3D = 4 };

struct MeasurementRecord {
    qint16 Channel = 0;        // 0..7
    qint16 SystemError = 0;    // 1 raises the error indicator
    qint32 VectorLengthX = 0;
    qint32 VectorLengthY = 0;
    qint32 VectorLengthZ = 0;
    float VectorAngleX = 0.0f; // radians
    float VectorAngleY = 0.0f;
    float VectorAngleZ = 0.0f;
    float AngularDataA = 0.0f; // degrees, horizontal
    float AngularDataB = 0.0f; // degrees, vertical
    qint32 PacketNumber = 0;
    qint32 TimeStamp = 0;      // microseconds as sent by the System

    // Value of trace t of data kind k as a double (the form every accumulator uses).
    [[nodiscard]] double value(int kind, int trace) const
    {
        switch (kind) {
        case 0: return trace == 0 ? AngularDataA : AngularDataB;
        case 1: return trace == 0 ? VectorLengthX : trace == 1 ? VectorLengthY : VectorLengthZ;
        default: return trace == 0 ? VectorAngleX : trace == 1 ? VectorAngleY : VectorAngleZ;
        }
    }
};

static_assert(sizeof(MeasurementRecord) == 44, "MeasurementRecord must stay 44 bytes");
static_assert(offsetof(MeasurementRecord, VectorLengthX) == 4);
static_assert(offsetof(MeasurementRecord, VectorAngleX) == 16);
static_assert(offsetof(MeasurementRecord, AngularDataA) == 28);
static_assert(offsetof(MeasurementRecord, PacketNumber) == 36);
static_assert(offsetof(MeasurementRecord, TimeStamp) == 40);

} // namespace zl604
