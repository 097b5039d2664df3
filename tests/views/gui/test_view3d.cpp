// 3D view: the Channel widgets, the cube painted into a picture (background,
// lit colour, extent, overlay, textures the right way round and modulated by the
// light), texture messages once per file, the frame switch, the angle labels,
// the right-click menu request, the hand-off chain from the intake, and the
// time a render takes.
#include "core/tickclock.h"
#include "core/versioninfo.h"
#include "processing/packetintake.h"
#include "properties/displayproperties.h"
#include "views/gui/view3d.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "nullintakeviews.h"
#include "qtprinters.h"
#include "scriptedprompter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>
#include <vector>

using namespace zl604;

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 100;
const QColor kBackground(0, 0, 0x40);   // default ColBack 0x400000
const QColor kRed(255, 0, 0);

// Solid colours of the test textures, face by face (front .. left).
const std::array<QColor, 6> kFaceColours{QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 255),
                                         QColor(255, 255, 0), QColor(255, 0, 255), QColor(0, 255, 255)};

// Hands the intake's 3D hand-offs to the view, as the main window does.
class ForwardingViews final : public zl604::testing::NullIntakeViews {
public:
    View3D* view = nullptr;
    void show3DAngles(int c, float a, float b) override { view->showAngles(c, a, b); }
    void setCubeAngles(int c, float a, float b, float rc) override { view->setCubeAngles(c, a, b, rc); }
    void renderCube(int c, bool overlay) override { view->renderCube(c, overlay); }
};

class View3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(m_dir.isValid());
        m_props = defaultDisplayProperties(QStringLiteral(ZL604_SOURCE_DIR) + QStringLiteral("/resources"));
        // The light beside the camera at full intensity: the face seen head-on
        // is lit to full brightness.
        View3DProperties& v = m_props.View3D;
        v.LightPosHor = 0.0F;
        v.LightPosVer = 0.0F;
        v.LightIntensity = 9;
        v.TextureVisible = 0;
        v.ColCube = 0x0000FF;  // red
        updateDerivedColours(m_props);
    }
    void TearDown() override { QLocale::setDefault(m_savedLocale); }

    // The view with Channel c's picture at kWidth x kHeight pixels.
    View3D& makeView(bool init = true)
    {
        m_view = std::make_unique<View3D>(m_props, m_prompter);
        for (int c = 0; c < kChannelCount; ++c)
            picture(c)->resize(kWidth, kHeight);
        if (init) {
            EXPECT_TRUE(m_view->init3D());
        }
        return *m_view;
    }

    QWidget* picture(int c) const { return m_view->findChild<QWidget*>(QStringLiteral("pic3D_%1").arg(c)); }
    QLabel* label(const char* stem, int c) const
    {
        return m_view->findChild<QLabel*>(QString::fromLatin1(stem) + QString::number(c));
    }

    // Six one-colour textures, or a texture split into a left and a right colour
    // for the back face (the one the default camera sees).
    void writeTextures(bool splitBack = false)
    {
        const std::array<QString*, 6> files{&m_props.View3D.TextureFileFront, &m_props.View3D.TextureFileBack,
                                            &m_props.View3D.TextureFileTop, &m_props.View3D.TextureFileBottom,
                                            &m_props.View3D.TextureFileRight, &m_props.View3D.TextureFileLeft};
        for (int f = 0; f < 6; ++f) {
            QImage texture(8, 8, QImage::Format_RGB32);
            texture.fill(kFaceColours[f]);
            if (f == 1 && splitBack)
                for (int y = 0; y < 8; ++y)
                    for (int x = 4; x < 8; ++x)
                        texture.setPixelColor(x, y, QColor(0, 0, 255));
            *files[f] = m_dir.filePath(QStringLiteral("face%1.bmp").arg(f));
            ASSERT_TRUE(texture.save(*files[f], "BMP"));
        }
        m_props.View3D.TextureVisible = 1;
    }

    static QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    QLocale m_savedLocale;
    QTemporaryDir m_dir;
    DisplayProperties m_props;
    zl604::testing::ScriptedPrompter m_prompter;
    std::unique_ptr<View3D> m_view;
};

} // namespace

