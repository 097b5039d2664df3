#pragma once
// The program's command line: --help, --version, the simulated System's rate,
// connecting at start and another configuration file. Parsed before the window
// system is asked for a display, so that the answers to --help, --version and a
// wrong command line need none.

#include <QString>
#include <QStringList>

#include <optional>

namespace zl604 {

enum class StartAction {
    Run,      // start the program with the options below
    Help,     // print `text` on standard output, exit 0
    Version,  // print `text` on standard output, exit 0
    Refuse,   // print `text` on standard error, exit 2
};

struct StartOptions {
    StartAction action = StartAction::Run;
    QString text;
    // Records per second and Channel of the simulated System (its sampling
    // instants per second); none: the System's own rate.
    std::optional<double> simulatedRate;
    // Connect to the first System the search at start finds.
    bool connect = false;
    // The configuration file instead of the per-user one (absolute); empty: the per-user one.
    QString settingsFile;
};

inline constexpr double kMaxStartSimulatedRate = 100000.0;
inline constexpr int kStartExitRefused = 2;

// `arguments` as the process got them, the program first. The window system's
// own options (-platform, -style, -display ...) are let through for the
// application object that takes them.
[[nodiscard]] StartOptions parseStartOptions(const QStringList& arguments);

// 0 for Run, Help and Version; kStartExitRefused for Refuse.
[[nodiscard]] int startExitCode(const StartOptions& options);

} // namespace zl604
