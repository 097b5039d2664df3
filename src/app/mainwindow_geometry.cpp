// frmMain's outer geometry: the store keeps the frame's position and size. Qt
// places a window by its frame but sizes it by what lies inside the frame, and
// the window system tells the frame only once the window is shown, so the
// stored size is fitted again as soon as the frame is known.
#include "app/mainwindow.h"

#include <QMoveEvent>
#include <QResizeEvent>

namespace zl604 {

void MainWindow::setOuterGeometry(const QRect& outer)
{
    move(outer.topLeft());
    m_pendingOuterSize = outer.size();
    m_appliedFrame = frameMarginsNow();
    resize(m_pendingOuterSize.shrunkBy(m_appliedFrame));
}

QMargins MainWindow::frameMarginsNow() const
{
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

void MainWindow::followFrame()
{
    if (!isVisible())
        return;
    const QMargins frame = frameMarginsNow();
    if (!m_pendingOuterSize.isEmpty() && frame != m_appliedFrame) {
        m_appliedFrame = frame;
        resize(m_pendingOuterSize.shrunkBy(frame));
    }
    if (!frame.isNull()) {
        m_pendingOuterSize = QSize();
        // A maximised window may lose its frame; the normal one is what is stored.
        if (windowState() == Qt::WindowNoState)
            m_normalFrame = frame;
    }
}

QRect MainWindow::normalOuterGeometry() const
{
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return frameGeometry();
    const QMargins frame = m_normalFrame.isNull() ? frameMarginsNow() : m_normalFrame;
    return normalGeometry().marginsAdded(frame);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    followFrame();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    followFrame();
}

} // namespace zl604
