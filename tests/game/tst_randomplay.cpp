// Seeded random play through the window as a player reaches it: typed letters
// and keys (Tab, Space, Return, arrows, F1), mouse clicks on whatever control
// is on show, the timer's ticks and every menu command that is enabled. After
// every step the game must be in a state a player can go on from, nothing may
// be logged, and at the end a game must still be winnable by typing.

#include "access/AccessLayer.h"
#include "game/GameTexts.h"
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/MenuItem.h"
#include "support/GameRecorder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

#include <vector>

using testsupport::GameRecorder;

namespace {

constexpr int kSteps = 1500;
// The 28 letters the test types: A to Z, Ä and Ö. Å is not among them, and the closing game skips
// characters of the word that are not in this list.
const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ");

// Global because a Qt message handler is a plain function and cannot capture the test object.
QStringList logged;

// The message type is ignored, so a debug line counts against the game just as a warning does.
void recordLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The tests' offscreen platform has no stacking of windows to raise the About window in.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    logged << QString::fromLatin1(context.category ? context.category : "default") + QStringLiteral(": ") +
                  message;
}

// Hands the press and release to the window rather than to a chosen widget, so Qt picks the
// receiver by focus and shortcuts as it does for a real keyboard.
void typeKey(QWindow *window, int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
}

// Expects an upper-case letter from kLetters. The Qt codes for A to Z are consecutive, so 'C'
// gives Key_A + 2, which is Key_C.
int qtKeyOf(QChar letter)
{
    if (letter == QChar(u'Ä'))
        return Qt::Key_Adiaeresis;
    if (letter == QChar(u'Ö'))
        return Qt::Key_Odiaeresis;
    return Qt::Key_A + (letter.unicode() - u'A');
}

// True only if the keys all agree with the wanted state. With some shown and some hidden it is
// false for both values of shown, so a mixed keyboard fails either check.
bool allKeys(const frmMain &window, bool shown)
{
    return std::all_of(window.cmdLetter.begin(), window.cmdLetter.end(),
                       [shown](const platform::LetterKey *key) { return key->isVisible() == shown; });
}

} // namespace

class RandomPlayTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each seed's row, so messages from one seed are not blamed on the next.
        logged.clear();
        m_previousHandler = qInstallMessageHandler(recordLog);
    }
    void cleanup()
    {
        qInstallMessageHandler(m_previousHandler);
        // Both answers hold a reference to the random generator, a local of staysPlayable, and
        // must not outlive it.
        platform::CommonDialog::setOpenAnswer({});
        platform::CommonDialog::setColorAnswer({});
    }

    void staysPlayable_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1U, 7U, 2024U, 31337U})
            QTest::addRow("seed %u", seed) << seed;
    }

    void staysPlayable()
    {
        QFETCH(quint32, seed);
        // One generator feeds the steps and the dialog answers alike. An extra draw anywhere
        // shifts everything after it, so a seed then plays a different game.
        QRandomGenerator random(seed);
        GameRecorder recorder;
        // Either dialog may get a picture, a tune or nothing: a file of the wrong kind is
        // one more thing a child can choose.
        const QStringList files = {testsupport::sourceDir() + QStringLiteral("/taustat/meri.jpg"),
                                   testsupport::sourceDir() + QStringLiteral("/voice/ukkonooa.mid")};
        platform::CommonDialog::setOpenAnswer(
            [&random, files](const platform::CommonDialog &) -> std::optional<QString> {
                // Draws 0, 1 or 2 for the two files: 0 and 1 pick a file, 2 stands for a cancelled
                // dialog.
                const int choice = static_cast<int>(random.bounded(files.size() + 1));
                if (choice == files.size())
                    return std::nullopt;
                return files.at(choice);
            });
        platform::CommonDialog::setColorAnswer(
            [&random](const platform::CommonDialog &) -> std::optional<platform::ColorValue> {
                return random.bounded(0x1000000);
            });
        frmMain window(installAccessLayer);
        window.show();
        window.activateWindow();
        // Typed keys and the focus check in faultIn depend on the window being active.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        for (int step = 0; step < kSteps; ++step) {
            // The state is judged after each single step, so a failure names the step number and
            // the action that led to it.
            const QString done = act(window, random);
            const QString fault = faultIn(window);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("after step %1 (%2): %3").arg(step).arg(done, fault)));
        }
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
        if (QWidget *about = aboutWindow())
            about->close();
        window.musa_off->click();

        // Whatever came before, the limit switched off and the word typed wins.
        if (window.mnuoff->enabled())
            window.mnuoff->click();
        // Holds even if mnuoff was disabled and not clicked: faultIn demands it enabled while the
        // limit waits, so the limit is then off or a countdown is running, and the keys are shown
        // in both.
        QVERIFY(allKeys(window, true));
        const QString word = window.board.word.toUpper();
        // Wins from the random steps are dropped here, so the box looked for below has to come
        // from the word typed now.
        recorder.events.clear();
        // The word is a copy, so it stays the same when the board moves on. Repeated letters are
        // typed again: a word like ANNA is complete after A and N, and the rest goes to whatever
        // follows, which the search for the win box allows.
        for (const QChar letter : word) {
            if (kLetters.contains(letter))
                typeKey(window.windowHandle(), qtKeyOf(letter), QString(letter.toLower()));
        }
        const QString win = QStringLiteral("box:%1|%2")
                                .arg(QString::fromUtf8(texts::kWinTitle), QString::fromUtf8(texts::kWinText));
        QVERIFY2(recorder.events.contains(win), qPrintable(recorder.events.join(QLatin1Char(' '))));
    }