TEST_F(View3DTest, EveryChannelHasItsFramePictureAndLabels)
{
    View3D& view = makeView(false);
    EXPECT_EQ(view.objectName(), QStringLiteral("picDisplay3D"));
    for (int c = 0; c < kChannelCount; ++c) {
        const auto* frame = view.findChild<QGroupBox*>(QStringLiteral("frp3D_%1").arg(c));
        ASSERT_NE(frame, nullptr) << c;
        EXPECT_EQ(frame->title(), channelPrefix(c));
        EXPECT_NE(picture(c), nullptr) << c;
        for (const char* stem : {"lbl3DTitleA_", "lbl3DAngleA_", "lbl3DTitleB_", "lbl3DAngleB_"})
            EXPECT_NE(label(stem, c), nullptr) << stem << c;
    }
}

TEST_F(View3DTest, CubeInTheLitColourOnTheBackgroundAndOfItsProjectedSize)
{
    View3D& view = makeView();
    EXPECT_TRUE(m_prompter.asked.isEmpty());  // the shipped textures are all there
    const QImage& image = view.image(0);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));

    // Half size of the square face: sqrt(3) / 3 of half the height, 28.87 pixels.
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_EQ(at(image, cx, cy), kRed);
    EXPECT_EQ(at(image, cx + 28, cy - 29), kRed);
    EXPECT_EQ(at(image, cx - 29, cy + 28), kRed);
    EXPECT_EQ(at(image, cx + 30, cy), kBackground);
    EXPECT_EQ(at(image, cx, cy - 30), kBackground);
    EXPECT_EQ(at(image, 0, 0), kBackground);
    EXPECT_EQ(at(image, kWidth - 1, kHeight - 1), kBackground);

    // Every Channel has its own cube.
    EXPECT_EQ(at(view.image(7), cx, cy), kRed);
}

TEST_F(View3DTest, LightIntensityAndPropertiesTakeEffectWhenApplied)
{
    View3D& view = makeView();
    m_props.View3D.LightIntensity = 0;  // attenuation 1.1: about a tenth of the light
    m_props.View3D.ColBack = 0x00FF00;  // green
    updateDerivedColours(m_props);
    view.applyProperties();
    const QImage& image = view.image(2);
    const QColor centre = at(image, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.red(), 12);
    EXPECT_LT(centre.red(), 26);
    EXPECT_EQ(centre.green(), 0);
    EXPECT_EQ(centre.blue(), 0);
    EXPECT_EQ(at(image, 0, 0), QColor(0, 255, 0));

    // The camera straight above sees the top face square in the middle.
    m_props.View3D.LightIntensity = 9;
    m_props.View3D.CameraPosVer = 90.0F;
    view.applyProperties();
    EXPECT_EQ(at(view.image(2), kWidth / 2, kHeight / 2).blue(), 0);
    EXPECT_GT(at(view.image(2), kWidth / 2, kHeight / 2).red(), 0);
    EXPECT_EQ(at(view.image(2), kWidth / 2 + 33, kHeight / 2), QColor(0, 255, 0));
}

TEST_F(View3DTest, OverlayDrawsOverThePreviousCubeAndPlainRenderClearsIt)
{
    View3D& view = makeView();
    const int x = kWidth / 2 + 28, y = kHeight / 2 - 28;  // a corner of the unturned square
    ASSERT_EQ(at(view.image(1), x, y), kRed);

    // Turned by 45 degrees the cube's top edge runs below that corner.
    view.setCubeAngles(1, static_cast<float>(std::numbers::pi / 4), 0.0F, 0.0F);
    view.renderCube(1, true);
    EXPECT_EQ(at(view.image(1), x, y), kRed);
    EXPECT_NE(at(view.image(1), kWidth / 2, kHeight / 2), kBackground);

    view.renderCube(1, false);
    EXPECT_EQ(at(view.image(1), x, y), kBackground);
    EXPECT_NE(at(view.image(1), kWidth / 2, kHeight / 2), kBackground);

    // The reset draws afresh as well: no overlay trail survives it.
    view.setCubeAngles(1, 0.0F, 0.0F, 0.0F);
    view.renderCube(1, true);
    view.setCubeAngles(1, static_cast<float>(std::numbers::pi / 4), 0.0F, 0.0F);
    view.resetView();
    EXPECT_EQ(at(view.image(1), x, y), kBackground);
}

