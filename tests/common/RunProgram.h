#pragma once
// Runs a built program as a script does, for tests that compare what its commands write with
// what the windows write.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_common {

struct ProgramRun {
    int exitCode = -1;
    QString out; // as written: the compare's CSV keeps its own "\r\n" (MessageLines for text)
    QString err; // as MessageLines gives it
};

// A command's messages with their lines ending in "\n": they go to an output in text mode,
// which on Windows ends each line in "\r\n", as a console there expects.
inline QString MessageLines(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Runs `program` with `arguments` and waits for it to end (at most a minute).
inline ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = MessageLines(QString::fromLocal8Bit(process.readAllStandardError()));
    return run;
}

} // namespace testing_common
