// Mirelle's commands on a ROM as scripts run them, stopped or crossed: an import killed at any
// moment leaves the old ROM or the new one once the next open has played its journal back, with
// or without a copier header; two imports at once never mix; a ROM held by another Mirelle is
// refused; and what is no ROM file is refused at once. ROMEDIT_SOAK=1 runs the long series.
#include "RunMirelle.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/FieldTables.h"
#include "core/RomFile.h"
#include "core/RomFileJournal.h"
#include "core/TableExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <set>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using testing::RunMirelle;
using testing::TempFolder;
using testing_common::ProgramRun;

bool Soak() {
    return qEnvironmentVariableIntValue("ROMEDIT_SOAK") != 0;
}

// `image` with every number field of every table moved one step (up, or down where it stands
// at its top for `step` 1; the other way for -1), as the window would store it.
QByteArray EveryNumberMoved(const QByteArray& image, int step) {
    const TempFolder folder;
    const QString path = folder.Write(QStringLiteral("moved.sfc"), image);
    RomFile rom;
    EXPECT_TRUE(rom.Open(path));
    // Bytes that a field shown only reads stay, as the import refuses a change of such a field.
    std::set<qint64> shownOnly;
    for (const RecordTable* table : AllRecordTables()) {
        for (int record : RecordNumbers(*table)) {
            for (const Field& field : table->fields) {
                for (int n = 0; !field.written && n < field.place.width; ++n)
                    shownOnly.insert(FieldOffset(field, record) + n);
            }
        }
    }
    const auto readsShownOnly = [&shownOnly](const Field& field, int record) {
        for (int n = 0; n < field.place.width; ++n) {
            if (shownOnly.count(FieldOffset(field, record) + n))
                return true;
        }
        return false;
    };
    {
        const RomTransaction together(rom);
        for (const RecordTable* table : AllRecordTables()) {
            for (int record : RecordNumbers(*table)) {
                for (const Field& field : table->fields) {
                    if (!field.written || field.conversion != QLatin1String("number") ||
                        field.columns != recordkit::Columns::Value || readsShownOnly(field, record))
                        continue;
                    const qint64 value = ReadField(rom, field, record);
                    qint64 moved = value + step;
                    if (moved < recordkit::LowestValue(field) ||
                        moved > recordkit::HighestValue(field))
                        moved = value - step;
                    if (moved >= recordkit::LowestValue(field) &&
                        moved <= recordkit::HighestValue(field))
                        WriteField(rom, field, record, moved);
                }
            }
        }
        EXPECT_TRUE(rom.Flush()) << rom.ErrorString().toStdString();
    }
    rom.Close();
    return ReadFile(path);
}

QString Exported(const QByteArray& image, const TempFolder& folder, const QString& name) {
    const QString rom = folder.Write(name + QStringLiteral(".sfc"), image);
    const QString tables = folder.Path(name);
    QString error;
    ExportRomFileTables(rom, tables, &error);
    EXPECT_EQ(error, QString());
    return tables;
}

class InterruptedImportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        old = new QByteArray(BuildSfcRom());
        shared = new TempFolder;
        up = new QString(Exported(EveryNumberMoved(*old, 1), *shared, QStringLiteral("up")));
        down = new QString(Exported(EveryNumberMoved(*old, -1), *shared, QStringLiteral("down")));
    }
    static void TearDownTestSuite() {
        delete old;
        delete up;
        delete down;
        delete shared;
    }
    void SetUp() override { romPath = folder.Path(QStringLiteral("game.sfc")); }

    QStringList Import(const QString& tables) const {
        return {QStringLiteral("--import-tables"), tables, romPath};
    }
    // What an import of `tables` into `start` writes, run to its end; `message` gets its output.
    QByteArray Imported(const QByteArray& start, const QString& tables, QString* message) {
        EXPECT_TRUE(WriteFile(romPath, start));
        const ProgramRun run = RunMirelle(Import(tables));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        *message = run.out;
        return ReadFile(romPath);
    }
    // Runs the import into `start` `runs` times, each killed after a random time up to a little
    // more than an import takes (mostly near its end, where it writes); after each, the next open
    // plays the journal back and the file must be one of `whole`. How many kills found a journal to
    // play back.
    int KillImports(const QByteArray& start, const QList<QByteArray>& whole, int runs) {
        QString message;
        QElapsedTimer timer;
        timer.start();
        Imported(start, *up, &message);
        const qint64 took = timer.elapsed();
        int rolledBack = 0;
        int mixed = 0;
        QList<int> found(whole.size(), 0); // kills that left each whole file
        for (int run = 0; run < runs; ++run) {
            WriteFile(romPath, start);
            QProcess import;
            import.start(QStringLiteral(MIRELLE_PROGRAM), Import(*up));
            EXPECT_TRUE(import.waitForStarted());
            QRandomGenerator* random = QRandomGenerator::global();
            if (run % 2 == 0) {
                import.waitForFinished(random->bounded(static_cast<int>(took * 11 / 10)));
            } else {
                // The other half aim at the writes: a few milliseconds after the journal
                // appears, or when the import ends first.
                const QString journalFile = journal::JournalPath(romPath);
                QElapsedTimer waited;
                waited.start();
                while (!QFile::exists(journalFile) && !import.waitForFinished(0) &&
                       waited.elapsed() < 30'000) {
                }
                ::usleep(random->bounded(5'000u));
            }
            import.kill();
            import.waitForFinished();
            const bool journalLeft = QFile::exists(journal::JournalPath(romPath));
            RomFile rom;
            EXPECT_TRUE(rom.Open(romPath)) << rom.ErrorString().toStdString();
            const bool told = !rom.TakeNotice().isEmpty();
            EXPECT_EQ(told, journalLeft && told) << "a notice without a journal";
            rolledBack += told ? 1 : 0;
            rom.Close();
            const qsizetype state = whole.indexOf(ReadFile(romPath));
            if (state < 0)
                ++mixed;
            else
                ++found[state];
            EXPECT_FALSE(QFile::exists(journal::JournalPath(romPath)));
        }
        EXPECT_EQ(mixed, 0) << "of " << runs << " kills";
        std::cout << runs << " kills, " << rolledBack << " rolled back, import " << took
                  << " ms; whole files left, in order:";
        for (const int count : found)
            std::cout << ' ' << count;
        std::cout << '\n';
        return rolledBack;
    }

    static QByteArray* old;
    static TempFolder* shared;
    static QString* up;
    static QString* down;
    TempFolder folder;
    QString romPath;
};

QByteArray* InterruptedImportTest::old = nullptr;
TempFolder* InterruptedImportTest::shared = nullptr;
QString* InterruptedImportTest::up = nullptr;
QString* InterruptedImportTest::down = nullptr;

TEST_F(InterruptedImportTest, AKilledImportLeavesTheOldRomOrTheNewOne) {
    QString message;
    const QByteArray fresh = Imported(*old, *up, &message);
    ASSERT_NE(fresh, *old);
    // Every table, some two thousand fields.
    const qsizetype at = message.indexOf(QStringLiteral(": "));
    ASSERT_GE(message.mid(at + 2).section(u' ', 0, 0).toInt(), 1500) << message.toStdString();
    KillImports(*old, {*old, fresh}, Soak() ? 200 : 20);
}

// The header is removed before the import is written: the file is the headered one, the one
// without the header, or the imported one, never a half import.
TEST_F(InterruptedImportTest, AKilledImportIntoAHeaderedRomNeverLeavesAHalfImport) {
    QString message;
    const QByteArray fresh = Imported(*old, *up, &message);
    const QByteArray headered = AddCopierHeader(*old);
    EXPECT_EQ(Imported(headered, *up, &message), fresh);
    KillImports(headered, {headered, *old, fresh}, Soak() ? 100 : 10);
}

// Two imports started together: one is refused as the ROM is held, or they run one after the
// other; the file is always wholly one import's.
TEST_F(InterruptedImportTest, TwoImportsAtOnceNeverMix) {
    QString message;
    const QByteArray byUp = Imported(*old, *up, &message);
    const QByteArray byDown = Imported(*old, *down, &message);
    ASSERT_NE(byUp, byDown);
    int refused = 0;
    const int runs = Soak() ? 50 : 5;
    for (int run = 0; run < runs; ++run) {
        WriteFile(romPath, *old);
        QProcess first, second;
        first.start(QStringLiteral(MIRELLE_PROGRAM), Import(*up));
        second.start(QStringLiteral(MIRELLE_PROGRAM), Import(*down));
        ASSERT_TRUE(first.waitForFinished(60'000));
        ASSERT_TRUE(second.waitForFinished(60'000));
        int refusedNow = 0;
        for (QProcess* process : {&first, &second}) {
            const QString err = QString::fromLocal8Bit(process->readAllStandardError());
            if (process->exitCode() == 0)
                continue;
            ++refusedNow;
            EXPECT_TRUE(err.contains(RomFile::kHeldElsewhere)) << err.toStdString();
        }
        EXPECT_LE(refusedNow, 1) << "both refused";
        refused += refusedNow;
        const QByteArray now = ReadFile(romPath);
        EXPECT_TRUE(now == byUp || now == byDown) << "run " << run;
    }
    EXPECT_GT(refused, 0) << "the imports never overlapped";
}

// While another Mirelle holds the ROM each writing command is refused, with its reason and
// exit code 1, and writes nothing: not even the copier header is removed.
TEST_F(InterruptedImportTest, ACommandIsRefusedWhileAnotherMirelleHoldsTheRom) {
    struct Case {
        const char* what;
        QByteArray start;
        QStringList arguments;
    };
    const QString rom = romPath;
    const Case cases[] = {
        {"import", *old, {QStringLiteral("--import-tables"), *up, rom}},
        {"import, header", AddCopierHeader(*old), {QStringLiteral("--import-tables"), *up, rom}},
        {"checksum", *old, {QStringLiteral("--update-checksum"), rom}},
        {"checksum, header", AddCopierHeader(*old), {QStringLiteral("--update-checksum"), rom}},
    };
    for (const Case& c : cases) {
        WriteFile(romPath, c.start);
        RomFile holder;
        ASSERT_TRUE(holder.Claim(romPath)) << holder.ErrorString().toStdString();
        const ProgramRun run = RunMirelle(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.contains(QStringLiteral("This ROM is open in another Mirelle")))
            << c.what << run.err.toStdString();
        EXPECT_TRUE(ReadFile(romPath) == c.start) << c.what;
        holder.Close();
        EXPECT_EQ(RunMirelle(c.arguments).exitCode, 0) << c.what; // once it is let go
    }
}

// A journal left by a cut-off write is played back before a command writes: one line on stderr
// says so, and the command then does its work and exits with 0.
TEST_F(InterruptedImportTest, ACommandRollsBackACutOffWriteFirstAndSaysSo) {
    QByteArray cut = *old;
    cut.replace(0x8000, 4, "HALF");
    WriteFile(romPath, cut);
    WriteFile(journal::JournalPath(romPath),
              journal::Encode({cut.size(), {{0x8000, old->mid(0x8000, 4)}}}));
    const ProgramRun run = RunMirelle({QStringLiteral("--update-checksum"), romPath});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("was cut off"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("The checksum of"))) << run.out.toStdString();
    EXPECT_TRUE(ReadFile(romPath) == *old); // the fixture's checksum is correct already
    EXPECT_FALSE(QFile::exists(journal::JournalPath(romPath)));
}

// What is no ROM file is refused at once (a FIFO would otherwise keep the command waiting),
// naming the path and what it is.
TEST_F(InterruptedImportTest, WhatIsNoRomFileIsRefusedAtOnce) {
    const QString fifo = folder.Path(QStringLiteral("pipe.sfc"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString sparse = folder.Path(QStringLiteral("sparse.sfc"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{2} << 30));
    }
    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {fifo, "it is a pipe"},
        {folder.Root(), "it is a folder"},
        {QStringLiteral("/dev/zero"), "it is a device"},
        {sparse, "it has 2147483648 bytes"},
    };
    for (const Case& c : cases) {
        for (const QStringList& arguments :
             {QStringList{QStringLiteral("--import-tables"), *up, c.path},
              QStringList{QStringLiteral("--update-checksum"), c.path}}) {
            QElapsedTimer timer;
            timer.start();
            const ProgramRun run = RunMirelle(arguments);
            EXPECT_LT(timer.elapsed(), 20'000);
            EXPECT_EQ(run.exitCode, 1) << c.path.toStdString();
            EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(c.path)))
                << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << run.err.toStdString();
        }
    }
    EXPECT_EQ(QFileInfo(sparse).size(), qint64{2} << 30);
}

} // namespace
} // namespace mirelle