TEST_F(View3DTest, TextureReadsTheRightWayRoundAndIsModulatedByTheLight)
{
    writeTextures(true);
    m_props.View3D.ColCube = 0xFFFFFF;
    View3D& view = makeView();
    EXPECT_TRUE(m_prompter.asked.isEmpty());
    const QImage& image = view.image(0);
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_EQ(at(image, cx - 10, cy), QColor(0, 255, 0));   // left half of the texture on the left
    EXPECT_EQ(at(image, cx + 10, cy), QColor(0, 0, 255));
    EXPECT_EQ(at(image, cx + 33, cy), kBackground);

    // Dim light: texture times the plain face colour.
    m_props.View3D.LightIntensity = 0;
    m_props.View3D.TextureVisible = 0;
    view.applyProperties();
    const QColor plain = at(view.image(0), cx, cy);
    ASSERT_LT(plain.green(), 40);
    m_props.View3D.TextureVisible = 1;
    view.applyProperties();
    const QColor textured = at(view.image(0), cx - 10, cy);
    EXPECT_EQ(textured.red(), 0);
    EXPECT_NEAR(textured.green(), plain.green(), 1);
    EXPECT_EQ(textured.blue(), 0);
    EXPECT_TRUE(m_prompter.asked.isEmpty());  // unchanged file names are not read again
}

TEST_F(View3DTest, MissingOrInvalidTextureGivesOneMessagePerFileAndAPlainFace)
{
    writeTextures();
    const QString missing = m_dir.filePath(QStringLiteral("missing.bmp"));
    const QString invalid = m_dir.filePath(QStringLiteral("invalid.bmp"));
    {
        QFile f(invalid);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a picture");
    }
    m_props.View3D.TextureFileBack = missing;
    m_props.View3D.TextureFileTop = invalid;
    m_props.View3D.TextureFileBottom = missing;   // the same file again: still one message
    m_props.View3D.ColCube = 0xFFFFFF;
    const QColor plainWhite(255, 255, 255);
    View3D& view = makeView();

    auto message = [](const QString& file) {
        return QStringLiteral("Missing or invalid texture file for the 3D display mode:\n\"") + file + QLatin1Char('"');
    };
    ASSERT_EQ(m_prompter.asked.size(), 2);  // once for all eight Channels
    EXPECT_EQ(m_prompter.asked[0].text, message(missing));
    EXPECT_EQ(m_prompter.asked[1].text, message(invalid));
    EXPECT_EQ(m_prompter.asked[0].title, versionInfo().productName);
    EXPECT_EQ(m_prompter.asked[0].icon, PromptIcon::Exclamation);

    // The back face (seen head-on) is drawn plain; a turned cube shows the
    // left face's texture, which did load.
    EXPECT_EQ(at(view.image(0), kWidth / 2, kHeight / 2), plainWhite);
    view.setCubeAngles(0, static_cast<float>(std::numbers::pi / 2), 0.0F, 0.0F);
    view.renderCube(0, false);
    EXPECT_EQ(at(view.image(0), kWidth / 2, kHeight / 2), kFaceColours[5]);

    // Applying unchanged names asks nothing; a newly named missing file once.
    view.applyProperties();
    EXPECT_EQ(m_prompter.asked.size(), 2);
    m_props.View3D.TextureFileLeft = m_dir.filePath(QStringLiteral("gone.bmp"));
    view.applyProperties();
    ASSERT_EQ(m_prompter.asked.size(), 3);
    EXPECT_EQ(m_prompter.asked[2].text, message(m_props.View3D.TextureFileLeft));
    EXPECT_EQ(at(view.image(0), kWidth / 2, kHeight / 2), plainWhite);  // left face now plain

    // A file that is put right is read again and shows.
    m_props.View3D.TextureFileBack = m_props.View3D.TextureFileRight;
    view.setCubeAngles(0, 0.0F, 0.0F, 0.0F);
    view.applyProperties();
    EXPECT_EQ(m_prompter.asked.size(), 3);
    EXPECT_EQ(at(view.image(0), kWidth / 2, kHeight / 2), kFaceColours[4]);
}

TEST_F(View3DTest, FrameSwitchReportsTheChannel)
{
    View3D& view = makeView(false);
    QSignalSpy spy(&view, &View3D::frameSwitched);
    EXPECT_TRUE(view.frameOn(2));
    view.findChild<QGroupBox*>(QStringLiteral("frp3D_2"))->setChecked(false);
    EXPECT_FALSE(view.frameOn(2));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    EXPECT_FALSE(spy[0][1].toBool());
}

TEST_F(View3DTest, RightButtonReleasedOverAPictureAsksForTheMenuOfItsChannel)
{
    View3D& view = makeView(false);
    QSignalSpy spy(&view, &View3D::contextMenuRequested);
    QTest::mouseClick(picture(5), Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(spy.size(), 0) << "the left button opens nothing";
    QTest::mousePress(picture(5), Qt::RightButton, {}, QPoint(10, 20));
    EXPECT_EQ(spy.size(), 0) << "the menu waits for the release";
    QTest::mouseRelease(picture(5), Qt::RightButton, {}, QPoint(10, 20));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 5);
    EXPECT_EQ(spy[0][1].toPoint(), picture(5)->mapToGlobal(QPoint(10, 20)));
}

