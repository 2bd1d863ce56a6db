/*
 * Operates an open file dialog by sending key events to its name field, and reads the words a
 * window shows. While a Return is handled, a short timer watches for further modal windows,
 * records them in the result and dismisses them. The dialog is hidden by the time the result is
 * returned.
 */
#include "support/DialogDriver.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace testsupport {

TypedName typeNameAndReturn(QFileDialog *dialog, const QString &name)
{
    TypedName result;
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (field != nullptr) {
        field->setFocus();
        // Ctrl+A selects any name already in the field, so the first typed character replaces it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // One key per character; keyClicks() takes ASCII only.
        for (const QChar character : name)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        // A box the dialog brings up runs its own event loop inside the
        // Return; this timer sees it there, notes it and closes it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&result, dialog] {
            QWidget *shown = QApplication::activeModalWidget();
            // The file dialog is normally the active modal widget itself; without this test the
            // timer would reject it.
            if (shown == nullptr || shown == dialog)
                return;
            const auto *box = qobject_cast<QMessageBox *>(shown);
            result.otherWindows << shown->windowTitle() + QLatin1Char('|') +
                                       (box != nullptr ? box->text() : QString());
            if (auto *other = qobject_cast<QDialog *>(shown))
                other->reject();
            else
                shown->close();
        });
        // Started before the Return, because that key press may not come back until a box is
        // closed.
        watch.start(10);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Read before reject(), which hides the dialog too and would make every result look closed.
    result.closed = !dialog->isVisible();
    if (!result.closed)
        dialog->reject();
    return result;
}

QStringList textsShownIn(QWidget *window)
{
    QStringList texts{window->windowTitle()};
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible())
            texts << label->text();
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisible())
            texts << button->text();
    return texts;
}

} // namespace testsupport
