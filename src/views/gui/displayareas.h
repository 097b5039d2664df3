#pragma once
// The main window's display areas, one shown at a time: the Text view
// (picDisplayText), the Y/t strips with the drift progress above them
// (picDisplayYt, also the drift view's area), the noise analysis
// (picDisplayNoiseAnalysis) and the 3D view (picDisplay3D). The stack's minimum
// size is the largest of the views' smallest legible sizes, so switching views
// never makes the window grow.
//
// It is also what the intake hands its completed blocks to (IntakeViews): the
// views only draw what the intake decided.

#include "processing/intakeclient.h"
#include "processing/measurementrecord.h"

#include <QStackedWidget>

class QProgressBar;

namespace zl604 {

class NoiseView;
class PacketIntake;
class Prompter;
class TextView;
class View3D;
class YtView;
struct DisplayProperties;

class DisplayAreas final : public QStackedWidget, public IntakeViews {
    Q_OBJECT
public:
    // The properties and the intake must outlive the areas.
    DisplayAreas(DisplayProperties& properties, const PacketIntake& intake, Prompter& prompter,
                 QWidget* parent = nullptr);
    ~DisplayAreas() override;

    [[nodiscard]] TextView* textView() const { return m_text; }
    [[nodiscard]] YtView* ytView() const { return m_yt; }
    [[nodiscard]] NoiseView* noiseView() const { return m_noise; }
    [[nodiscard]] View3D* view3D() const { return m_3d; }
    [[nodiscard]] QProgressBar* driftTotal() const { return m_driftTotal; }
    [[nodiscard]] QProgressBar* driftNext() const { return m_driftNext; }

    // Shows the area of a display mode; the drift progress shows in the drift view only.
    void showMode(ViewMode mode);
    // The view a display mode shows (what an image of the view is taken from).
    [[nodiscard]] QWidget* view(ViewMode mode) const;

    // Every view takes the display properties again.
    void applyProperties();
    // The data kind the Y/t and noise-analysis views label and scale for.
    void setDataKind(int kind);
    // What the view of a mode has shown is cleared (the drift view's strips
    // belong to the drift measurement).
    void resetView(ViewMode mode);

    // IntakeViews
    void textRowUpdate(int channel) override;
    void clearYtStrip(int channel) override;
    void drawYtBlock(int kind, int channel) override;
    void refreshYtStrip(int channel) override;
    void drawHistogram(int trace) override;
    void refreshNoiseInfo() override;
    void show3DAngles(int channel, float angleA, float angleB) override;
    void setCubeAngles(int channel, float radiansA, float radiansB, float radiansC) override;
    void renderCube(int channel, bool overlay) override;

private:
    QWidget* buildYtArea(DisplayProperties& properties, const PacketIntake& intake);

    TextView* m_text = nullptr;
    YtView* m_yt = nullptr;
    NoiseView* m_noise = nullptr;
    View3D* m_3d = nullptr;
    QWidget* m_driftProgress = nullptr;
    QProgressBar* m_driftTotal = nullptr;
    QProgressBar* m_driftNext = nullptr;
};

} // namespace zl604
