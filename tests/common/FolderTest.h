#pragma once
// For tests of what happens to files: a temporary folder of the test's own, and files written
// into it as they are given.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testing_common {

class FolderTest : public ::testing::Test {
protected:
    // Writes `bytes` as the file `name` of the folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QTemporaryDir dir;
};

} // namespace testing_common
