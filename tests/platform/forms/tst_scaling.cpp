/*
 * Draws line controls and letter keys into images at one, two and three device pixels per logical
 * pixel and checks that their edges fill whole pixels. The tests lay out widgets in logical
 * pixels, render them at the row's scale and then probe either whole blocks of device pixels or
 * single ones for an exact colour. One set of scale rows serves them all.
 */
#include "platform/forms/LetterKey.h"
#include "platform/forms/LineControl.h"

#include <QImage>
#include <QTest>
#include <QWidget>

namespace {

// Paints a widget as a screen with the given scale would show it.
QImage rendered(QWidget &widget, int scale)
{
    // The image is sized in device pixels: a 40 by 12 widget at scale 3 needs 120 by 36. With the
    // ratio set before rendering, the widget still paints in logical coordinates.
    QImage image(widget.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// True when every device pixel of the logical pixel (x, y) is darker than limit.
bool darkPixel(const QImage &image, int scale, int x, int y, int limit = 60)
{
    // QImage::pixel takes device coordinates, so at scale 2 the logical pixel (3, 5) is columns 6
    // and 7 of rows 10 and 11. A half-covered edge of about 128 is neither below 60 nor above 200,
    // so a blurred line fails both this check and lightPixel.
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            if (qGray(image.pixel(x * scale + dx, y * scale + dy)) >= limit)
                return false;
        }
    }
    return true;
}

// True when every device pixel of the logical pixel (x, y) is lighter than limit.
bool lightPixel(const QImage &image, int scale, int x, int y, int limit = 200)
{
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            if (qGray(image.pixel(x * scale + dx, y * scale + dy)) <= limit)
                return false;
        }
    }
    return true;
}

} // namespace

class ScalingTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test does not run a slot ending in _data as a test. It looks for rows under the test's
    // own name, which is why each test has a small function that calls this one.
    void scales_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
        QTest::newRow("3x") << 3;
    }

    void thinLineFillsWholePixels_data() { scales_data(); }

    void thinLineFillsWholePixels()
    {
        QFETCH(int, scale);
        QWidget area;
        area.resize(40, 12);
        // Declared after its parent, the line is destroyed first and takes itself out of the area,
        // which would otherwise try to delete an object on the stack.
        platform::LineControl rule(QPoint(2, 6), QPoint(30, 6), 1, &area);
        const QImage image = rendered(area, scale);
        for (int x = 2; x < 30; ++x)
            QVERIFY2(darkPixel(image, scale, x, 6), qPrintable(QStringLiteral("x %1").arg(x)));
        // One pixel high, and one pixel short of its end point.
        QVERIFY(lightPixel(image, scale, 10, 5));
        QVERIFY(lightPixel(image, scale, 10, 7));
        QVERIFY(lightPixel(image, scale, 30, 6));
        QVERIFY(lightPixel(image, scale, 1, 6));
    }

    void oddWidthLineKeepsItsMiddlePixel_data() { scales_data(); }

    void oddWidthLineKeepsItsMiddlePixel()
    {
        QFETCH(int, scale);
        QWidget area;
        area.resize(24, 24);
        platform::LineControl rope(QPoint(10, 2), QPoint(10, 20), 3, &area);
        const QImage image = rendered(area, scale);
        // A width of 3 around x 10 covers 9 to 11, leaving 8 and 12 clear at every scale.
        for (int x : {9, 10, 11})
            QVERIFY2(darkPixel(image, scale, x, 10), qPrintable(QStringLiteral("x %1").arg(x)));
        QVERIFY(lightPixel(image, scale, 8, 10));
        QVERIFY(lightPixel(image, scale, 12, 10));
    }

    void evenWidthLineCoversItsWidth_data() { scales_data(); }

    void evenWidthLineCoversItsWidth()
    {
        QFETCH(int, scale);
        QWidget area;
        area.resize(40, 20);
        platform::LineControl ground(QPoint(4, 10), QPoint(36, 10), 8, &area);
        const QImage image = rendered(area, scale);
        // A width of 8 around y 10 reaches 4 pixels each way: rows 6 to 13 are dark, while 5 and
        // 14 stay light.
        for (int y = 6; y < 14; ++y)
            QVERIFY2(darkPixel(image, scale, 20, y), qPrintable(QStringLiteral("y %1").arg(y)));
        QVERIFY(lightPixel(image, scale, 20, 5));
        QVERIFY(lightPixel(image, scale, 20, 14));
    }

    void keyEdgesFillWholePixels_data() { scales_data(); }

    void keyEdgesFillWholePixels()
    {
        QFETCH(int, scale);
        platform::LetterKey key(0, QStringLiteral("A"));
        key.resize(21, 21);
        const QImage image = rendered(key, scale);
        for (int i = 0; i < 21; ++i) {
            QVERIFY2(darkPixel(image, scale, i, 0), qPrintable(QStringLiteral("top %1").arg(i)));
            QVERIFY2(darkPixel(image, scale, i, 20), qPrintable(QStringLiteral("bottom %1").arg(i)));
            QVERIFY2(darkPixel(image, scale, 0, i), qPrintable(QStringLiteral("left %1").arg(i)));
            QVERIFY2(darkPixel(image, scale, 20, i), qPrintable(QStringLiteral("right %1").arg(i)));
        }
        // The grey bevel inside the black edge below and on the right, the face white.
        for (int i = 2; i < 19; ++i) {
            QCOMPARE(image.pixel(19 * scale, i * scale), qRgb(128, 128, 128));
            // The last device column of logical column 19, where the line above probes the first:
            // 59 and 57 at scale 3. Together they show that the bevel fills the pixel's width.
            QCOMPARE(image.pixel((20 * scale) - 1, i * scale), qRgb(128, 128, 128));
            QCOMPARE(image.pixel(i * scale, 19 * scale), qRgb(128, 128, 128));
        }
        QVERIFY(lightPixel(image, scale, 2, 2));
    }

    void pressedKeyTurnsItsBevelAround_data() { scales_data(); }

    void pressedKeyTurnsItsBevelAround()
    {
        QFETCH(int, scale);
        // A blank letter keeps the glyph's own dark pixels out of those compared here.
        platform::LetterKey key(0, QStringLiteral(" "));
        key.resize(21, 21);
        const QRgb white = qRgb(255, 255, 255);
        const QRgb grey = qRgb(128, 128, 128);
        for (const bool down : {false, true}) {
            key.setDown(down);
            const QImage image = rendered(key, scale);
            const QRgb upperLeft = down ? grey : white;
            const QRgb lowerRight = down ? white : grey;
            // Starts at 2 and ends at 18 to stay clear of the corners, where bevels and black
            // edges meet.
            for (int i = 2; i < 19; ++i) {
                QCOMPARE(image.pixel(i * scale, 1 * scale), upperLeft);
                QCOMPARE(image.pixel(1 * scale, i * scale), upperLeft);
                QCOMPARE(image.pixel(i * scale, 19 * scale), lowerRight);
                QCOMPARE(image.pixel(19 * scale, i * scale), lowerRight);
                QCOMPARE(image.pixel(i * scale, 0), qRgb(0, 0, 0));
            }
            // The corners the two bevels share go to the dark one.
            QCOMPARE(image.pixel(1 * scale, 19 * scale), down ? white : grey);
            QCOMPARE(image.pixel(19 * scale, 1 * scale), down ? white : grey);
        }
    }

    void focusMarkDotsEveryThirdPixel_data() { scales_data(); }

    void focusMarkDotsEveryThirdPixel()
    {
        QFETCH(int, scale);
        platform::LetterKey key(0, QStringLiteral(" "));
        key.resize(21, 21);
        key.show();
        key.setFocus();
        // The mark needs the keyboard focus, which a widget has only in an active window. That is
        // why this key is shown and waited for, while the other tests render without showing
        // anything.
        QVERIFY(QTest::qWaitForWindowActive(&key));
        QVERIFY(key.hasFocus());
        const QImage image = rendered(key, scale);
        // Along the top of the mark, from x 3: dark at 4, 7, 10, 13, 16, light between.
        for (int x = 3; x <= 16; ++x) {
            // Counted from x 3, a remainder of 1 is a dot: 4 gives 1 and is dark, 5 gives 2 and 6
            // gives 0, both light. At scale 3 each dot must be a full block of 3 by 3 device
            // pixels.
            if ((x - 3) % 3 == 1)
                QVERIFY2(darkPixel(image, scale, x, 3), qPrintable(QStringLiteral("x %1").arg(x)));
            else
                QVERIFY2(lightPixel(image, scale, x, 3), qPrintable(QStringLiteral("x %1").arg(x)));
        }
    }
};

QTEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
