/*
 * Checks that DeferredIconStyle, wrapped around the application's style, puts off reading an
 * icon's picture and still gives the icons the wrapped style gives. initTestCase() installs the
 * wrapper, and baseStyle() then reaches the style inside it for comparison. The menu bar test has
 * to come first, because a picture format plugin loaded by an earlier test could stay mapped and
 * hide whether the menu bar read a picture.
 */
#include "appearance/DeferredIconStyle.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

namespace {

// Whether any picture format plugin is mapped into this process.
bool pictureFormatPluginLoaded()
{
    // Qt loads these plugins as shared libraries from a folder called imageformats, so their path
    // shows up in the process's memory map.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/imageformats/");
}

QStyle *baseStyle()
{
    return qobject_cast<QProxyStyle *>(QApplication::style())->baseStyle();
}

void compareIcons(const QIcon &shown, const QIcon &expected)
{
    // Two null icons would have equal, empty size lists and pass the loop untouched, so both are
    // ruled out first.
    QVERIFY(!expected.isNull());
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.availableSizes(), expected.availableSizes());
    for (const QSize &size : expected.availableSizes())
        QCOMPARE(shown.pixmap(size).toImage(), expected.pixmap(size).toImage());
}

} // namespace

class TestDeferredIconStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The proxy takes ownership of the style it wraps, which keeps the old style alive after
        // it is replaced.
        QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
        QVERIFY(baseStyle() != nullptr);
    }

    // Runs first: no picture has been read in the process before it.
    void aMenuBarIsMadeWithoutReadingAPicture()
    {
        QVERIFY(!pictureFormatPluginLoaded());
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Asetukset"));
        window.menuBar()->addMenu(QStringLiteral("Ohjelmasta"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!pictureFormatPluginLoaded());

        // The overflow button still has the style's icon, read when it is asked for.
        auto *overflow = window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(overflow != nullptr);
        // Two menus fit the window, so the button isn't shown and its icon had no need to be read.
        QVERIFY(overflow->isHidden());
        QStyleOption option;
        compareIcons(overflow->icon(),
                     baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option));
    }

    void theIconsAreTheWrappedStylesOwn_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("overflow, left to right")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight;
        QTest::newRow("overflow, right to left")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft;
        QTest::newRow("warning") << int(QStyle::SP_MessageBoxWarning) << Qt::LeftToRight;
    }

    void theIconsAreTheWrappedStylesOwn()
    {
        QFETCH(int, which);
        QFETCH(Qt::LayoutDirection, direction);
        const auto pixmap = static_cast<QStyle::StandardPixmap>(which);
        QStyleOption option;
        option.direction = direction;
        compareIcons(QApplication::style()->standardIcon(pixmap, &option),
                     baseStyle()->standardIcon(pixmap, &option));
    }

    void theMirroredOverflowIconDiffers()
    {
        // Shows that the direction reaches the wrapped style.
        QStyleOption leftToRight;
        QStyleOption rightToLeft;
        rightToLeft.direction = Qt::RightToLeft;
        const QIcon one =
            QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight);
        const QIcon other =
            QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft);
        // If the wrapped style gave one icon for both directions, the right-to-left row above
        // would pass even with the direction lost on the way.
        QVERIFY(one.pixmap(16).toImage() != other.pixmap(16).toImage());
    }
};

QTEST_MAIN(TestDeferredIconStyle)
#include "tst_deferrediconstyle.moc"
