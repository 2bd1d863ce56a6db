#include "platform/forms/FixedSize.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The window system changes the window as a window manager that ignores the size hints does;
// the window asks for its own size back.
class FixedSizeTest : public QObject
{
    Q_OBJECT

private slots:
    void windowComesBackToItsSize_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("fixed size, kept") << true << true;
        QTest::newRow("fixed size, not kept") << true << false;
        // A window that may be resized is left as the window system makes it.
        QTest::newRow("resizable, kept") << false << true;
    }

    void windowComesBackToItsSize()
    {
        QFETCH(bool, fixed);
        QFETCH(bool, kept);
        QWidget window;
        const QSize size(300, 200);
        if (fixed)
            window.setFixedSize(size);
        else
            window.resize(size);
        if (kept)
            platform::keepFixedSize(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        window.windowHandle()->resize(size + QSize(120, 90));
        QTRY_COMPARE(window.windowHandle()->size(), size + QSize(120, 90));
        if (fixed && kept)
            QTRY_COMPARE(window.size(), size);
        else
            QTRY_COMPARE(window.size(), size + QSize(120, 90));
    }

    void maximisedWindowIsRestored_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    void maximisedWindowIsRestored()
    {
        QFETCH(Qt::WindowState, state);
        QWidget window;
        const QSize size(300, 200);
        window.setFixedSize(size);
        platform::keepFixedSize(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int enlarged = 0;
        connect(window.windowHandle(), &QWindow::windowStateChanged, this,
                [&enlarged, state](Qt::WindowState now) { enlarged += now == state; });

        window.windowHandle()->setWindowState(state);
        QTRY_VERIFY(enlarged > 0);
        QTRY_COMPARE(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowStates());
        QTRY_COMPARE(window.size(), size);
    }

    // A window manager that gives its own size back every time is asked a few times only.
    void askingStopsWhenRefused()
    {
        QWidget window;
        const QSize size(300, 200);
        window.setFixedSize(size);
        platform::keepFixedSize(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int asks = 0;
        connect(window.windowHandle(), &QWindow::widthChanged, this, [&](int width) {
            if (width == size.width()) {
                ++asks;
                // Refused: the window manager's size again.
                QMetaObject::invokeMethod(
                    this, [&window, size] { window.windowHandle()->resize(size + QSize(120, 90)); },
                    Qt::QueuedConnection);
            }
        });
        window.windowHandle()->resize(size + QSize(120, 90));
        QTRY_VERIFY(asks >= 3);
        // Nothing more is queued once it has given up.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(asks, 3);
        QCOMPARE(window.size(), size + QSize(120, 90));
    }
};

QTEST_MAIN(FixedSizeTest)
#include "tst_fixedsize.moc"
