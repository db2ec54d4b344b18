#pragma once
// What the play-test tests of both programs share: the stand-in emulator (StandInEmulator.cpp,
// built beside the tests and named by STAND_IN_EMULATOR) with a record folder of its own, and
// the "Choose Emulator" dialog answered as a user answers it.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace testing_common {

class StandInEmulator {
public:
    StandInEmulator() {
        EXPECT_TRUE(folder.isValid());
        EXPECT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("record dir")));
    }

    // The command line that starts the stand-in on the file: its record folder, whose name has
    // a blank, is quoted as a user would type it.
    QString Command() const {
        return QStringLiteral("\"%1\" \"%2\" %f")
            .arg(QDir::toNativeSeparators(QStringLiteral(STAND_IN_EMULATOR)),
                 QDir::toNativeSeparators(Record()));
    }
    // While held, every stand-in started keeps running.
    void Hold() {
        QFile hold(Record() + QStringLiteral("/hold"));
        ASSERT_TRUE(hold.open(QIODevice::WriteOnly));
    }
    void Release() { QFile::remove(Record() + QStringLiteral("/hold")); }

    // The runs that have copied their file, one name per run.
    QStringList Runs() const {
        QStringList names = QDir(Record()).entryList({QStringLiteral("*.rom")}, QDir::Files);
        for (QString& name : names)
            name.chop(4);
        return names;
    }
    // What run `name` was given: its arguments and the bytes of the file it was started on.
    QStringList Arguments(const QString& name) const {
        QStringList lines = QString::fromLocal8Bit(ReadAll(name + QStringLiteral(".args")))
                                .split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }
    QByteArray Copy(const QString& name) const { return ReadAll(name + QStringLiteral(".rom")); }

    QString Record() const { return folder.filePath(QStringLiteral("record dir")); }

private:
    QByteArray ReadAll(const QString& name) const {
        QFile file(QDir(Record()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

// Answers the next "Choose Emulator" dialog once it shows (looked for every few milliseconds
// for some seconds): what the field offered goes to `offered`, `command` is typed over it and
// Enter (OK) or Escape (Cancel) pressed. `answered` tells whether a dialog came.
struct EmulatorDialogAnswer {
    QString offered;
    bool answered = false;
};
inline std::shared_ptr<EmulatorDialogAnswer> AnswerEmulatorDialog(const QString& command,
                                                                  bool ok = true) {
    auto answer = std::make_shared<EmulatorDialogAnswer>();
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, answer, command, ok] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QStringLiteral("EmulatorSettings")) {
            if (++*tries > 500)
                timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("txtEmulatorCommand"));
        answer->answered = true;
        answer->offered = field->text();
        field->selectAll();
        if (command.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, command);
        QTest::keyClick(field, ok ? Qt::Key_Return : Qt::Key_Escape);
    });
    timer->start(10);
    return answer;
}

} // namespace testing_common