TEST_F(View3DTest, IntakeTurnsTheCubeAndWritesTheAnglesOfTheLastReading)
{
    writeTextures();
    m_props.View3D.ColCube = 0xFFFFFF;
    View3D& view = makeView();
    EXPECT_EQ(label("lbl3DAngleA_", 4)->text(), QStringLiteral("?"));

    ForwardingViews views;
    views.view = &view;
    ManualClock clock;
    PacketIntake intake(m_props, clock, views);
    intake.setViewMode(ViewMode::View3D);
    intake.setRefreshRate3D(50);
    std::vector<MeasurementRecord> records(50);
    for (int i = 0; i < 50; ++i) {
        records[i].Channel = 4;
        records[i].AngularDataA = i == 49 ? 90.0F : 10.0F;   // "Single": the 50th reading counts
        records[i].AngularDataB = 180.0F;                    // no tilt
    }
    records[49].AngularDataB = 180.25F;
    intake.processBatch(records);

    EXPECT_EQ(label("lbl3DAngleA_", 4)->text(), QStringLiteral("90.000"));
    EXPECT_EQ(label("lbl3DAngleB_", 4)->text(), QStringLiteral("180.250"));
    // A 90 degrees: the left face looks at the camera.
    EXPECT_EQ(at(view.image(4), kWidth / 2, kHeight / 2), kFaceColours[5]);
    // Other Channels were not touched: their back face still faces the camera.
    EXPECT_EQ(at(view.image(3), kWidth / 2, kHeight / 2), kFaceColours[1]);
    EXPECT_EQ(label("lbl3DAngleA_", 3)->text(), QStringLiteral("?"));
}

TEST_F(View3DTest, RenderTimeOfEightTexturedCubes)
{
    // Pictures of the size the default window gives (4 x 2 frames), textured,
    // the default light from the side, three faces in view.
    m_props = defaultDisplayProperties(QStringLiteral(ZL604_SOURCE_DIR) + QStringLiteral("/resources"));
    m_props.View3D.CameraPosVer = 30.0F;
    updateDerivedColours(m_props);
    m_view = std::make_unique<View3D>(m_props, m_prompter);
    for (int c = 0; c < kChannelCount; ++c)
        picture(c)->resize(190, 150);
    ASSERT_TRUE(m_view->init3D());
    ASSERT_TRUE(m_prompter.asked.isEmpty());

    constexpr int kRounds = 50;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < kRounds; ++round)
        for (int c = 0; c < kChannelCount; ++c) {
            m_view->setCubeAngles(c, static_cast<float>(0.1 * round + c), static_cast<float>(0.05 * round), 0.0F);
            m_view->renderCube(c, false);
        }
    const double perCubeMs = static_cast<double>(timer.nsecsElapsed()) / 1e6 / (kRounds * kChannelCount);
    std::cout << "[ timing   ] one textured cube, 190 x 150: " << perCubeMs << " ms\n";
    RecordProperty("ms_per_cube", QString::number(perCubeMs, 'f', 3).toStdString());
    // At the fastest 3D refresh (1/50) and 500 readings per second on all eight
    // Channels the view draws 80 cubes a second; 2 ms each keeps that to a sixth
    // of one core.
    EXPECT_LT(perCubeMs, 2.0);

    // One second of readings at 500 per second on all eight Channels through the
    // intake at the fastest 3D refresh: 80 cubes with their labels.
    ForwardingViews views;
    views.view = m_view.get();
    ManualClock clock;
    PacketIntake intake(m_props, clock, views);
    intake.setViewMode(ViewMode::View3D);
    intake.setRefreshRate3D(50);
    std::vector<MeasurementRecord> second(500 * kChannelCount);
    for (std::size_t i = 0; i < second.size(); ++i) {
        second[i].Channel = static_cast<qint16>(i % kChannelCount);
        second[i].AngularDataA = static_cast<float>(i % 360);
        second[i].AngularDataB = 170.0F + static_cast<float>(i % 20);
    }
    timer.restart();
    intake.processBatch(second);
    const double secondMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::cout << "[ timing   ] one second of readings on 8 Channels at refresh 1/50: " << secondMs << " ms\n";
    EXPECT_EQ(label("lbl3DAngleA_", 7)->text(), QStringLiteral("39.000"));  // reading 3999 (Channel 8) of the batch
    EXPECT_LT(secondMs, 160.0);
}
