#include "core/DataFiles.h"

#include "FixtureImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvard {
namespace {

struct SplitCase {
    const char* text;
    QStringList fields;
};

TEST(DataFileFormat, SplitsFieldsAtCommasAndLineEnds) {
    const SplitCase cases[] = {
        {"1,\"Bronze Blade\"\n2,\"Iron Blade\"\n", {"1", "Bronze Blade", "2", "Iron Blade"}},
        // A quoted comma belongs to the name; the same text unquoted gives two fields.
        {"7,\"Salt, Coarse\"\n", {"7", "Salt, Coarse"}},
        {"7,Salt, Coarse\n", {"7", "Salt", "Coarse"}},
        // A record spread over two lines reads the same as on one line.
        {"7,\n\"Wanderer\"\n", {"7", "", "Wanderer"}},
        {"7\n\"Wanderer\"\n", {"7", "Wanderer"}},
        // Leading spaces are skipped, trailing spaces of an unquoted field dropped, quoted
        // spaces kept; CR LF and blank lines are fine; no line end after the last record.
        {"  3 ,  \" Lead\" \r\n\r\n\n4,Tail", {"3", " Lead", "4", "Tail"}},
        {"", {}},
        {"\n\n", {}},
        {"5,", {"5", ""}},
    };
    for (const SplitCase& c : cases) {
        QString error;
        const auto fields = SplitDataFields(QString::fromLatin1(c.text), &error);
        ASSERT_TRUE(fields.has_value()) << c.text << ": " << error.toStdString();
        EXPECT_EQ(*fields, c.fields) << c.text;
    }
}

TEST(DataFileFormat, RejectsUnclosedQuotesAndTextAfterAQuote) {
    for (const char* text : {"1,\"Bronze Blade\n", "1,\"Bronze\" Blade\n"}) {
        QString error;
        EXPECT_FALSE(SplitDataFields(QString::fromLatin1(text), &error).has_value()) << text;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ShippedDataFolder, HoldsTheRecordCountsTheProgramNeeds) {
    ReferenceLists lists;
    QString error;
    ASSERT_TRUE(LoadReferenceLists(fixture::ShippedDataFolder(), lists, &error))
        << error.toStdString();
    EXPECT_EQ(lists.equipFlags.size(), 32u);
    EXPECT_EQ(lists.classNames.size(), 32);
    EXPECT_EQ(lists.itemNames.size(), 128);
    EXPECT_EQ(lists.itemRecordOffsets.size(), 128u);
    EXPECT_EQ(lists.heroNames.size(), 30);
    EXPECT_EQ(lists.personCodes.size(), 30u);
    EXPECT_EQ(lists.monsterNames.size(), 103);
    EXPECT_EQ(lists.storeNames.size(), 31);
    EXPECT_EQ(lists.storeTableOffset, 0x1E000u);
    // The shops read the item codes by position: entry j must be item code j up to 128.
    ASSERT_GE(lists.itemCodes.size(), 129u);
    for (std::size_t j = 0; j <= 128; ++j)
        EXPECT_EQ(lists.itemCodes[j].code, j);
    // The record offsets of the item list match the demo image's item table.
    for (std::size_t i = 0; i < 128; ++i)
        EXPECT_EQ(lists.itemRecordOffsets[i], fixture::kItemTable + 16 * i);
    for (const CodeList* list : {&lists.attributeCodes, &lists.itemTypeCodes, &lists.spellCodes,
                                 &lists.statGrowthCodes, &lists.spellTypes, &lists.moveCodes})
        EXPECT_FALSE(list->empty());
    // Both field orders are read the right way round.
    EXPECT_EQ(lists.itemTypeCodes[1].code, 1);
    EXPECT_EQ(lists.personCodes[2].code, 2);
    EXPECT_EQ(lists.heroNames[0], lists.personCodes[0].name);
}

// A copy of the shipped Data folder that a test may spoil.
class DataFolderCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QDir source(fixture::ShippedDataFolder());
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), dir.filePath(name)));
    }
    void Rewrite(const QString& name, const QByteArray& contents) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }
    QByteArray Read(const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QTemporaryDir userDir; // the user's own data folder
};

QByteArray Lines(int count, const char* pattern) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray(pattern).replace("#", QByteArray::number(i)) + '\n';
    return text;
}

struct BrokenFileCase {
    const char* file;
    QByteArray contents; // empty: the file is removed
    const char* expectedInMessage;
};

