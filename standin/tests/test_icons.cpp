// Site icons decode as real PNG files, in the documented sizes.
#include "pngwriter.h"
#include "siteicon.h"
#include "standin_fixture.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace standin;
using namespace standin::test;

namespace {

// Fetches icons over HTTP and also calls the icon and PNG code directly, then judges the bytes by
// what Qt's own decoder makes of them, so the writer is not checked against itself. Every image
// passes through decode, which gives a null QImage for bytes it cannot read; the tests use that
// both to demand an image and to demand that there is none.
QImage decode(const std::string& png)
{
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
}

} // namespace

TEST(StandinIcons, ServiceAnswersImagesAndTheDocumentedExceptions)
{
    StandinFixture f;
    struct Case {
        std::string query;
        int status;
        int side; // 0: no image
    };
    const Case cases[] = {
        {"domain=example.com", 200, 16},     {"domain=www.example.com&sz=64", 200, 64},
        {"domain=tiny-icon.test", 200, 12},  {"domain=icon32.test", 200, 32},
        {"domain=www.icon64.test", 200, 64}, {"domain=no-icon.test", 404, 0},
        {"domain=html-icon.test", 200, 0},   {"", 400, 0},
    };
    for (const Case& c : cases) {
        auto r = f.get("/s2/favicons?" + c.query);
        ASSERT_TRUE(r) << c.query;
        EXPECT_EQ(r->status, c.status) << c.query;
        QImage image = decode(r->body);
        // html-icon.test answers 200 without an image, so the status alone cannot tell this case
        // from a real icon.
        if (c.side == 0) {
            EXPECT_TRUE(image.isNull()) << c.query;
            EXPECT_NE(r->get_header_value("Content-Type"), "image/png") << c.query;
            continue;
        }
        EXPECT_EQ(r->get_header_value("Content-Type"), "image/png");
        ASSERT_FALSE(image.isNull()) << c.query;
        EXPECT_EQ(image.width(), c.side);
        EXPECT_EQ(image.height(), c.side);
    }
}

TEST(StandinIcons, TileTakesTheDomainsColourAndCarriesAMark)
{
    QImage a = decode(SiteIcon::png("example.com", 16));
    QImage b = decode(SiteIcon::png("quillon.example", 16));
    ASSERT_FALSE(a.isNull());
    SiteIcon::Colour c = SiteIcon::colourOf("example.com");
    // Column 8 of row 1 is clear of the rounded corners and above the letter, so it shows the
    // plain tile colour.
    QColor edge = a.pixelColor(8, 1);
    EXPECT_EQ(edge, QColor(c.r, c.g, c.b));
    EXPECT_EQ(a.pixelColor(0, 0).alpha(), 0) << "rounded corner";
    EXPECT_NE(a.pixelColor(8, 1), b.pixelColor(8, 1)) << "different domains, different tiles";
    int white = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            white += a.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 10) << "the letter mark";
    EXPECT_EQ(SiteIcon::png("example.com", 16), SiteIcon::png("WWW.EXAMPLE.COM", 16));
}

TEST(StandinIcons, LargeImagesSpanSeveralStoredBlocks)
{
    // 200 x 200 RGBA is over 65535 bytes, so the data runs across block boundaries.
    std::vector<std::uint8_t> rgba(200 * 200 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(i * 7);
    // The conversion fixes the byte order as R, G, B, A, which the px[0] and px[3] comparisons
    // below rely on.
    QImage image = decode(PngWriter::encode(200, 200, rgba)).convertToFormat(QImage::Format_RGBA8888);
    ASSERT_FALSE(image.isNull());
    // PNG puts a filter byte before each 800-byte row, making 801. A first block of 65535 bytes
    // therefore ends in row 81 (81 * 801 = 64881), near pixel 163, and columns 117 and 199 lie on
    // either side of that boundary.
    for (int y : {0, 81, 199})
        for (int x : {0, 117, 199}) {
            const uchar* px = image.constScanLine(y) + x * 4;
            std::size_t i = (static_cast<std::size_t>(y) * 200 + x) * 4;
            EXPECT_EQ(px[0], rgba[i]);
            EXPECT_EQ(px[3], rgba[i + 3]);
        }
    // 0xCBF43926 is the standard CRC-32 check value for these nine ASCII digits.
    const std::uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(PngWriter::crc32(check, sizeof check), 0xCBF43926u);
}
