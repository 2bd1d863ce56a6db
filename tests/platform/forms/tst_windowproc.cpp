/*
 * Replaces window procedures and checks which messages they receive, what the window itself still
 * handles and what the calls return. Tests hook a RoutedWindow through SetWindowLongA with a
 * procedure that appends to the shared list seen, while the window keeps its own list, handled;
 * comparing the two shows the path an event took. watchingProc needs passOnTo set to the procedure
 * it replaced, and init resets both globals before each test function and data row.
 */
#include "platform/forms/WindowProc.h"
#include "support/RoutedWindow.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <vector>

using platform::HWND;
using platform::WNDPROC;
using testsupport::RoutedWindow;

namespace {

// Must differ from kQtEventMessage: Qt events also run through a hooked procedure, and this number
// alone tells posted messages from them.
constexpr std::uint32_t kOwnMessage = 953;

struct Seen
{
    std::uint32_t message;
    std::uintptr_t wParam;
};

std::vector<Seen> seen;
// Holds what SetWindowLongA returned when watchingProc was installed. CallWindowProcA gives 0 for
// a null procedure, so a hooking test stores this before it sends anything.
WNDPROC passOnTo = nullptr;

// A replacement procedure that notes every message and passes it on, as the music player's does.
std::intptr_t watchingProc(HWND window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    seen.push_back({message, wParam});
    return platform::CallWindowProcA(passOnTo, window, message, wParam, lParam);
}

// Ends the message here: nothing is passed on, so the window's own handling is skipped, and the 0
// returned becomes sendEvent's false.
std::intptr_t swallowingProc(HWND, std::uint32_t message, std::uintptr_t, std::intptr_t)
{
    seen.push_back({message, 0});
    return 0;
}

} // namespace

class WindowProcTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        seen.clear();
        passOnTo = nullptr;
    }

    void everyWindowStartsWithItsOwnProcedure()
    {
        RoutedWindow window;
        QVERIFY(platform::windowProcedure(&window) == platform::ownWindowProc);
        QVERIFY(platform::SetWindowLongA(&window, platform::GWL_WNDPROC, watchingProc) ==
                platform::ownWindowProc);
        QVERIFY(platform::windowProcedure(&window) == watchingProc);
        QVERIFY(platform::SetWindowLongA(&window, platform::GWL_WNDPROC, platform::ownWindowProc) ==
                watchingProc);
    }

    void hookedWindowStillHandlesItsEvents()
    {
        RoutedWindow window;
        passOnTo = platform::SetWindowLongA(&window, platform::GWL_WNDPROC, watchingProc);
        window.resize(120, 80);
        window.setWindowTitle(QStringLiteral("x"));
        QEvent user(QEvent::User);
        QCoreApplication::sendEvent(&window, &user);
        QCOMPARE(std::count(window.handled.begin(), window.handled.end(), QEvent::WindowTitleChange), 1);
        QCOMPARE(std::count(window.handled.begin(), window.handled.end(), QEvent::User), 1);
        QVERIFY(!seen.empty());
        QVERIFY(std::all_of(seen.begin(), seen.end(),
                            [](const Seen &s) { return s.message == platform::kQtEventMessage; }));
        // Equal counts mean that no event went past the procedure and none was lost or handled
        // twice behind it.
        QCOMPARE(seen.size(), window.handled.size());
        QCOMPARE(window.windowTitle(), QStringLiteral("x"));
    }

    void replacedProcedureDecidesWhatTheWindowSees()
    {
        RoutedWindow window;
        platform::SetWindowLongA(&window, platform::GWL_WNDPROC, swallowingProc);
        QEvent event(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&window, &event));
        QVERIFY(window.handled.empty());
        QCOMPARE(seen.size(), std::size_t(1));
    }

    void postedMessagesReachTheProcedureAndEndHarmlessly_data()
    {
        QTest::addColumn<bool>("hooked");
        QTest::newRow("hooked") << true;
        QTest::newRow("own procedure") << false;
    }

    void postedMessagesReachTheProcedureAndEndHarmlessly()
    {
        QFETCH(bool, hooked);
        RoutedWindow window;
        if (hooked)
            passOnTo = platform::SetWindowLongA(&window, platform::GWL_WNDPROC, watchingProc);
        platform::postWindowMessage(&window, kOwnMessage, 1, 7);
        platform::postWindowMessage(&window, kOwnMessage, 4, 7);
        // Delivers what was posted to this window at once, without an event loop and in posting
        // order, hence the expected 1 before 4.
        QCoreApplication::sendPostedEvents(&window);
        // The window's own Qt handling never sees a message of ours.
        QVERIFY(std::none_of(window.handled.begin(), window.handled.end(),
                             [](QEvent::Type t) { return t == platform::WindowMessageEvent::eventType(); }));
        std::vector<std::uintptr_t> notices;
        // Other messages are skipped, since Qt events may reach watchingProc as well. In the
        // unhooked row neither test procedure is installed, so seen stays empty.
        for (const Seen &s : seen) {
            if (s.message == kOwnMessage)
                notices.push_back(s.wParam);
        }
        const std::vector<std::uintptr_t> expected =
            hooked ? std::vector<std::uintptr_t>{1, 4} : std::vector<std::uintptr_t>();
        QCOMPARE(notices, expected);
    }

    void nothingChangesWithoutAProcedure_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("withProcedure");
        QTest::addColumn<bool>("withWindow");

        QTest::newRow("no procedure kept yet") << platform::GWL_WNDPROC << false << true;
        QTest::newRow("another index") << -21 << true << true;
        QTest::newRow("no window") << platform::GWL_WNDPROC << true << false;
    }

    void nothingChangesWithoutAProcedure()
    {
        QFETCH(int, index);
        QFETCH(bool, withProcedure);
        QFETCH(bool, withWindow);
        RoutedWindow window;
        // A successful replacement would return the previous procedure, so null marks a refusal.
        // The row with index -21 passes a window and a procedure, which leaves the index as the
        // sole reason.
        QVERIFY(platform::SetWindowLongA(withWindow ? &window : nullptr, index,
                                         withProcedure ? watchingProc : nullptr) == nullptr);
        QVERIFY(platform::windowProcedure(&window) == platform::ownWindowProc);
        window.setWindowTitle(QStringLiteral("y"));
        QVERIFY(seen.empty());
        QVERIFY(!window.handled.empty());
    }

    void callWindowProcGivesTheProcedureResult()
    {
        RoutedWindow window;
        QCOMPARE(platform::CallWindowProcA(nullptr, &window, kOwnMessage, 1, 0), std::intptr_t(0));
        // 900 + 50 + 3 = 953: the three arguments add different amounts, so one lost or passed
        // twice would change the sum.
        QCOMPARE(platform::CallWindowProcA([](HWND, std::uint32_t m, std::uintptr_t w,
                                              std::intptr_t l) -> std::intptr_t { return m + w + l; },
                                           &window, 900, 50, 3),
                 std::intptr_t(953));
        // Outside routing, a Qt event message names no event being handled.
        QCOMPARE(platform::ownWindowProc(&window, platform::kQtEventMessage, 0, 0), std::intptr_t(0));
    }

    void aGoneWindowLeavesNoProcedureBehind()
    {
        auto *window = new RoutedWindow;
        platform::SetWindowLongA(window, platform::GWL_WNDPROC, swallowingProc);
        // Used after the delete as a bare address, never dereferenced here. A later window may be
        // allocated at the same place, and a procedure left behind would then receive its
        // messages.
        QWidget *const address = window;
        delete window;
        QVERIFY(platform::windowProcedure(address) == platform::ownWindowProc);
    }
};

QTEST_MAIN(WindowProcTest)
#include "tst_windowproc.moc"