TEST_F(DataFolderCopy, EveryBrokenFileStopsTheLoadWithAMessageNamingIt) {
    const BrokenFileCase cases[] = {
        {"MoveCodes.txt", {}, "MoveCodes.txt"},
        {"AttributeCodes.txt", "0,\"None\"\n300,\"Huge\"\n", "record 2, field 1: 300 lies"},
        {"SpellTypes.txt", "0,\"Damage\"\nx,\"Heal\"\n", "record 2, field 1: \"x\" is not"},
        {"ItemOffsets.txt", Lines(127, "\"Item #\",86016,0"), "holds 127 records; it needs 128"},
        {"AttributeCodes.txt", Lines(257, "1,\"Attr #\""), "holds 257 records; it needs 1 to 256"},
        {"ItemCodes.txt", Lines(128, "#,\"Item #\""), "holds 128 records; it needs 129 to 256"},
        {"PersonCodes.txt", Lines(31, "\"Hero #\",1"), "holds 31 records; it needs 30"},
        {"MonsterCodes.txt", Lines(102, "\"Beast #\""), "holds 102 records; it needs 103"},
        {"StatGrowthCodes.txt", "0,\"None\"\n1\n", "record 2: the file ends inside"},
        {"ItemEquipCodes.txt", Lines(32, "1,5,\"Class #\""),
         "record 1, field 2: the byte position 5"},
        {"Stores.txt", "122880,0\n" + Lines(30, "\"Store #\""), "holds 30 store names"},
        {"Stores.txt", "122880,0\n" + Lines(32, "\"Store #\""), "holds 32 store names"},
        {"Stores.txt", "somewhere,0\n" + Lines(31, "\"Store #\""), "field 1: \"somewhere\""},
        {"SpellCodes.txt", "0,\"Ember\n", "never closed"},
    };
    for (const BrokenFileCase& c : cases) {
        const QByteArray original = Read(c.file);
        if (c.contents.isEmpty())
            QFile::remove(dir.filePath(c.file));
        else
            Rewrite(c.file, c.contents);

        ReferenceLists lists;
        lists.storeTableOffset = 77; // must stay as it was
        QString error;
        EXPECT_FALSE(LoadReferenceLists(dir.path(), lists, &error)) << c.file;
        EXPECT_TRUE(error.contains(QLatin1String(c.file))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.expectedInMessage))) << error.toStdString();
        EXPECT_EQ(lists.storeTableOffset, 77u);
        EXPECT_TRUE(lists.itemNames.isEmpty());

        Rewrite(c.file, original);
    }
    ReferenceLists lists;
    QString error;
    EXPECT_TRUE(LoadReferenceLists(dir.path(), lists, &error)) << error.toStdString();
}

TEST_F(DataFolderCopy, NamesAreReadOneByteACharacter) {
    // 0xE9 is a character of its own in Latin-1; it is no valid UTF-8 byte sequence.
    Rewrite("MoveCodes.txt", "0,\"Caf\xE9 Road\"\n");
    ReferenceLists lists;
    QString error;
    ASSERT_TRUE(LoadReferenceLists(dir.path(), lists, &error)) << error.toStdString();
    EXPECT_EQ(lists.moveCodes.front().name, QString::fromUtf8("Caf\u00e9 Road"));
}

TEST_F(DataFolderCopy, DefaultPathIsReadBackWholeAndIsEmptyWithoutItsFile) {
    const DefaultPathFiles files{dir.path(), userDir.filePath("user")};
    EXPECT_EQ(ReadDefaultPath(files), "");

    QString error;
    ASSERT_TRUE(WriteDefaultPath(files, "/home/me/roms, old", &error));
    EXPECT_EQ(Read("Defaultpath.txt"), "/home/me/roms, old\n");
    EXPECT_EQ(ReadDefaultPath(files), "/home/me/roms, old");
    EXPECT_FALSE(QFileInfo::exists(files.userFolder)); // a writable Data folder keeps it

    Rewrite("Defaultpath.txt", "C:\\roms\r\nsecond line\r\n");
    EXPECT_EQ(ReadDefaultPath(files), "C:\\roms");
}

struct DefaultPathPlaceCase {
    bool userCopy;
    bool dataFolderWritable;
    bool writesToUser;
};

// The user's copy, once there, is read before the Data folder's and written from then on, so
// that what is written is what the next start reads; without one, only a Data folder that
// cannot be written (an installed program) sends the file to the user's folder.
TEST_F(DataFolderCopy, DefaultPathGoesToTheUsersFolderWhenTheDataFolderIsNotWritable) {
    const DefaultPathFiles files{dir.path(), userDir.path()};
    const QString dataFile = dir.filePath("Defaultpath.txt");
    const QString userFile = userDir.filePath("Defaultpath.txt");
    const DefaultPathPlaceCase cases[] = {
        {false, true, false},
        {false, false, true},
        {true, true, true},
        {true, false, true},
    };
    for (const DefaultPathPlaceCase& c : cases) {
        QFile::remove(userFile);
        if (c.userCopy) {
            QFile file(userFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QString expected = c.writesToUser ? userFile : dataFile;
        EXPECT_EQ(DefaultPathFileToWrite(files, c.dataFolderWritable), expected)
            << c.userCopy << c.dataFolderWritable;
        EXPECT_EQ(DefaultPathFileToRead(files), c.userCopy ? userFile : dataFile);
    }
}

TEST_F(DataFolderCopy, DefaultPathIsKeptInTheUsersFolderWithoutAWritableDataFolder) {
    // A Data folder that is not there cannot be written, whoever runs the test.
    const DefaultPathFiles files{dir.filePath("gone"), userDir.filePath("share/HalvardEdit")};
    QString error;
    ASSERT_TRUE(WriteDefaultPath(files, "/home/me/roms", &error)) << error.toStdString();
    {
        // Closed again before the next write: Windows does not replace a file held open.
        QFile written(userDir.filePath("share/HalvardEdit/Defaultpath.txt"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), "/home/me/roms\n");
    }
    EXPECT_EQ(ReadDefaultPath(files), "/home/me/roms");

    // Later choices replace it, even once the Data folder can be written.
    const DefaultPathFiles writable{dir.path(), files.userFolder};
    ASSERT_TRUE(WriteDefaultPath(writable, "/home/me/other", &error)) << error.toStdString();
    EXPECT_EQ(ReadDefaultPath(writable), "/home/me/other");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Defaultpath.txt")));
}

TEST_F(DataFolderCopy, UnwritableDefaultPathGivesAMessageNamingTheFile) {
    // Neither a missing Data folder nor a user folder below a plain file can take it.
    Rewrite("plain", "a file, not a folder");
    const DefaultPathFiles files{dir.filePath("no-such-folder"), dir.filePath("plain/user")};
    QString error;
    EXPECT_FALSE(WriteDefaultPath(files, "/home/me", &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators("plain/user/Defaultpath.txt")))
        << error.toStdString();
    EXPECT_FALSE(error.contains("Unknown error")) << error.toStdString();
}

} // namespace
} // namespace halvard
