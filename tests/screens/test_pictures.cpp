// The index of the app's own pictures stands in for their files at start-up: a stale or
// short one would hide pictures or draw them at the wrong size.
#include "test_native_app.h"

#include "platform/image.h"
#include "platform/pictures.h"
#include "platform/stage.h"

#include <QDirIterator>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(PictureIndex, KnowsEveryPictureOfTheDataFolderAtItsSize)
{
    nativeTestApp();
    const QString data = Stage::dataRoot() + QStringLiteral("/data");
    QDirIterator it(data, {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDirIterator::Subdirectories);
    int pictures = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        const IndexedPicture indexed = indexedPicture(file);
        ASSERT_TRUE(indexed.known) << file.toStdString();
        EXPECT_EQ(indexed.size, QImageReader(file).size()) << file.toStdString();
        EXPECT_EQ(pictureSize(file), indexed.size) << file.toStdString();
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

TEST(PictureIndex, AnswersForItsFolderOnlyAndFindsTheSharpTwins)
{
    nativeTestApp();
    const QString data = Stage::dataRoot() + QStringLiteral("/data/");
    // A name the generator never drew is no picture, though it lies in the folder.
    const IndexedPicture missing = indexedPicture(data + QStringLiteral("img/no_such_picture_hd.png"));
    EXPECT_TRUE(missing.known);
    EXPECT_FALSE(missing.size.isValid());
    EXPECT_FALSE(pictureExists(data + QStringLiteral("img/no_such_picture_hd.png")));
    EXPECT_EQ(Image::resolve(QStringLiteral("data/img/no_such_picture.png"), 2.0), QString());

    // The sharp twin where it exists, the plain picture at a content scale of 1.
    EXPECT_EQ(Image::resolve(QStringLiteral("data/img/input_bg.png"), 2.0), data + QStringLiteral("img/input_bg_hd.png"));
    EXPECT_EQ(Image::resolve(QStringLiteral("data/img/input_bg.png"), 1.0), data + QStringLiteral("img/input_bg.png"));

    // Elsewhere (a site icon in the temporary folder) the file system answers, and the size
    // is read from the file.
    QTemporaryDir dir;
    const QString icon = dir.filePath(QStringLiteral("icon.png"));
    QImage(7, 5, QImage::Format_ARGB32).save(icon);
    EXPECT_FALSE(indexedPicture(icon).known);
    EXPECT_TRUE(pictureExists(icon));
    EXPECT_EQ(pictureSize(icon), QSize(7, 5));
    EXPECT_FALSE(pictureExists(dir.filePath(QStringLiteral("gone.png"))));
}
