#pragma once
// A receiver of the intake's hand-offs that ignores them all; tests override
// only the hand-offs they look at.

#include "processing/intakeclient.h"

namespace zl604::testing {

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

} // namespace zl604::testing
