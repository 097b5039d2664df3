// The second yardstick of the start-up measurement: the least a program can do
// that starts the way zl604tools must. The hourglass pointer is set, an info
// notice with a few lines of text (one bold) is shown and repainted before the
// main window is made, then a main window with a menu bar and one line of text
// replaces it. What zl604tools takes beyond this is its own cost; what this
// takes beyond minimal.cpp is the cost of the start-up sequence itself.
#include "startupprobe.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto* notice = new QDialog;
    auto* lines = new QVBoxLayout(notice);
    auto* title = new QLabel(QStringLiteral("Magnetic Measuring System"), notice);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    lines->addWidget(title);
    for (const char* text : {"Version 1.00.00", "Copyright (c) Company", "https://example.com",
                             "Physical Memory: 1,000,000 kB"})
        lines->addWidget(new QLabel(QString::fromLatin1(text), notice));
    notice->setModal(false);
    notice->show();
    notice->repaint();
    QApplication::processEvents();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Sequence"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QLabel(QStringLiteral("No System connected"), &window));
    window.resize(800, 454);

    delete notice;
    QApplication::restoreOverrideCursor();
    zl604::armStartupProbe(window);
    window.show();
    return app.exec();
}
