/*
 * Plays the game in a real window with made-up keyboard and input method events, then checks which
 * letter keys are used up, which sounds and boxes were recorded, what a screen reader hears and
 * where the focus is. A typical test builds a ShownGame for a chosen word, waits until its window
 * is active, sends keys through the window system and compares the enabled captions with the whole
 * alphabet. A recorder collects the events of the game, and the number of click sounds stands for
 * the number of guesses. Tests with a _data partner run once for each row of it.
 */
#include "access/AccessLayer.h"
#include "access/AccessibleBoardItem.h"
#include "access/TypedLetter.h"
#include "game/GameTexts.h"
#include "game/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/MenuItem.h"
#include "support/GameRecorder.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using testsupport::clickLetter;
using testsupport::GameRecorder;

namespace {
// Three different letters, M, O and P, win this word, so a test can reach the end of a game with
// three key presses.
constexpr int kMopo = 158;     // "Mopo"
constexpr int kSahkourut = 86; // "Sähköurut": Ä and Ö in the word
// Recorded once for each letter that is accepted, so counting it counts the guesses, right or
// wrong.
const QString kDone = QStringLiteral("sound:done.wav");
// Boxes are recorded as "box:title|text", so the space after the colon belongs to the title.
const QString kWin = QStringLiteral("box: Onneksi olkoon! |Taisi olla aika helppo !");
// Same order as cmdLetter: A to Z are 0 to 25, Ä is 26 and Ö is 27. keyFor() and the comparisons
// with enabledKeys() both depend on this order.
const QString kCaptions = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ");

// Where the timed mode stands when the letter is typed.
enum class Panel { Off, WaitingForStart, Started };

platform::LetterKey *keyFor(frmMain &window, QChar letter)
{
    // The letter must be one of the captions, in upper case. For another character indexOf() gives
    // -1, which the cast turns into a huge index.
    return window.cmdLetter.at(static_cast<std::size_t>(kCaptions.indexOf(letter)));
}

// The captions of the keys that are enabled.
QString enabledKeys(const frmMain &window)
{
    // Built in the order of cmdLetter, so a fresh game gives exactly kCaptions, and after a guess
    // of S the same string without S. Keys that are hidden but enabled are included, which matters
    // when the time-limit panel covers the board.
    QString keys;
    for (const platform::LetterKey *key : window.cmdLetter)
        if (key->isEnabled())
            keys += key->text();
    return keys;
}

// A key pressed and released as the keyboard's driver reports it, through the
// window system to the focused control of the window.
void pressKey(QWindow *window, int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              bool autoRepeat = false)
{
    // The event is handled before this call returns, so a test can compare the board on the very
    // next line. If the guess opens a modal box, the call returns after that box has closed.
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, autoRepeat);
}

void releaseKey(QWindow *window, int key, const QString &text,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sent without the auto-repeat mark, so it ends a held key.
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
}

void typeKey(QWindow *window, int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A letter is guessed on its press; tests that post a lone KeyPress rely on that.
    pressKey(window, key, text, modifiers);
    releaseKey(window, key, text, modifiers);
}

// What an input method sends when a dead key or compose sequence is done.
void commitText(QWidget *focus, const QString &text)
{
    // The event goes straight to the widget and not through the window system, so neither a modal
    // dialog nor a disabled input method holds it back on the way.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(focus, &commit);
}

QWidget *controlNamed(frmMain &window, const QString &name)
{
    // Two names stand for controls of the time-limit panel. Any other name is read as a letter key
    // by its first character, so it must not be empty.
    if (name == QStringLiteral("Aloita"))
        return window.Command2;
    if (name == QStringLiteral("10 sek"))
        return window.Option1;
    return keyFor(window, name.at(0));
}

