/*
 * Opens a modal message box over an active window, lets a repeating timer press OK while the call
 * blocks, then checks the text shown and that the window is active again.
 */
#include "platform/dialogs/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // When the box is answered, the keyboard is back on the window it belonged to.
    void answeringGivesTheKeyboardBackToTheWindow()
    {
        QWidget window;
        window.setGeometry(100, 100, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QString shown;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Ticks that come before the box is active are let go. Answered too early, it might
            // never have taken the keyboard from the window, and the last check would prove
            // nothing.
            if (box == nullptr || !box->isActiveWindow())
                return;
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        answer.start();
        platform::messageBox(&window, QStringLiteral("Hello"), QStringLiteral("Title"));
        answer.stop();

        QCOMPARE(shown, QStringLiteral("Hello"));
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