private:
    // One thing a player could do now; returns what it was.
    QString act(frmMain &window, QRandomGenerator &random)
    {
        QWindow *handle = window.windowHandle();
        // Out of ten draws three type a letter, one presses a special key, two click, two tick and
        // one picks a menu item. The remaining one closes the About window, or picks a menu item
        // too if none is open.
        switch (random.bounded(10)) {
        case 0:
        case 1:
        case 2: {
            const QChar letter = kLetters.at(random.bounded(static_cast<int>(kLetters.size())));
            typeKey(handle, qtKeyOf(letter), QString(letter.toLower()));
            return QStringLiteral("typed ") + letter;
        }
        case 3: {
            static const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
                {Qt::Key_Tab, Qt::NoModifier},   {Qt::Key_Backtab, Qt::ShiftModifier},
                {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier},
                {Qt::Key_Down, Qt::NoModifier},  {Qt::Key_Up, Qt::NoModifier},
                {Qt::Key_F1, Qt::NoModifier}};
            const auto &[key, modifiers] = keys.at(random.bounded(static_cast<quint32>(keys.size())));
            // Space and Return produce text on a real keyboard, the other keys in the list do not
            // and are sent with an empty one.
            const QString text = key == Qt::Key_Space    ? QStringLiteral(" ")
                                 : key == Qt::Key_Return ? QStringLiteral("\r")
                                                         : QString();
            typeKey(handle, key, text, modifiers);
            return QStringLiteral("key %1").arg(key, 0, 16);
        }
        case 4:
        case 5: {
            QList<QWidget *> controls;
            for (platform::LetterKey *key : window.cmdLetter)
                controls << key;
            controls << window.Option1 << window.Option2 << window.Option3 << window.Command2;
            QWidget *control = controls.at(random.bounded(static_cast<int>(controls.size())));
            // A player cannot click what is not shown, so the step passes without a click but
            // still counts towards kSteps.
            if (!control->isVisible())
                return QStringLiteral("no click on a hidden control");
            QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
            // The list holds plain QWidget pointers, so the caption is read as a property by name;
            // a control without one adds nothing.
            return QStringLiteral("clicked ") + control->objectName() + control->property("text").toString();
        }
        case 6:
        case 7:
            // Called directly, so time passes at the pace of the steps and a tick may also arrive
            // when no countdown runs.
            window.Timer1_Timer();
            return QStringLiteral("tick");
        case 8:
            if (QWidget *about = aboutWindow()) {
                about->close();
                return QStringLiteral("closed the About window");
            }
            [[fallthrough]];
        default: {
            const std::vector<std::pair<const char *, platform::MenuItem *>> items = {
                {"Päällä", window.mnuon},
                {"Pois", window.mnuoff},
                {"Uusi peli", window.mnuFileNewGame},
                {"Sanan näyttö päällä", window.näytäsana},
                {"Sanan näyttö pois", window.älänäytä},
                {"Kuva", window.kuva},
                {"Väri", window.väri},
                {"Taustamusiikki", window.musa_on},
                {"Musiikki pois", window.musa_off},
                {"Tietoja", window.rop23}};
            const auto &[name, item] = items.at(random.bounded(static_cast<quint32>(items.size())));
            // Clicking from code might get past the disabled state that stops a player, so it is
            // checked first.
            if (!item->enabled())
                return QStringLiteral("no choice of a disabled item");
            item->click();
            return QString::fromUtf8(name);
        }
        }
    }

    // Finds the window by its class name, which needs no header of it, and passes over one that
    // exists but is hidden.
    static QWidget *aboutWindow()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->inherits("frmAbout") && top->isVisible())
                return top;
        }
        return nullptr;
    }

    // What keeps a player from going on, or an empty text.
    static QString faultIn(const frmMain &window)
    {
        // No focus at all is accepted; only focus on a control that cannot take input is a fault.
        if (const QWidget *focus = QApplication::focusWidget()) {
            if (!focus->isVisible() || !focus->isEnabled())
                return QStringLiteral("the focus is on a control that is hidden or disabled");
        }
        // Three states are allowed: limit off, limit on with a countdown running, and limit on but
        // waiting to start. The two menu marks must differ, so equal values are a fault either
        // way.
        const bool limitOn = window.mnuon->checked();
        if (window.mnuon->checked() == window.mnuoff->checked())
            return QStringLiteral("the time limit is both on and off");
        if (!limitOn) {
            if (window.timeLimit.running)
                return QStringLiteral("a countdown runs with the limit off");
            if (!allKeys(window, true) || window.Command2->isVisible() || window.Label4->isVisible())
                return QStringLiteral("the limit is off but the keys or the panel are not as they should be");
            if (!window.mnuFileNewGame->enabled())
                return QStringLiteral("a new game cannot be asked for with the limit off");
            return {};
        }
        // While a countdown runs only the keys are judged; whether mnuoff is enabled matters in
        // the waiting state below, where it is the way out.
        if (window.timeLimit.running)
            return allKeys(window, true) ? QString()
                                         : QStringLiteral("a countdown runs with the keys hidden");
        if (!allKeys(window, false) || !window.Command2->isVisible() || !window.mnuoff->enabled())
            return QStringLiteral("the limit is on and waits, but the panel cannot start or be left");
        return {};
    }

    // The handler that init replaced, put back by cleanup after each row.
    QtMessageHandler m_previousHandler = nullptr;
};

int main(int argc, char *argv[])
{
    // Comes before the test object because frmMain is a widget window, and widgets need a living
    // QApplication.
    QApplication app(argc, argv);
    RandomPlayTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_randomplay.moc"