// A window on show with the keyboard focus, the word in the given slot drawn.
struct ShownGame
{
    explicit ShownGame(int slot)
    {
        // The window is a member and was therefore constructed before this body runs. The slot has
        // to be chosen first and a new game started after it, or the word on the board would not
        // be the one the test asked for.
        recorder.drawSlot(slot);
        window.mnuFileNewGame_Click();
        window.show();
    }
    // To be checked before keys are sent: the focus widget is known to the application only while
    // the window is active. Gives false if the window does not become active in time.
    bool active() { return QTest::qWaitForWindowActive(&window); }
    // Null until the window has been shown, which the constructor sees to.
    QWindow *handle() { return window.windowHandle(); }
    int clickSounds() const { return static_cast<int>(recorder.events.count(kDone)); }

    // Declared before the window so that it is constructed first and destroyed last, and exists
    // for the whole life of the window.
    GameRecorder recorder;
    frmMain window{installAccessLayer};
};
} // namespace

// Lets a Panel be stored in a test data column. The macro has to stand at global scope, outside
// the namespace that holds the enum.
Q_DECLARE_METATYPE(Panel)

class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    // The index is the position in kCaptions, and -1 means that the text stands for no key.
    void typedTextStandsForItsKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::newRow("a") << QStringLiteral("a") << 0;
        QTest::newRow("A") << QStringLiteral("A") << 0;
        QTest::newRow("z") << QStringLiteral("z") << 25;
        QTest::newRow("ä") << QStringLiteral("ä") << 26;
        QTest::newRow("Ö") << QStringLiteral("Ö") << 27;
        // Two code units that make up one letter: the text has to be composed to ä before it is
        // looked up, or its length alone would rule it out.
        QTest::newRow("a with a combining diaeresis") << QStringLiteral("a\u0308") << 26;
        QTest::newRow("é") << QStringLiteral("é") << -1;
        QTest::newRow("å") << QStringLiteral("å") << -1;
        // The upper case of this letter is I, which is a caption. Turning the text to upper case
        // and searching for it would wrongly give 8.
        QTest::newRow("dotless i, upper case I") << QStringLiteral("ı") << -1;
        QTest::newRow("sharp s, upper case SS") << QStringLiteral("ß") << -1;
        QTest::newRow("digit") << QStringLiteral("7") << -1;
        QTest::newRow("space") << QStringLiteral(" ") << -1;
        QTest::newRow("two letters") << QStringLiteral("ab") << -1;
        QTest::newRow("nothing") << QString() << -1;
    }

    void typedTextStandsForItsKey()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QStringList captions;
        for (QChar c : kCaptions)
            captions << QString(c);
        // The list has one caption for each character of kCaptions, in the same order, so "ä" is
        // found at 26, right after the 26 letters from A to Z.
        QCOMPARE(typedletter::captionIndex(typed, captions), index);
    }

    void typedLetter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // Kept as a plain int in the table and turned back into modifiers in the test.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QString>("clickedFirst"); // keys used before the letter is typed
        QTest::addColumn<Panel>("panel");
        QTest::addColumn<QString>("focus"); // the control with the keyboard focus; empty: none
        // Caption of the key that the event should use up, or empty if the board must stay as it
        // is.
        QTest::addColumn<QString>("guessed");

        // A value streamed into a row must have exactly the type of its column, so enumerators are
        // made into int here and in the rows.
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        // newRow() returns a reference to an object that cannot be copied. A lambda with a deduced
        // return type would drop the reference, so it hands out the address and each row
        // dereferences it.
        const auto row = [](const char *name) { return &QTest::newRow(name); };
        *row("a") << int(Qt::Key_A) << "a" << none << false << "" << Panel::Off << ""
                  << "A";
        *row("A with Shift") << int(Qt::Key_A) << "A" << shift << false << "" << Panel::Off << ""
                             << "A";
        *row("ä") << int(Qt::Key_Adiaeresis) << "ä" << none << false << "" << Panel::Off << ""
                  << "Ä";
        *row("Ä with Shift") << int(Qt::Key_Adiaeresis) << "Ä" << shift << false << "" << Panel::Off << ""
                             << "Ä";
        *row("ö") << int(Qt::Key_Odiaeresis) << "ö" << none << false << "" << Panel::Off << ""
                  << "Ö";
        *row("Ö with Shift") << int(Qt::Key_Odiaeresis) << "Ö" << shift << false << "" << Panel::Off << ""
                             << "Ö";
        *row("k with a key focused") << int(Qt::Key_K) << "k" << none << false << "" << Panel::Off << "B"
                                     << "K";
        *row("used letter") << int(Qt::Key_S) << "s" << none << false << "S" << Panel::Off << ""
                            << "";
        *row("digit") << int(Qt::Key_1) << "1" << none << false << "" << Panel::Off << ""
                      << "";
        *row("space, no control focused")
            << int(Qt::Key_Space) << " " << none << false << "" << Panel::Off << ""
            << "";
        *row("é") << int(Qt::Key_Eacute) << "é" << none << false << "" << Panel::Off << ""
                  << "";
        *row("Ctrl+A") << int(Qt::Key_A) << "\u0001" << int(Qt::ControlModifier) << false << "" << Panel::Off
                       << ""
                       << "";
        *row("Alt+a") << int(Qt::Key_A) << "a" << int(Qt::AltModifier) << false << "" << Panel::Off << ""
                      << "";
        *row("auto-repeated a") << int(Qt::Key_A) << "a" << none << true << "" << Panel::Off << ""
                                << "";
        *row("space on a focused key")
            << int(Qt::Key_Space) << " " << none << false << "" << Panel::Off << "K"
            << "K";
        *row("Return on a focused key")
            << int(Qt::Key_Return) << "\r" << none << false << "" << Panel::Off << "K"
            << "K";
        *row("keypad Enter on a focused key")
            << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << false << "" << Panel::Off << "K"
            << "K";
        *row("auto-repeated Return on a focused key")
            << int(Qt::Key_Return) << "\r" << none << true << "" << Panel::Off << "K"
            << "";
        *row("Return, no control focused")
            << int(Qt::Key_Return) << "\r" << none << false << "" << Panel::Off << ""
            << "";
        *row("letter while the panel waits for Aloita")
            << int(Qt::Key_A) << "a" << none << false << "" << Panel::WaitingForStart << "10 sek"
            << "";
        *row("letter on Aloita once pressed")
            << int(Qt::Key_A) << "a" << none << false << "" << Panel::Started << "Aloita"
            << "A";
    }

    // Brings the game into the state of the row, takes a snapshot, sends one press and release,
    // and compares. For "ä" the 28 enabled captions become 27, with Ä gone, and one click sound is
    // added. The state is set up before the snapshot, so clicks made on the way do not count as
    // results.
    void typedLetter()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, clickedFirst);
        QFETCH(Panel, panel);
        QFETCH(QString, focus);
        QFETCH(QString, guessed);
        ShownGame game(kSahkourut);
        frmMain &window = game.window;
        if (panel != Panel::Off)
            window.mnuon->click();
        // The panel was already switched on by the step above, as Started differs from Off;
        // pressing Aloita comes second.
        if (panel == Panel::Started)
            window.Command2->click();
        for (QChar letter : clickedFirst)
            clickLetter(window, letter);
        QVERIFY(game.active());
        // Showing a window can give the focus to one of its controls. It is taken away here so
        // that the row really tests a key that arrives with no control focused, where Space and
        // Return have nothing to press.
        if (focus.isEmpty()) {
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
        } else {
            controlNamed(window, focus)->setFocus();
        }
        // For the "used letter" row S is already missing here and its sound already counted, so
        // typing "s" again must change neither.
        const QString enabledBefore = enabledKeys(window);
        const int soundsBefore = game.clickSounds();

        const auto mods = Qt::KeyboardModifiers(modifiers);
        pressKey(game.handle(), key, text, mods, autoRepeat);
        // Qt's buttons take Space as a click when it is released, so a press alone would not show
        // what Space does on a focused key.
        releaseKey(game.handle(), key, text, mods);

        QString expectedEnabled = enabledBefore;
        expectedEnabled.remove(guessed);
        QCOMPARE(enabledKeys(window), expectedEnabled);
        QCOMPARE(game.clickSounds(), soundsBefore + (guessed.isEmpty() ? 0 : 1));
    }

    void inputMethodCommit_data()
    {
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("guessed");
        QTest::newRow("ä from a dead key") << QStringLiteral("ä") << QStringLiteral("Ä");
        QTest::newRow("Ö from compose") << QStringLiteral("Ö") << QStringLiteral("Ö");
        QTest::newRow("a and a combining diaeresis") << QStringLiteral("a\u0308") << QStringLiteral("Ä");
        QTest::newRow("é") << QStringLiteral("é") << QString();
        // Both letters are in the word, yet a commit of more than one letter is not split into
        // guesses.
        QTest::newRow("two letters at once") << QStringLiteral("sk") << QString();
        QTest::newRow("no commit") << QString() << QString();
    }

    void inputMethodCommit()
    {
        QFETCH(QString, commit);
        QFETCH(QString, guessed);
        ShownGame game(kSahkourut);
        QVERIFY(game.active());
        // B is not guessed in any row, so the focused key itself stays enabled throughout.
        QWidget *focus = keyFor(game.window, QLatin1Char('B'));
        focus->setFocus();
        // Checked separately because commitText() would reach the widget even if it took no input
        // methods. On a real keyboard, dead keys would then be lost.
        QVERIFY(QInputMethod::queryFocusObject(Qt::ImEnabled, QVariant()).toBool());

        commitText(focus, commit);

        QString expectedEnabled = kCaptions;
        expectedEnabled.remove(guessed);
        QCOMPARE(enabledKeys(game.window), expectedEnabled);
        QCOMPARE(game.clickSounds(), guessed.isEmpty() ? 0 : 1);
    }

    void everyFocusTakesInputMethods_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("letter key") << QStringLiteral("Ö");
        QTest::newRow("Aloita") << QStringLiteral("Aloita");
        QTest::newRow("radio button") << QStringLiteral("10 sek");
    }

    void everyFocusTakesInputMethods()
    {
        // Dead keys and compose work only where the focus takes input methods.
        QFETCH(QString, focus);
        ShownGame game(kSahkourut);
        game.window.mnuon->click();
        // Between the press of Aloita and the first tick both the panel and the letter keys can
        // take the focus, so one setup serves all three rows.
        game.window.Command2->click();
        QVERIFY(game.active());
        QWidget *control = controlNamed(game.window, focus);
        control->setFocus();
        // A hidden or disabled control does not get the focus. Without this check the query below
        // could be answered by a different control than the one the row names.
        QCOMPARE(QApplication::focusWidget(), control);
        QVERIFY(QInputMethod::queryFocusObject(Qt::ImEnabled, QVariant()).toBool());
    }

    void typedGuessFollowsTheClickPath()
    {
        // Same sounds, same board, same figure, keys greyed as by clicks.
        GameRecorder recorder;
        // Chosen once for both windows, so the clicked and the typed game have the same word.
        recorder.drawSlot(kSahkourut);
        frmMain clicked(installAccessLayer);
        // U+00D6 is Ö, which is in the word; B is not. The pair covers a right and a wrong guess.
        clickLetter(clicked, QChar(0x00D6));
        clickLetter(clicked, QLatin1Char('B'));
        const QStringList eventsOfClicks = recorder.events;
        // Cleared before the second window is constructed, because the list of the first also
        // holds whatever its construction recorded. Both lists thus cover a construction and two
        // guesses.
        recorder.events.clear();
        frmMain typed(installAccessLayer);
        typed.show();
        QVERIFY(QTest::qWaitForWindowActive(&typed));
        typeKey(typed.windowHandle(), Qt::Key_Odiaeresis, QStringLiteral("ö"));
        typeKey(typed.windowHandle(), Qt::Key_B, QStringLiteral("b"));
        QCOMPARE(recorder.events, eventsOfClicks);
        QCOMPARE(typed.board.shown, clicked.board.shown);
        QCOMPARE(typed.board.wrongGuesses, std::int16_t(1));
        QCOMPARE(enabledKeys(typed), enabledKeys(clicked));
        // The enabled state alone does not tell whether a key looks the same after a typed guess
        // as after a click, so the caption colours are compared too.
        QCOMPARE(keyFor(typed, QLatin1Char('B'))->captionColor(),
                 keyFor(clicked, QLatin1Char('B'))->captionColor());
        QCOMPARE(keyFor(typed, QChar(0x00D6))->captionColor(),
                 keyFor(clicked, QChar(0x00D6))->captionColor());
    }

    void typedGuessIsAnnouncedAsAClickedOne()
    {
        // What a screen reader hears: the event, the item and what it reads.
        QStringList heard;
        AccessibleBoardItem::setAnnouncer([&heard](QAccessibleEvent *event) {
            // Events whose object has no accessible interface are left out. The others become one
            // line each: the number of the event type, the name and the description.
            if (QAccessibleInterface *item = event->accessibleInterface())
                heard << QStringLiteral("%1 %2 %3")
                             .arg(int(event->type()))
                             .arg(item->text(QAccessible::Name), item->text(QAccessible::Description));
        });
        GameRecorder recorder;
        recorder.drawSlot(kSahkourut);
        frmMain clicked(installAccessLayer);
        heard.clear();
        // U+00C4 is Ä, the second of the nine letters, which gives the "_ Ä _ _ _ _ _ _ _" looked
        // for below.
        clickLetter(clicked, QChar(0x00C4));
        clickLetter(clicked, QLatin1Char('B'));
        const QStringList heardOfClicks = heard;
        frmMain typed(installAccessLayer);
        typed.show();
        QVERIFY(QTest::qWaitForWindowActive(&typed));
        // Showing and activating the window can cause events of their own, which the clicked
        // window, not shown, has no match for. The list is emptied here so that both sides hold
        // just the two guesses.
        heard.clear();
        typeKey(typed.windowHandle(), Qt::Key_Adiaeresis, QStringLiteral("ä"));
        typeKey(typed.windowHandle(), Qt::Key_B, QStringLiteral("b"));
        AccessibleBoardItem::setAnnouncer({});
        // Ä found on the board, B a wrong guess on the figure.
        QVERIFY(!heardOfClicks.filter(QStringLiteral(" Sana _ Ä _ _ _ _ _ _ _")).isEmpty());
        // The two filters make sure something was heard at all; two empty lists would also compare
        // equal.
        QVERIFY(!heardOfClicks.filter(QStringLiteral(" Hirsipuu 1 / 6")).isEmpty());
        QCOMPARE(heard, heardOfClicks);
    }

    void heldLetterGuessesOnceAcrossTheGameItWins()
    {
        ShownGame game(kMopo);
        QVERIFY(game.active());
        typeKey(game.handle(), Qt::Key_M, QStringLiteral("m"));
        typeKey(game.handle(), Qt::Key_O, QStringLiteral("o"));
        // "p" held down: the first press wins, the repeats reach the next game.
        pressKey(game.handle(), Qt::Key_P, QStringLiteral("p"));
        // The next game has a fresh, enabled P. If a repeat counted as a guess, there would be a
        // fourth click sound and P would be missing from the enabled keys.
        for (int i = 0; i < 3; ++i)
            pressKey(game.handle(), Qt::Key_P, QStringLiteral("p"), Qt::NoModifier, true);
        releaseKey(game.handle(), Qt::Key_P, QStringLiteral("p"));
        QCOMPARE(game.recorder.events.count(kWin), 1);
        QCOMPARE(game.clickSounds(), 3);
        QCOMPARE(enabledKeys(game.window), kCaptions);
    }

    void letterTypedDuringASoundIsHandledAfterIt()
    {
        ShownGame game(kSahkourut);
        QVERIFY(game.active());
        QStringList enabledAtEachClickSound;
        game.recorder.onEvent = [&](const QString &event) {
            if (event != kDone)
                return;
            // The sound comes before the key is greyed, so S is still enabled in the first entry.
            // The second entry, taken at the sound of K, must lack S but still have K.
            enabledAtEachClickSound << enabledKeys(game.window);
            // The thread is held by the sound: what is typed now waits in the queue.
            if (enabledAtEachClickSound.size() == 1)
                QCoreApplication::postEvent(
                    game.handle(),
                    new QKeyEvent(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k")));
        };
        typeKey(game.handle(), Qt::Key_S, QStringLiteral("s"));
        // Still one after typeKey() has returned: the posted K was not handled inside the guess of
        // S. The event loop that QTRY_COMPARE runs then delivers it.
        QCOMPARE(enabledAtEachClickSound.size(), 1);
        QTRY_COMPARE(enabledAtEachClickSound.size(), 2);
        // The second guess began only when the first had greyed its key.
        QString withoutS = kCaptions;
        withoutS.remove(QLatin1Char('S'));
        QCOMPARE(enabledAtEachClickSound, (QStringList{kCaptions, withoutS}));
        withoutS.remove(QLatin1Char('K'));
        QCOMPARE(enabledKeys(game.window), withoutS);
    }

    // The letter is typed while the winning sound plays and is delivered once the next game is set
    // up. With the keys on show it is a guess there; with the panel waiting for Aloita it is
    // dropped.
    void letterTypedAsAGameEndsGoesToTheNextGameIfItsKeyIsThere_data()
    {
        QTest::addColumn<bool>("timeLimit");
        QTest::addColumn<QString>("enabledAfter");
        QString withoutX = kCaptions;
        withoutX.remove(QLatin1Char('X'));
        QTest::newRow("keys on show in the next game") << false << withoutX;
        QTest::newRow("keys hidden by the time-limit panel") << true << kCaptions;
    }

    void letterTypedAsAGameEndsGoesToTheNextGameIfItsKeyIsThere()
    {
        QFETCH(bool, timeLimit);
        QFETCH(QString, enabledAfter);
        ShownGame game(kMopo);
        if (timeLimit) {
            game.window.mnuon->click();
            // Aloita must be pressed for the first game, or the panel would keep the letters of
            // "mop" from the board as well.
            game.window.Command2->click();
        }
        QVERIFY(game.active());
        game.recorder.onEvent = [&](const QString &event) {
            if (event == QStringLiteral("sound:voitit.wav"))
                QCoreApplication::postEvent(
                    game.handle(),
                    new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        };
        // The key code is counted from A: "m" is 12 letters after "a", which gives Qt::Key_M.
        for (QChar letter : QStringLiteral("mop"))
            typeKey(game.handle(), Qt::Key_A + (letter.unicode() - 'a'), QString(letter));
        QCOMPARE(game.recorder.events.count(kWin), 1);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(enabledKeys(game.window), enabledAfter);
        // Three guesses win the word, and X makes a fourth in the next game unless the panel hides
        // its key.
        QCOMPARE(game.clickSounds(), timeLimit ? 3 : 4);
    }

    // The window system holds back keys for a window that a modal dialog blocks. Events sent
    // straight to the widget skip that barrier, so the second row shows that the game itself turns
    // them down.
    void lettersGoNowhereWhileAModalDialogIsOpen_data()
    {
        QTest::addColumn<bool>("straightToTheKey");
        QTest::newRow("through the window system") << false;
        QTest::newRow("straight to the focused key") << true;
    }

    void lettersGoNowhereWhileAModalDialogIsOpen()
    {
        QFETCH(bool, straightToTheKey);
        ShownGame game(kSahkourut);
        QVERIFY(game.active());
        platform::LetterKey *focus = keyFor(game.window, QLatin1Char('B'));
        focus->setFocus();
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Väri"), QStringLiteral("?"), QMessageBox::Ok,
                        &game.window);
        box.setWindowModality(Qt::ApplicationModal);
        // Shown and not executed, so the test goes on while the dialog blocks the window.
        box.show();
        QTRY_COMPARE(QApplication::activeModalWidget(), &box);
        if (straightToTheKey) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
            QApplication::sendEvent(focus, &press);
            commitText(focus, QStringLiteral("ä"));
        } else {
            typeKey(game.handle(), Qt::Key_S, QStringLiteral("s"));
        }
        QCOMPARE(enabledKeys(game.window), kCaptions);
        QCOMPARE(game.clickSounds(), 0);
        box.close();
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        // The same letter counts once the dialog has gone, which shows that it was the dialog that
        // held it back and not the state of the game.
        typeKey(game.handle(), Qt::Key_S, QStringLiteral("s"));
        QCOMPARE(game.clickSounds(), 1);
    }

    void returnThatClosesTheResultBoxGuessesNothing()
    {
        ShownGame game(kMopo);
        platform::setMessageBoxHook({}); // the real modal box
        QVERIFY(game.active());
        platform::LetterKey *focus = keyFor(game.window, QLatin1Char('A'));
        focus->setFocus();
        QString enabledWhileBoxOpen;
        bool boxClosedByReturn = false;
        game.recorder.onEvent = [&](const QString &event) {
            if (event != QStringLiteral("sound:voitit.wav"))
                return;
            // Runs once the box is up and its loop turns.
            QTimer::singleShot(0, &game.window, [&] {
                QWidget *box = QApplication::activeModalWidget();
                // boxClosedByReturn then stays false and the test fails after the loop, instead of
                // sending keys to a null window.
                if (box == nullptr)
                    return;
                typeKey(game.handle(), Qt::Key_A, QStringLiteral("a"));
                enabledWhileBoxOpen = enabledKeys(game.window);
                // Just the press goes to the box. It closes the box, and the release is left for
                // the game window, as with a real key.
                pressKey(box->windowHandle(), Qt::Key_Return, QStringLiteral("\r"));
                boxClosedByReturn = !box->isVisible();
            });
        };
        for (QChar letter : QStringLiteral("mop"))
            typeKey(game.handle(), Qt::Key_A + (letter.unicode() - 'a'), QString(letter));
        // The typing of "p" ran the whole box in its own event loop, so the flag is settled by
        // now.
        QVERIFY(boxClosedByReturn);
        // P stays in the list: the box opens from within its guess, before its key is greyed. The
        // "a" typed meanwhile must not have used up A either.
        QString withoutMO = kCaptions;
        withoutMO.remove(QLatin1Char('M')).remove(QLatin1Char('O'));
        QCOMPARE(enabledWhileBoxOpen, withoutMO);
        // The release of that Return, and its repeats while held, come to the
        // window, whose focused key is "A", once the box has gone.
        game.window.activateWindow();
        QVERIFY(game.active());
        QCOMPARE(QApplication::focusWidget(), focus);
        pressKey(game.handle(), Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier, true);
        releaseKey(game.handle(), Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(enabledKeys(game.window), kCaptions);
        // M, O and P. A Return taken by the focused key would have made A the fourth.
        QCOMPARE(game.clickSounds(), 3);
        QCOMPARE(game.window.scoreboard.wins, 1);
    }

    void controlsOfThePanelKeepTheirKeys()
    {
        ShownGame game(kSahkourut);
        game.window.mnuon->click();
        QVERIFY(game.active());
        game.window.Option1->setFocus();
        // In a group of radio buttons the arrow key moves the choice on, from 10 to 20 seconds,
        // and must not be taken from it by the letter handling. Arrow keys carry no text.
        typeKey(game.handle(), Qt::Key_Down, QString());
        QVERIFY(game.window.Option2->isChecked());
        QCOMPARE(game.window.Label4->text(), QStringLiteral("20"));
        game.window.Command2->setFocus();
        typeKey(game.handle(), Qt::Key_Space, QStringLiteral(" "));
        QVERIFY(game.window.timeLimit.running);
        // The limit that the countdown takes over is the one chosen by keyboard, kept as text.
        QCOMPARE(game.window.timeLimit.limit, QStringLiteral("20"));
    }

    // The panel hides while its choice or "Aloita" has the focus: the focus
    // goes to the letter keys, and Space starts no countdown nobody sees.
    void panelHiddenWithTheFocusLeavesItOnTheKeys_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("Aloita") << QStringLiteral("Aloita");
        QTest::newRow("a time choice") << QStringLiteral("10 sek");
    }

    void panelHiddenWithTheFocusLeavesItOnTheKeys()
    {
        QFETCH(QString, focused);
        ShownGame game(kSahkourut);
        game.window.mnuon->click();
        QVERIFY(game.active());
        QWidget *control = controlNamed(game.window, focused);
        control->setFocus();
        // Makes sure the focus really is on a control that is about to be hidden; otherwise the
        // test would prove nothing.
        QCOMPARE(QApplication::focusWidget(), control);

        game.window.mnuoff->click();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QVERIFY(focus->isVisible() && focus->isEnabled());
        QVERIFY(std::find(game.window.cmdLetter.begin(), game.window.cmdLetter.end(), focus) !=
                game.window.cmdLetter.end());
        // Space and Return now go to a letter key and may use it up as a guess. The checks below
        // therefore ask whether the keys are visible, not whether all are enabled.
        typeKey(game.handle(), Qt::Key_Space, QStringLiteral(" "));
        typeKey(game.handle(), Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(!game.window.timeLimit.running);
        QVERIFY(game.window.mnuon->enabled() && game.window.mnuoff->enabled());
        QVERIFY(game.window.Command2->isHidden());
        for (const platform::LetterKey *key : game.window.cmdLetter)
            QVERIFY(key->isVisible());
    }

    // Through a timed game the focus is always on a control on show: on a key
    // once the panel hides at the first tick, on the panel when the time is out.
    void focusFollowsTheTimedGame()
    {
        ShownGame game(kSahkourut);
        game.window.mnuon->click();
        QVERIFY(game.active());
        game.window.Command2->setFocus();
        typeKey(game.handle(), Qt::Key_Space, QStringLiteral(" "));
        QVERIFY(game.window.timeLimit.running);
        // Looks up the focus widget anew at each call, so the same check serves after the first
        // tick and after the last.
        const auto focusOnShow = [] {
            const QWidget *focus = QApplication::focusWidget();
            return focus != nullptr && focus->isVisible() && focus->isEnabled();
        };
        // The tick is called directly, so the test runs through the countdown without waiting for
        // real seconds.
        game.window.Timer1_Timer();
        QVERIFY(game.window.Command2->isHidden());
        QVERIFY(focusOnShow());
        QVERIFY(qobject_cast<platform::LetterKey *>(QApplication::focusWidget()) != nullptr);
        // Ends when a tick finds the time used up and clears the running flag.
        while (game.window.timeLimit.running)
            game.window.Timer1_Timer();
        QVERIFY(game.recorder.events.contains(
            QStringLiteral("box:%1|%2")
                .arg(QString::fromUtf8(texts::kTimeOutTitle), QString::fromUtf8(texts::kTimeOutText))));
        // When the time is out the panel is back and the keys are hidden, so a focus left on a
        // letter key would fail the next check.
        QVERIFY(game.window.cmdLetter.front()->isHidden());
        QVERIFY(focusOnShow());
    }

    void functionKeysKeepTheirMeaningOnAFocusedKey()
    {
        ShownGame game(kSahkourut);
        QVERIFY(game.active());
        keyFor(game.window, QLatin1Char('S'))->setFocus();
        // B is not in the word, which gives F1 something to undo: it starts a fresh game, so the
        // count goes back from 1 to 0 and B is enabled again.
        typeKey(game.handle(), Qt::Key_B, QStringLiteral("b"));
        QCOMPARE(game.window.board.wrongGuesses, std::int16_t(1));
        typeKey(game.handle(), Qt::Key_F1, QString());
        QCOMPARE(game.window.board.wrongGuesses, std::int16_t(0));
        QCOMPARE(enabledKeys(game.window), kCaptions);
    }
};

// Supplies a main() with a QApplication, which the widgets need. As the class with Q_OBJECT is
// defined in a source file, the code that moc makes for it has to be included below it.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
