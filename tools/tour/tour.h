#pragma once
// The screenshot tour: connects the main window to the simulated System, walks
// through every view and data kind and opens every window and dialog, writing
// one picture of each into the output folder. The windows are the program's
// own, driven through their commands as the user would give them.

#include <QDir>
#include <QString>

class QWidget;

namespace zl604 {
class MainWindow;
class KvxZL604Comm;
class Prompter;
class TickClock;
class AdminPassword;
} // namespace zl604

namespace zl604::tour {

struct TourOptions {
    QDir out;
    bool minimumSize = false;  // every window at its minimum size
    int settleMs = 1500;       // time for data to arrive before a picture
};

struct TourParts {
    MainWindow* main = nullptr;
    KvxZL604Comm* bus = nullptr;  // the simulated System, for the uploader
    Prompter* prompter = nullptr;
    QString* nextOpenFile = nullptr;  // the file the next open-file dialog answers with
    const TickClock* clock = nullptr;
    const AdminPassword* password = nullptr;
};

class Tour {
public:
    Tour(TourOptions options, TourParts parts);

    // Every step in turn; false when a step could not be taken (the log says which).
    bool run();

private:
    void views();
    void histogramCharts();
    void wideHistogram(QWidget* window);
    void drift();
    void cursors();
    void properties();
    void settings();
    void dialogs();
    void replay();

    // A picture of a top-level window (at its minimum size in that state).
    void shot(QWidget* window, const QString& name);
    void fail(const QString& what);

    TourOptions m_options;
    TourParts m_parts;
    bool m_ok = true;
    int m_shots = 0;
};

// Lets the event loop run for a while.
void wait(int milliseconds);

} // namespace zl604::tour
