// The program's command line: what each argument list starts, which lists are
// refused and with what, and the window system's own options passed through.
#include "app/startoptions.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace zl604;

namespace {

// One row of the table: name becomes the test's suffix, and the other fields are the expected
// parse result. A textPart of "" matches any text, because QString::contains is true for an empty
// string.
struct Case {
    const char* name;
    QStringList arguments;  // after the program
    StartAction action;
    std::optional<double> rate;
    bool connect;
    const char* textPart;   // Refuse: part of the reason; Help, Version: part of the text
};

StartOptions parse(const QStringList& arguments)
{
    // The first list entry stands for the program itself, as in argv. The cases therefore list
    // only what follows it.
    return parseStartOptions(QStringList{QStringLiteral("/usr/bin/zl604tools")} + arguments);
}

class StartOptionsTable : public ::testing::TestWithParam<Case> {};

TEST_P(StartOptionsTable, ActionOptionsAndText)
{
    const Case& c = GetParam();
    // No row gives a usable settings file, so settingsFile must stay empty for every row,
    // including the refused ones.
    const StartOptions options = parse(c.arguments);
    EXPECT_EQ(options.action, c.action);
    EXPECT_EQ(options.simulatedRate, c.rate);
    EXPECT_EQ(options.connect, c.connect);
    EXPECT_TRUE(options.settingsFile.isEmpty());
    EXPECT_TRUE(options.text.contains(QString::fromUtf8(c.textPart))) << options.text.toStdString();
    // Refusals exit with 2, and every other action exits with 0. A refusal's text is framed by the
    // program name in front and the help hint at the end.
    EXPECT_EQ(startExitCode(options), c.action == StartAction::Refuse ? 2 : 0);
    if (c.action == StartAction::Refuse) {
        EXPECT_TRUE(options.text.startsWith(QStringLiteral("zl604tools: ")) &&
                    options.text.endsWith(QStringLiteral("Try 'zl604tools --help'.\n")))
            << options.text.toStdString();
    }
}

const auto kNone = std::optional<double>{};

// The rows pin the rate limits. 100000 is accepted, 100001 is refused, and 0 is refused as not
// above 0. -5 and inf are refused with the value quoted back. -h after --connect still gives Help.
// -platform, -style and -reverse are not refused, and --connect after them is still read.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartOptionsTable,
    ::testing::Values(
        Case{"Nothing", {}, StartAction::Run, kNone, false, ""},
        Case{"Connect", {"--connect"}, StartAction::Run, kNone, true, ""},
        Case{"Rate", {"--simulated-rate", "2000"}, StartAction::Run, 2000.0, false, ""},
        Case{"RateWithEquals", {"--simulated-rate=12.5", "--connect"}, StartAction::Run, 12.5, true, ""},
        Case{"RateAtTheLimit", {"--simulated-rate", "100000"}, StartAction::Run, 100000.0, false, ""},
        Case{"WindowSystemOptionsPassThrough",
             {"-platform", "offscreen", "-style", "Fusion", "-reverse", "--connect"},
             StartAction::Run, kNone, true, ""},
        Case{"Help", {"--help"}, StartAction::Help, kNone, false, "--simulated-rate <N>"},
        Case{"ShortHelpWinsOverTheRest", {"--connect", "-h"}, StartAction::Help, kNone, false, "--settings <FILE>"},
        Case{"Version", {"--version"}, StartAction::Version, kNone, false, "zl604tools 1.0.0 (ZL604Tools)\n"},
        Case{"ShortVersion", {"-v"}, StartAction::Version, kNone, false, "zl604tools "},
        Case{"UnknownOption", {"--connnect"}, StartAction::Refuse, kNone, false, "Unknown option 'connnect'"},
        Case{"MissingRate", {"--simulated-rate"}, StartAction::Refuse, kNone, false, "Missing value after"},
        Case{"RateNotANumber", {"--simulated-rate", "fast"}, StartAction::Refuse, kNone, false, "not 'fast'"},
        Case{"RateZero", {"--simulated-rate", "0"}, StartAction::Refuse, kNone, false, "above 0"},
        Case{"RateNegative", {"--simulated-rate=-5"}, StartAction::Refuse, kNone, false, "not '-5'"},
        Case{"RateAboveTheLimit", {"--simulated-rate", "100001"}, StartAction::Refuse, kNone, false, "at most 100000"},
        Case{"RateInfinite", {"--simulated-rate", "inf"}, StartAction::Refuse, kNone, false, "not 'inf'"},
        Case{"EmptySettings", {"--settings", ""}, StartAction::Refuse, kNone, false, "--settings wants a file name"},
        Case{"StrayArgument", {"--connect", "run.dat"}, StartAction::Refuse, kNone, false,
             "unexpected argument 'run.dat'"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(StartOptions, HelpNamesEveryOptionButHidesTheWindowSystemOnes)
{
    // The help must list each of the program's five options. It must not mention the window
    // system's options, which are still accepted.
    const QString help = parse({QStringLiteral("--help")}).text;
    for (const char* option : {"--help", "--version", "--simulated-rate <N>", "--connect", "--settings <FILE>"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(option))) << option;
    for (const char* hidden : {"platform", "stylesheet", "widgetcount"})
        EXPECT_FALSE(help.contains(QString::fromLatin1(hidden))) << hidden;
}

TEST(StartOptions, SettingsFileBecomesAbsoluteAndMayNotBeAFolder)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // A relative settings name is resolved against the current folder, so the test moves into a
    // temporary folder. The previous folder is restored at the end.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    StartOptions options = parse({QStringLiteral("--settings"), QStringLiteral("bench-a.ini")});
    EXPECT_EQ(options.action, StartAction::Run);
    // A file that does not exist yet is fine: the program writes it at its close.
    EXPECT_EQ(options.settingsFile, QDir(dir.path()).absoluteFilePath(QStringLiteral("bench-a.ini")));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("setups")));
    // The equals form names an existing folder. That is refused, and no settings file is kept.
    options = parse({QStringLiteral("--settings=setups")});
    EXPECT_EQ(options.action, StartAction::Refuse);
    EXPECT_TRUE(options.text.contains(QStringLiteral("'setups' is a folder"))) << options.text.toStdString();
    EXPECT_TRUE(options.settingsFile.isEmpty());

    ASSERT_TRUE(QDir::setCurrent(previous));
}

} // namespace
