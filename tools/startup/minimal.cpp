// The yardstick of the start-up measurement: a Qt Widgets program that shows one
// empty main window of the program's first-start size and nothing else.
#include "startupprobe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(800, 454);
    zl604::armStartupProbe(window);
    window.show();
    return app.exec();
}
