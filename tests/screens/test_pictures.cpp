// The index of the app's own pictures stands in for their files at start-up: a stale or
// short one would hide pictures or draw them at the wrong size.
#include "test_native_app.h"

#include "platform/display/image.h"
#include "platform/display/pictures.h"
#include "platform/scene/stage.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace platform;

TEST(PictureIndex, KnowsEveryPictureOfTheDataFolderAtItsSize)
{
    nativeTestApp();
    const QString data = Stage::dataRoot() + QStringLiteral("/data");
    QDirIterator it(data, {QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files,
                    QDirIterator::Subdirectories);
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
    EXPECT_EQ(Image::resolve(QStringLiteral("data/img/input_bg.png"), 2.0),
              data + QStringLiteral("img/input_bg_hd.png"));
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

// A picture scaled on a worker as it is read ahead is the picture the main thread would have
// scaled, pixel for pixel: for the app's own opaque and translucent pictures and for the other
// kinds of file a site icon may be (palette, grey), down and up.
TEST(PicturesReadAhead, ScaleOnTheWorkerAsThePixmapWould)
{
    nativeTestApp();
    const QString data = Stage::dataRoot() + QStringLiteral("/data/");
    QTemporaryDir dir;
    QImage palette(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < palette.height(); ++y)
        for (int x = 0; x < palette.width(); ++x)
            palette.setPixel(x, y, qRgba(x * 6, y * 8, 90, (x + y) % 3 ? 255 : 40));
    const QString indexed = dir.filePath(QStringLiteral("palette.png"));
    ASSERT_TRUE(palette.convertToFormat(QImage::Format_Indexed8).save(indexed));
    const QString grey = dir.filePath(QStringLiteral("grey.png"));
    ASSERT_TRUE(palette.convertToFormat(QImage::Format_Grayscale8).save(grey));

    const QString files[]
        = {data + QStringLiteral("img/input_bg_hd.png"), data + QStringLiteral("icons/home-down_hd.png"),
           data + QStringLiteral("img/sheets/logo3d@android_noanim.jpg"), indexed, grey};
    for (const QString& file : files) {
        const QSize natural = pictureSize(file);
        for (const double by : {0.79, 1.37}) {
            const QSize size(int(natural.width() * by), int(natural.height() * by));
            readPictureAhead(file, size);
            QString key;
            const QPixmap picture = acquirePicture(file, key);
            const QImage ahead = takeScaledAhead(key, size).toImage();
            const QImage onMain = QPixmap::fromImage(readPicture(file))
                                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      .toImage();
            releasePicture(key);
            ASSERT_FALSE(ahead.isNull()) << file.toStdString() << " " << by;
            EXPECT_EQ(ahead, onMain) << file.toStdString() << " " << by;
            EXPECT_EQ(picture.toImage(), QPixmap::fromImage(readPicture(file)).toImage()) << file.toStdString();
        }
    }
}

// What was scaled ahead goes to the first image that asks for the picture, and only at its
// size: asked at another, it is dropped rather than kept beside the picture.
TEST(PicturesReadAhead, HandOverTheScaledPictureOnceAndOnlyAtItsSize)
{
    nativeTestApp();
    const QString file = Stage::dataRoot() + QStringLiteral("/data/img/input_bg_hd.png");
    readPictureAhead(file, QSize(300, 50));
    QString key;
    acquirePicture(file, key);
    EXPECT_TRUE(takeScaledAhead(key, QSize(301, 50)).isNull());
    EXPECT_TRUE(takeScaledAhead(key, QSize(300, 50)).isNull());
    releasePicture(key);

    readPictureAhead(file, QSize(300, 50));
    acquirePicture(file, key);
    EXPECT_EQ(takeScaledAhead(key, QSize(300, 50)).size(), QSize(300, 50));
    EXPECT_TRUE(takeScaledAhead(key, QSize(300, 50)).isNull());
    releasePicture(key);
}

// The background is read before its device size is known and scaled once it is, on a thread
// outside Qt's pool; what it gives is what the main thread's reading and scaling give.
TEST(PicturesReadAhead, APictureReadBeforeItsSizeIsKnownIsScaledOnceAskedAtIt)
{
    nativeTestApp();
    const QString file = Stage::dataRoot() + QStringLiteral("/data/img/backgrounds/background_hd.jpg");
    const QSize size(603, 1160);
    readPictureAhead(file);
    readPictureAhead(file, size);
    QString key;
    const QImage picture = acquirePicture(file, key).toImage();
    const QPixmap ahead = takeScaledAhead(key, size);
    releasePicture(key);
    const QPixmap own = QPixmap::fromImage(readPicture(file));
    // The background is large: it is kept at the size asked for alone, not beside its own
    // pixels, which a later draw at another size reads again.
    EXPECT_EQ(picture, own.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage());
    EXPECT_TRUE(ahead.isNull());
    QString again;
    EXPECT_EQ(acquirePicture(file, again).toImage(), own.toImage()) << "read anew once let go";
    releasePicture(again);
}

namespace {

// What Qt's own readers make of the file (or the part of it in clip), by its content.
QImage qtsReading(const QString& file, const QRect& clip = QRect())
{
    QImageReader reader(file);
    if (clip.isValid())
        reader.setClipRect(clip);
    return reader.read();
}

// JPEGs of each kind the decoder meets, and files it must leave to Qt: one named .jpg that
// holds a PNG, a grey JPEG, one cut short.
struct JpegCases {
    QTemporaryDir dir;
    std::vector<QString> files;
    JpegCases()
    {
        const QString data = Stage::dataRoot() + QStringLiteral("/data/");
        QImage colours(48, 40, QImage::Format_RGB32);
        for (int y = 0; y < colours.height(); ++y)
            for (int x = 0; x < colours.width(); ++x)
                colours.setPixel(x, y, qRgb(x * 5, y * 6, (x * y) % 256));
        const QString png = dir.filePath(QStringLiteral("png.jpg"));
        colours.save(png, "PNG");
        const QString grey = dir.filePath(QStringLiteral("grey.jpg"));
        colours.convertToFormat(QImage::Format_Grayscale8).save(grey, "JPG");
        const QString whole = dir.filePath(QStringLiteral("whole.jpg"));
        colours.save(whole, "JPG", 80);
        QFile wholeFile(whole);
        wholeFile.open(QIODevice::ReadOnly);
        const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
        QFile cutFile(cut);
        cutFile.open(QIODevice::WriteOnly);
        cutFile.write(wholeFile.readAll().left(300));
        cutFile.close();
        files = {data + QStringLiteral("img/backgrounds/background_hd.jpg"),
                 data + QStringLiteral("img/sheets/logo3d@android_noanim.jpg"),
                 whole,
                 png,
                 grey,
                 cut};
    }
};

} // namespace

// The background is decoded before Qt's application exists, by libjpeg without Qt's plugin:
// what it gives must be Qt's reading pixel for pixel, and a file it cannot decode (no JPEG
// but named so, a grey one, one cut short) is still shown, read by Qt once acquired.
TEST(PicturesReadAhead, AJpegDecodedBeforeTheApplicationIsQtsReading)
{
    nativeTestApp();
    const JpegCases cases;
    for (const QString& file : cases.files) {
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        readJpegBeforeApplication(file);
        ASSERT_EQ(readingsAhead(), 1) << file.toStdString();
        QString key;
        const QImage early = acquirePicture(file, key).toImage();
        releasePicture(key);
        const QImage qts = QPixmap::fromImage(qtsReading(file)).toImage();
        EXPECT_EQ(early.isNull(), qts.isNull()) << file.toStdString();
        EXPECT_EQ(early, qts) << file.toStdString();
    }
    EXPECT_EQ(readingsAhead(), 0);
}

// Every JPEG is decoded by libjpeg directly, a sprite's frame cut from its sheet among them:
// whole or in part, the pixels are those Qt's reader gives, and so is a part reaching past
// the picture's edge or lying outside it.
TEST(PicturesReadAhead, JpegsAndTheirPartsReadAsQtReadsThem)
{
    nativeTestApp();
    const JpegCases cases;
    const QString sheet = Stage::dataRoot() + QStringLiteral("/data/img/sheets/logo3d.jpg");
    const QRect parts[] = {QRect(0, 0, 192, 160),       QRect(576, 320, 192, 160), QRect(960, 960, 192, 160),
                           QRect(1100, 1000, 192, 160), QRect(5, 3, 17, 9),        QRect(2000, 0, 10, 10)};
    for (const QRect& part : parts) {
        const QImage qts = qtsReading(sheet, part);
        EXPECT_EQ(readPicture(sheet, part), qts) << part.x() << "," << part.y();
    }
    EXPECT_FALSE(readPicture(sheet, parts[0]).isNull());
    for (const QString& file : cases.files)
        for (const QRect& part : {QRect(), QRect(0, 0, 16, 16), QRect(20, 30, 40, 40)})
            EXPECT_EQ(readPicture(file, part), qtsReading(file, part)) << file.toStdString() << " " << part.x();
}

// More jobs than there are workers, each waiting until the last has been handed out: every
// one runs, none on the thread that handed them out, and a job may hand out another.
TEST(PictureWorkers, RunEveryJobOffTheCallersThread)
{
    nativeTestApp();
    const int jobs = 3 * int(std::max(2u, std::thread::hardware_concurrency()));
    std::promise<void> allHandedOut;
    const std::shared_future<void> go = allHandedOut.get_future().share();
    std::atomic<int> ran{0}, onCaller{0};
    std::vector<std::future<int>> done;
    const std::thread::id caller = std::this_thread::get_id();
    for (int i = 0; i < jobs; ++i)
        done.push_back(onWorker<int>([&, go, i] {
            if (i < 2)
                go.wait(); // the first two hold their workers until all are out
            onCaller += std::this_thread::get_id() == caller;
            ++ran;
            return i;
        }));
    std::future<int> nested = onWorker<int>([] { return onWorker<int>([] { return 7; }).get(); });
    allHandedOut.set_value();
    for (int i = 0; i < jobs; ++i)
        EXPECT_EQ(done[size_t(i)].get(), i);
    EXPECT_EQ(nested.get(), 7);
    EXPECT_EQ(ran, jobs);
    EXPECT_EQ(onCaller, 0);
}

// Images drawing one picture at one size share its scaled copy; it goes with the last of them.
TEST(ScaledPictures, AreSharedAtOneSizeAndLetGoWithTheirLastUser)
{
    nativeTestApp();
    const QString file = Stage::dataRoot() + QStringLiteral("/data/img/input_bg_hd.png");
    QString a, b;
    const QPixmap source = acquirePicture(file, a);
    acquirePicture(file, b);
    ASSERT_FALSE(a.isEmpty());
    QPixmap first = scaledPicture(a, source, QSize(200, 40));
    QPixmap again = scaledPicture(b, source, QSize(200, 40));
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    EXPECT_EQ(first.size(), QSize(200, 40));
    EXPECT_EQ(first.toImage(),
              source.scaled(QSize(200, 40), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage());
    EXPECT_NE(scaledPicture(a, source, QSize(100, 20)).cacheKey(), first.cacheKey());
    // Without a key (a tinted copy), the caller's own.
    EXPECT_NE(scaledPicture(QString(), source, QSize(200, 40)).cacheKey(), first.cacheKey());

    // The pictures let go, the copy stands while an image holds it: another finds it by file.
    releasePicture(a);
    releasePicture(b);
    first = QPixmap();
    const qint64 shared = again.cacheKey();
    EXPECT_EQ(sharedScaledPicture(file, QSize(200, 40)).cacheKey(), shared);
    EXPECT_TRUE(sharedScaledPicture(file, QSize(100, 20)).isNull()) << "no image holds that size";
    again = QPixmap();
    EXPECT_TRUE(sharedScaledPicture(file, QSize(200, 40)).isNull()) << "gone with its last holder";
    acquirePicture(file, a);
    EXPECT_NE(scaledPicture(a, source, QSize(200, 40)).cacheKey(), shared) << "made anew";
    releasePicture(a);
}
