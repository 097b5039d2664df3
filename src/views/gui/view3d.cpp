/*
 * Builds a grid of framed cube pictures, one per Channel and four to a row, each with two angle
 * labels, and paints each Channel's cube into an off-screen image that its picture widget only
 * copies to the screen. The intake feeds a Channel through setCubeAngles, which stores a world
 * matrix, and showAngles, which sets the label texts; renderCube then paints the scene's visible
 * faces for that matrix. Textures are used only after init3D has set m_initialised. A resize
 * re-creates a picture's image and repaints its cube without overlay.
 */
#include "views/gui/view3d.h"

#include "core/gui/prompter.h"
#include "core/numberforms.h"
#include "core/versioninfo.h"
#include "properties/displayproperties.h"
#include "views/gui/cubepainter.h"
#include "views/gui/deviceimage.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

namespace zl604 {

// One Channel's picture: an off-screen image of the widget's size. The image is
// what the cube is painted on; the widget only shows it.
class CubePicture final : public QWidget {
public:
    explicit CubePicture(QWidget* parent) : QWidget(parent)
    {
        // paintEvent copies the whole image over the widget, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(16, 16);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    [[nodiscard]] QImage& image() { return m_image; }
    [[nodiscard]] const QImage& image() const { return m_image; }

    // Makes the image match the widget at its device pixels; true when it had
    // to be re-created (its content is lost and the cube must be drawn afresh).
    bool fitImage()
    {
        // An image that already fits is kept, and the cube drawn into it stays.
        if (fitsDevice(m_image, size(), devicePixelRatio()))
            return false;
        m_image = deviceImage(size(), devicePixelRatio());
        return true;
    }

    // Set by View3D::buildChannel; the event handlers skip them while they are empty.
    std::function<void()> onResized;
    std::function<void(const QPoint& globalPos)> onRightButtonReleased;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
    }
    void resizeEvent(QResizeEvent*) override
    {
        // The widget does not refit its image itself; the callback fits it and redraws the cube.
        if (onResized)
            onResized();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton && onRightButtonReleased)
            onRightButtonReleased(event->globalPosition().toPoint());
    }

private:
    QImage m_image;
};

namespace {
// Form of the angles on the labels: that of Angular Data in the Text view.
constexpr QStringView kAngleMask = u"##0.000";
// Frame c goes to row c / 4 and column c % 4, so Channel 5 sits in row 1, column 1.
constexpr int kFramesAcross = 4;
// Used for the outer grid margins and spacing; half of it (3) is used inside each frame.
constexpr int kMargin = 6;
// Shown on both angle labels until showAngles first writes a value.
const QString kUnknown = QStringLiteral("?");
} // namespace

