/*
 * Checks how a help window's title leads to a document, its file name and finally the text shown.
 * The reading tests write small files into a temporary folder; the last test reads the shipped
 * data folder. Reading reports failure as a line of text, not as an error value, so the tests look
 * at the wording.
 */
#include "core/HelpTexts.h"
#include "FixtureImage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace halvard {
namespace {

TEST(HelpDocuments, TheWindowTitleChoosesTheFile) {
    const std::pair<const char*, std::optional<HelpDocument>> cases[] = {
        {"Users", HelpDocument::Users},
        {"About", HelpDocument::About},
        {"Developers", HelpDocument::Developers},
        {"users", std::nullopt},
        {"Help", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [title, document] : cases)
        EXPECT_EQ(HelpDocumentForTitle(title), document) << title;
    // The file name is not simply the title: Developers is kept in DevNotes.txt.
    EXPECT_EQ(HelpFileName(HelpDocument::Users), "Users.txt");
    EXPECT_EQ(HelpFileName(HelpDocument::Developers), "DevNotes.txt");
    EXPECT_EQ(HelpFileName(HelpDocument::About), "About.txt");
}

class HelpFolder : public ::testing::Test {
protected:
    // Opening with WriteOnly empties an existing file, so one test can write the same name
    // repeatedly. The file is closed when the function ends, so the contents are on disk before
    // they are read.
    void Write(const QString& name, const QByteArray& contents) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QTemporaryDir dir;
};

TEST_F(HelpFolder, EveryLineEndsInCarriageReturnLineFeed) {
    // A lone line feed gains a carriage return, an existing pair is not doubled, and a last line
    // without an ending gets one. An empty file stays empty.
    const std::pair<QByteArray, QString> cases[] = {
        {"one\ntwo\nthree\n", "one\r\ntwo\r\nthree\r\n"},
        {"one\r\ntwo\r\nthree", "one\r\ntwo\r\nthree\r\n"},
        {"\n\nafter two blank lines\n", "\r\n\r\nafter two blank lines\r\n"},
        {"", ""},
    };
    for (const auto& [contents, shown] : cases) {
        Write("About.txt", contents);
        EXPECT_EQ(ReadHelpText(dir.path(), HelpDocument::About), shown) << contents.constData();
    }
}

TEST_F(HelpFolder, AMissingOrUnreadableFileGivesALineNamingIt) {
    const QString usersPath = QDir::toNativeSeparators(dir.filePath("Users.txt"));
    EXPECT_EQ(ReadHelpText(dir.path(), HelpDocument::Users),
              "The help file " + usersPath + " is missing or cannot be read.\r\n");

    // A folder of that name exists but cannot be opened as a file, which gives the unreadable case
    // without relying on permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir("DevNotes.txt"));
    const QString devNotesPath = QDir::toNativeSeparators(dir.filePath("DevNotes.txt"));
    EXPECT_EQ(ReadHelpText(dir.path(), HelpDocument::Developers),
              "The help file " + devNotesPath + " is missing or cannot be read.\r\n");
}

TEST(ShippedHelp, EachDocumentIsThereAndTheUserGuideCoversEveryEditor) {
    const QString data = fixture::ShippedDataFolder();
    for (HelpDocument document :
         {HelpDocument::Users, HelpDocument::Developers, HelpDocument::About}) {
        const QString text = ReadHelpText(data, document);
        EXPECT_FALSE(text.contains("is missing or cannot be read")) << text.toStdString();
        // A file cut down to a few words would pass the check above; the length catches it.
        EXPECT_GT(text.size(), 200) << HelpFileName(document).toStdString();
    }
    const QString guide = ReadHelpText(data, HelpDocument::Users);
    const char* sections[] = {"Opening",
                              "Items",
                              "Levels",
                              "Edit Names",
                              "Character Stats",
                              "Stat Block Insertion",
                              "Character Start Data",
                              "Classes",
                              "Promotions",
                              "Monsters",
                              "Spells",
                              "Shops",
                              "Specials",
                              "Data folder",
                              "Stat Calculator",
                              "Damage Calculator",
                              "Saving"};
    for (const char* section : sections)
        EXPECT_TRUE(guide.contains(section)) << "the user guide says nothing of " << section;
}

} // namespace
} // namespace halvard
