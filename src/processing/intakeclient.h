#pragma once
// What the packet intake hands on. The intake decides what is due and when; the
// receivers (views, capture writer, drift measurement) only carry it out.

#include "processing/measurementrecord.h"

#include <QtGlobal>

namespace zl604 {

class IntakeViews {
public:
    virtual ~IntakeViews() = default;

    // Text view: the means, minima and maxima of Channel c are due (the intake's
    // text sums hold the means during this call).
    virtual void textRowUpdate(int channel) = 0;

    // Y/t view: a 64-point block of Channel c is complete.
    virtual void clearYtStrip(int channel) = 0;
    virtual void drawYtBlock(int kind, int channel) = 0; // draw with new data
    virtual void refreshYtStrip(int channel) = 0;

    // Noise analysis: a complete sample set of trace t is ready to be turned into
    // a histogram, drawn and its picture refreshed.
    virtual void drawHistogram(int trace) = 0;
    virtual void refreshNoiseInfo() = 0;

    // 3D view of Channel c: the angles in degrees as shown on the labels, then the
    // angles in radians for the cube, then the redraw.
    virtual void show3DAngles(int channel, float angleA, float angleB) = 0;
    virtual void setCubeAngles(int channel, float radiansA, float radiansB, float radiansC) = 0;
    virtual void renderCube(int channel, bool overlay) = 0;
};

// Takes every hand-off and does nothing with it: the intake's receiver while
// there are no views (before the window has made them, without a window at
// all). Others derive from it to take only the hand-offs they need.
class NullIntakeViews : public IntakeViews {
public:
    void textRowUpdate(int) override {}
    void clearYtStrip(int) override {}
    void drawYtBlock(int, int) override {}
    void refreshYtStrip(int) override {}
    void drawHistogram(int) override {}
    void refreshNoiseInfo() override {}
    void show3DAngles(int, float, float) override {}
    void setCubeAngles(int, float, float, float) override {}
    void renderCube(int, bool) override {}
};

class CaptureSink {
public:
    virtual ~CaptureSink() = default;
    // Appends the capture line of the record when its Channel is selected.
    virtual void captureRecord(const MeasurementRecord& record) = 0;
};

class DriftSink {
public:
    virtual ~DriftSink() = default;
    // One record of a running drift measurement; nowMs is shared by the batch.
    virtual void accumulateDriftRecord(const MeasurementRecord& record, qint64 nowMs) = 0;
};

} // namespace zl604
