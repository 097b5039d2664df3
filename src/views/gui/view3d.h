#pragma once
// The 3D view (picDisplay3D): for each Channel a framed picture with a cube
// turned by the Channel's Angular Data and the two angle labels. The packet
// intake decides when a Channel is due; the core scene says which faces are
// seen, where and how bright; this widget paints them into off-screen pictures
// with a small software renderer, so no 3D device is needed.

#include "processing/measurementrecord.h"
#include "views/cubescene.h"
#include "views/gui/cubetextures.h"

#include <QImage>
#include <QLocale>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;

namespace zl604 {

struct DisplayProperties;
class Prompter;
class CubePicture;

class View3D : public QWidget {
    Q_OBJECT

public:
    View3D(const DisplayProperties& properties, Prompter& prompter, QWidget* parent = nullptr);
    ~View3D() override;

    // The start-up set-up of all eight Channels: scene from the 3D properties,
    // the six face textures (read once for all Channels; one message per file
    // that cannot be read), pictures cleared and the cubes drawn. False when a
    // Channel's picture could not be created: the 3D view is then unavailable.
    [[nodiscard]] bool init3D();

    // The angles (degrees) the intake took, on the Channel's labels ("##0.000").
    void showAngles(int channel, float angleA, float angleB);
    // The Channel's world turn (radians, as the intake prepares them).
    void setCubeAngles(int channel, float radiansA, float radiansB, float radiansC);
    // Draws the Channel's cube; with overlay the previous picture is kept below.
    void renderCube(int channel, bool overlay);

    // After the 3D properties changed: background, cube colour, camera and light
    // take effect at once, textures whose file names changed are read again (one
    // message per file that cannot be read), and every cube is drawn afresh.
    void applyProperties();

    // The reset commands: every cube drawn afresh at its last angles, without
    // what overlay left behind.
    void resetView();

    // The on/off switch of a Channel's frame (the intake skips Channels that are off).
    [[nodiscard]] bool frameOn(int channel) const;
    [[nodiscard]] const QImage& image(int channel) const;
    [[nodiscard]] const cube::CubeScene& scene() const { return m_scene; }

signals:
    // The user switched a Channel's frame on or off.
    void frameSwitched(int channel, bool on);
    // The right mouse button was released over a Channel's picture.
    void contextMenuRequested(int channel, const QPoint& globalPos);

private:
    void buildChannel(int channel);
    void loadTextures();

    const DisplayProperties& m_props;
    Prompter& m_prompter;
    QLocale m_locale;
    bool m_initialised = false;

    cube::CubeScene m_scene;
    CubeTextures m_textures;
    std::array<cube::Mat4, kChannelCount> m_worlds{};

    std::array<QGroupBox*, kChannelCount> m_frames{};
    std::array<CubePicture*, kChannelCount> m_pictures{};
    std::array<QLabel*, kChannelCount> m_angleA{};
    std::array<QLabel*, kChannelCount> m_angleB{};
};

} // namespace zl604
