#pragma once

// cdvennix-cli run as a program, the way a user or a script runs it: every test of the tool
// starts it through runCli, with its arguments as they are (no shell between).
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct CliRun
{
    // The exit status; -1 when the tool did not end by itself within a minute (a signal ended
    // it, or it still ran).
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error
};

struct CliOptions
{
    std::string input; // standard input, closed after it
    // Variables set in the environment the tool inherits from the test.
    std::vector<std::pair<QString, QString>> environment;
    // Runs in the new process before the tool starts (a limit of the process, say).
    std::function<void()> childSetUp;
    // Another build of the tool to run; CDV_CLI_PATH when empty.
    QString program;
};

inline CliRun runCli(const QStringList &arguments, const CliOptions &options = {})
{
    QProcess process;
    if (!options.environment.empty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] : options.environment)
            environment.insert(name, value);
        process.setProcessEnvironment(environment);
    }
    if (options.childSetUp)
        process.setChildProcessModifier(options.childSetUp);
    process.start(options.program.isEmpty() ? QStringLiteral(CDV_CLI_PATH) : options.program,
                  arguments);
    CliRun run;
    if (!process.waitForStarted(60000))
        return run;
    process.write(QByteArray::fromStdString(options.input));
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(60000);
    if (ended && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    else
        process.kill();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

inline CliRun runCli(const std::vector<std::string> &arguments, const CliOptions &options = {})
{
    QStringList list;
    for (const std::string &argument : arguments)
        list << QString::fromStdString(argument);
    return runCli(list, options);
}