View3D::View3D(const DisplayProperties& properties, Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_props(properties), m_prompter(prompter), m_scene(properties.View3D)
{
    setObjectName(QStringLiteral("picDisplay3D"));
    // A cube drawn before any setCubeAngles call is shown unturned.
    m_worlds.fill(cube::Mat4::identity());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setSpacing(kMargin);
    for (int c = 0; c < kChannelCount; ++c) {
        buildChannel(c);
        grid->addWidget(m_frames[c], c / kFramesAcross, c % kFramesAcross);
    }
}

View3D::~View3D() = default;

void View3D::buildChannel(int c)
{
    const QString index = QString::number(c);
    auto* frame = new QGroupBox(channelPrefix(c), this);
    frame->setObjectName(QStringLiteral("frp3D_") + index);
    // The frame's check box is the Channel's on/off switch.
    frame->setCheckable(true);
    frame->setChecked(true);
    // The toggle is passed on with the Channel index; frameOn reads the same checked state.
    connect(frame, &QGroupBox::toggled, this, [this, c](bool on) { emit frameSwitched(c, on); });

    auto* picture = new CubePicture(frame);
    picture->setObjectName(QStringLiteral("pic3D_") + index);
    // When the image had to be re-created its old content is gone, so the cube is drawn again
    // without overlay; renderCube's own fitImage then finds the image already fitting.
    picture->onResized = [this, c, picture] {
        if (picture->fitImage())
            renderCube(c, false);
    };
    picture->onRightButtonReleased = [this, c](const QPoint& globalPos) { emit contextMenuRequested(c, globalPos); };

    auto label = [frame](const QString& name, const QString& text, Qt::Alignment alignment) {
        auto* l = new QLabel(text, frame);
        l->setObjectName(name);
        l->setAlignment(alignment | Qt::AlignVCenter);
        return l;
    };
    QLabel* titleA = label(QStringLiteral("lbl3DTitleA_") + index, QStringLiteral("Angle A:"), Qt::AlignLeft);
    QLabel* angleA = label(QStringLiteral("lbl3DAngleA_") + index, kUnknown, Qt::AlignRight);
    QLabel* titleB = label(QStringLiteral("lbl3DTitleB_") + index, QStringLiteral("Angle B:"), Qt::AlignLeft);
    QLabel* angleB = label(QStringLiteral("lbl3DAngleB_") + index, kUnknown, Qt::AlignRight);
    // The width of -888.888 in the label form becomes both labels' minimum width, so the labels
    // keep that width as values change.
    const int valueWidth = QFontMetrics(angleA->font()).horizontalAdvance(forms::formatMask(-888.888, kAngleMask, m_locale));
    angleA->setMinimumWidth(valueWidth);
    angleB->setMinimumWidth(valueWidth);

    auto* labels = new QGridLayout;
    labels->addWidget(titleA, 0, 0);
    labels->addWidget(angleA, 0, 1);
    labels->addWidget(titleB, 1, 0);
    labels->addWidget(angleB, 1, 1);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(kMargin / 2, kMargin / 2, kMargin / 2, kMargin / 2);
    // Stretch 1 gives the picture all spare height; the labels keep their natural size.
    column->addWidget(picture, 1);
    column->addLayout(labels);

    m_frames[c] = frame;
    m_pictures[c] = picture;
    m_angleA[c] = angleA;
    m_angleB[c] = angleB;
}

bool View3D::init3D()
{
    m_scene = cube::CubeScene(m_props.View3D);
    loadTextures();
    // Set after loadTextures, so the renderCube calls below already paint with textures when
    // TextureVisible is 1.
    m_initialised = true;
    bool pictures = true;
    for (int c = 0; c < kChannelCount; ++c) {
        // A null image makes init3D return false, but the loop goes on and still draws every
        // Channel whose image exists.
        m_pictures[c]->fitImage();
        if (m_pictures[c]->image().isNull())
            pictures = false;
        else
            renderCube(c, false);
    }
    return pictures;
}

void View3D::loadTextures()
{
    // setFiles returns the files that could not be used; each gets its own prompt, so two bad
    // files give two messages.
    const QStringList failed = m_textures.setFiles(textureFiles(m_props.View3D));
    for (const QString& file : failed)
        m_prompter.ask(this, exclamation(versionInfo().productName,
                                         QStringLiteral("Missing or invalid texture file for the 3D display mode:\n\"") +
                                             file + QLatin1Char('"')));
}

void View3D::showAngles(int channel, float angleA, float angleB)
{
    // Out-of-range Channels are ignored here, in setCubeAngles and in renderCube.
    if (channel < 0 || channel >= kChannelCount)
        return;
    m_angleA[channel]->setText(forms::formatMask(angleA, kAngleMask, m_locale));
    m_angleB[channel]->setText(forms::formatMask(angleB, kAngleMask, m_locale));
}

void View3D::setCubeAngles(int channel, float radiansA, float radiansB, float radiansC)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    // Only stored; nothing is drawn until renderCube is called.
    m_worlds[channel] = cube::cubeWorld(radiansA, radiansB, radiansC);
}

void View3D::renderCube(int channel, bool overlay)
{
    if (channel < 0 || channel >= kChannelCount)
        return;
    CubePicture* picture = m_pictures[channel];
    // Covers a picture that has not been fitted yet, so the first draw may happen before any
    // resize.
    if (picture->fitImage())
        overlay = false;  // a new image has nothing to draw over
    QImage& image = picture->image();
    if (image.isNull())
        return;
    CubePaintOptions options;
    options.background = QColor::fromRgb(m_props.View3D.ColBackRenderer);
    options.overlay = overlay;
    // Textures are used only once init3D has run and only when TextureVisible is exactly 1.
    options.textures = m_initialised && m_props.View3D.TextureVisible == 1 ? &m_textures : nullptr;
    // The scene in the picture's logical pixels; the painter fills in the device pixels.
    const QSize size = logicalSize(image);
    paintCube(image, m_scene.visibleFaces(m_worlds[channel], size.width(), size.height()), options);
    picture->update();
}

void View3D::applyProperties()
{
    m_scene = cube::CubeScene(m_props.View3D);
    // Before init3D, texture reading is left to init3D itself.
    if (m_initialised)
        loadTextures();
    resetView();
}

void View3D::resetView()
{
    for (int c = 0; c < kChannelCount; ++c)
        renderCube(c, false);
}

// at() throws std::out_of_range for a bad Channel, unlike the methods above, which ignore it.
bool View3D::frameOn(int channel) const { return m_frames.at(channel)->isChecked(); }

const QImage& View3D::image(int channel) const { return m_pictures.at(channel)->image(); }

} // namespace zl604
