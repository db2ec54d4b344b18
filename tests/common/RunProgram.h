#pragma once
// Runs a built program as a script does, for tests that compare what its commands write with
// what the windows write.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_common {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `program` with `arguments` and waits for it to end (at most a minute).
inline ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace testing_common
