/*
 * About window built in code. The short constructor passes the machine's memory and an empty
 * opener to the full one, which runs buildWindow to lay out named labels and then fillTexts to
 * fill them by object name from versionInfo(). fillTexts finds its labels with findChild, so it
 * must run after buildWindow has made them. The web address is a plain label styled as a link; the
 * event filter turns a left-button release inside it into a call of m_opener. Return, Enter and
 * Escape all close the window with accept.
 */
#include "core/gui/infowindow.h"

#include "core/numberforms.h"
#include "core/systemmemory.h"
#include "core/versioninfo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zl604 {

namespace {
QLabel* makeLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}
} // namespace

InfoWindow::InfoWindow(QWidget* parent)
    : InfoWindow(totalPhysicalMemory(), UrlOpener{}, parent)
{
}

InfoWindow::InfoWindow(std::optional<quint64> physicalMemoryBytes, UrlOpener opener, QWidget* parent)
    : QDialog(parent), m_opener(std::move(opener))
{
    // An empty opener from the caller falls back to the desktop's handler, so m_opener is callable
    // once construction ends.
    if (!m_opener)
        m_opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    setObjectName(QStringLiteral("frmInfo"));
    buildWindow();
    fillTexts(physicalMemoryBytes);
}

QString InfoWindow::physicalMemoryText(std::optional<quint64> bytes)
{
    const QString prefix = QStringLiteral("Physical Memory: ");
    if (!bytes)
        return prefix + QStringLiteral("?");
    // Bytes become kB by dividing by 1024 before the mask groups the digits; e.g. 8589934592 bytes
    // give 8388608 kB.
    return prefix + forms::formatMask(static_cast<double>(*bytes) / 1024.0, u"###,###,##0 kB", QLocale());
}

void InfoWindow::buildWindow()
{
    auto* icon = makeLabel(this, QStringLiteral("imgIcon"));
    // Without an application icon the style's information icon is used, so the icon label still
    // shows a picture.
    const QIcon appIcon = QApplication::windowIcon().isNull()
                              ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                              : QApplication::windowIcon();
    icon->setPixmap(appIcon.pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* texts = new QVBoxLayout;
    QLabel* title0 = makeLabel(this, QStringLiteral("lblTitle_0"));
    QFont titleFont = title0->font();
    titleFont.setBold(true);
    // The first title line is bold and 20% larger than the label's default font.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title0->setFont(titleFont);
    texts->addWidget(title0);
    texts->addWidget(makeLabel(this, QStringLiteral("lblTitle_1")));
    texts->addWidget(makeLabel(this, QStringLiteral("lblTitle_2")));
    texts->addWidget(makeLabel(this, QStringLiteral("lblFirmenname")));

    m_url = makeLabel(this, QStringLiteral("lblUrl"));
    QFont urlFont = m_url->font();
    urlFont.setUnderline(true);
    m_url->setFont(urlFont);
    QPalette urlPalette = m_url->palette();
    // Link colour, underline and hand cursor make the label look like a link; it holds no link
    // markup, so clicks reach the code only through the event filter.
    urlPalette.setColor(QPalette::WindowText, urlPalette.color(QPalette::Link));
    m_url->setPalette(urlPalette);
    m_url->setCursor(Qt::PointingHandCursor);
    m_url->installEventFilter(this);
    texts->addWidget(m_url);
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(8);
    top->addLayout(texts, 1);

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("linSeparator"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeLabel(this, QStringLiteral("lblPhysMem")), 1);
    bottom->addWidget(m_ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(separator);
    layout->addLayout(bottom);
    // The window takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void InfoWindow::fillTexts(std::optional<quint64> physicalMemoryBytes)
{
    const VersionInfo& vi = versionInfo();
    const QLocale locale;
    setWindowTitle(vi.productName + QStringLiteral(" - Info"));
    findChild<QLabel*>(QStringLiteral("lblFirmenname"))->setText(vi.companyName);
    findChild<QLabel*>(QStringLiteral("lblTitle_0"))->setText(vi.fileDescription + QLatin1Char(' ') + vi.modelName);
    // The "00" masks keep minor and revision at two digits, e.g. major 1, minor 5, revision 3 read
    // 1.05.03.
    findChild<QLabel*>(QStringLiteral("lblTitle_1"))
        ->setText(vi.productName + QStringLiteral(", Version ") + forms::formatMask(vi.major, u"##0", locale)
                  + QLatin1Char('.') + forms::formatMask(vi.minor, u"00", locale) + QLatin1Char('.')
                  + forms::formatMask(vi.revision, u"00", locale));
    findChild<QLabel*>(QStringLiteral("lblTitle_2"))->setText(QStringLiteral("Copyright (c) ") + vi.companyName);
    findChild<QLabel*>(QStringLiteral("lblPhysMem"))->setText(physicalMemoryText(physicalMemoryBytes));
    m_url->setText(vi.url);
}

void InfoWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Escape also accepts, so a window closed by any of these keys ends with the Accepted
        // result.
        accept();
        return;
    default:
        // Every other key is swallowed: the window has nothing to do with it.
        event->accept();
        return;
    }
}

bool InfoWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_url && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a release inside the label counts, so pressing on the address and dragging off it
        // opens nothing.
        if (mouse->button() == Qt::LeftButton && m_url->rect().contains(mouse->position().toPoint())) {
            m_opener(QUrl(m_url->text(), QUrl::TolerantMode));
            // Consuming the release keeps it from going further.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zl604
