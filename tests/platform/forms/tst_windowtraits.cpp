#include "platform/forms/WindowTraits.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class WindowTraitsTest : public QObject
{
    Q_OBJECT

private slots:
    void centredPositionPutsTheWholeWindowInTheMiddle_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        // No frame: the game's window where it has always stood on 1280 x 1024.
        QTest::newRow("no frame") << QRect(0, 0, 1280, 1024) << QSize(705, 453) << QPoint(287, 285);
        // A title bar of 20 and borders of 1 lift the window by half of the frame.
        QTest::newRow("frame") << QRect(0, 0, 1280, 1024) << QSize(707, 474) << QPoint(286, 275);
        QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << QSize(705, 453) << QPoint(1439, 157);
        // Sizes that leave no pixel over (Qt 6.8's taller menu bar): equal margins.
        QTest::newRow("even height") << QRect(0, 0, 1024, 768) << QSize(705, 456) << QPoint(159, 156);
        QTest::newRow("even width") << QRect(0, 0, 1280, 1024) << QSize(706, 454) << QPoint(287, 285);
        QTest::newRow("larger than the screen")
            << QRect(0, 0, 640, 480) << QSize(705, 456) << QPoint(-32, 12);
    }

    void centredPositionPutsTheWholeWindowInTheMiddle()
    {
        QFETCH(QRect, screen);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        const QPoint place = platform::centredPosition(screen, frame);
        QCOMPARE(place, expected);
        // The margins on either side differ by at most the one pixel left over.
        const QRect placed(place, frame);
        QVERIFY(qAbs((placed.left() - screen.left()) - (screen.right() - placed.right())) <= 1);
        QVERIFY(qAbs((placed.top() - screen.top()) - (screen.bottom() - placed.bottom())) <= 1);
    }

    void closingTheBoxGivesTheKeyboardBackToItsWindow_data()
    {
        QTest::addColumn<bool>("windowShown");
        QTest::newRow("window shown") << true;
        // A window closed meanwhile is not brought back.
        QTest::newRow("window closed") << false;
    }

    void closingTheBoxGivesTheKeyboardBackToItsWindow()
    {
        QFETCH(bool, windowShown);
        QWidget window;
        window.setGeometry(100, 100, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget box;
        box.setGeometry(150, 150, 200, 100);
        platform::returnFocusOnClose(&box, &window);
        // Asked twice, as opening a box again does: it still gives the focus back once.
        platform::returnFocusOnClose(&box, &window);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        if (!windowShown)
            window.hide();

        box.close();
        if (windowShown) {
            QTRY_COMPARE(QApplication::activeWindow(), &window);
        } else {
            QTest::qWait(50);
            QVERIFY(!window.isVisible());
            QVERIFY(QApplication::activeWindow() != &window);
        }
    }
};

QTEST_MAIN(WindowTraitsTest)
#include "tst_windowtraits.moc"
