/*
 * Tests what a screen reader gets from the word game: the texts and rectangles made for the
 * painted word and figure, the names of the controls, and the events sent during play. The text
 * and layout tests build a WordBoard by hand on a canvas of fixed letter widths and need no
 * window. The others fix the drawn word through a GameRecorder, build a frmMain with the access
 * layer installed, click letters and query the accessible interfaces. Events reach the tests
 * through an announcer that fills the shared lists heard and told; both are emptied before each
 * test, and the announcer is reset after it. A test that counts events sets its announcer, or
 * clears the list, at the point where counting begins.
 */
#include "access/AccessLayer.h"
#include "access/AccessibleBoardItem.h"
#include "access/AccessibleNames.h"
#include "access/BoardReading.h"
#include "game/ClientArea.h"
#include "game/WordBoard.h"
#include "game/frmMain.h"
#include "platform/forms/CircleShape.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/LineControl.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextCanvas.h"
#include "support/GameRecorder.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <vector>

using testsupport::clickLetter;
using testsupport::GameRecorder;

namespace {

// Handed to drawSlot before the window is built, because the window already has a word when its
// constructor returns.
constexpr int kMopo = 158;      // "Mopo"
constexpr int kRekkaAuto = 157; // "Rekka-Auto"

// Letters as wide as "X" (10.672) and narrow spaces, so layouts can be worked out by hand.
class FixedCanvas : public platform::TextCanvas
{
public:
    // Adds up one width per character, so no installed font can shift the expected rectangles. "A
    // B" measures 10.672 + 5.0 + 10.672 = 26.344, and an empty text measures 0.
    double textWidth(const QString &text) const override
    {
        double width = 0;
        for (QChar c : text)
            width += c == QLatin1Char(' ') ? 5.0 : 10.672;
        return width;
    }
    // One height for every text, capital or not; the expected cells show it rounded up to 18.
    double textHeight(const QString &) const override { return 17.875; }
    void print(double, double, const QString &) override {}
};

// Lays the word out first and then plays each character of guesses as one guess, in order.
// wrongGuesses is not set here, so a test that needs misses sets it on the result. The canvas is
// local: a caller that measures the board afterwards uses a FixedCanvas of its own, which gives
// the same widths.
WordBoard boardAfter(const QString &word, const QString &guesses)
{
    FixedCanvas canvas;
    WordBoard board;
    board.word = word;
    wordboard::layoutWord(board, canvas);
    for (QChar letter : guesses)
        wordboard::revealLetter(board, QString(letter), canvas);
    return board;
}

// Searches the direct children only and returns the first whose name matches exactly, or null when
// there is none. The painted word and figure are found this way, by the name a user would hear.
QAccessibleInterface *childNamed(QAccessibleInterface *parent, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (child && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

// Qt keeps the interfaces in its own cache and hands out the same one for the same object, so
// callers must not delete the result.
QAccessibleInterface *interfaceOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The gallows, the figure's pieces and the rules.
QList<QWidget *> drawingsOf(frmMain &window)
{
    // Nine single widgets, to which the pieces of lnBody are added; drawingsAreLeftUnnamed expects
    // 14 in all, so lnBody holds five. A new drawing has to be added here, or
    // everyPartOfTheClientAreaCanBeTold will demand a name for it.
    QList<QWidget *> drawings = {window.Image1, window.Image2, window.Image3, window.Line1,  window.Line2,
                                 window.Line4,  window.Line5,  window.Line6,  window.shpHead};
    for (platform::LineControl *piece : window.lnBody)
        drawings.append(piece);
    return drawings;
}

// What a screen reader would hear of an event, recorded by the update handler.
struct Heard
{
    // The texts are copied while the event is being handled, so an entry keeps what was readable
    // then even if the next game changes the board a moment later.
    QAccessible::Event type;
    QString name;
    QString description;
    // Filled for ValueChanged alone; for other events it stays an invalid QVariant.
    QVariant value;
};
// Entries stand in the order the events came, across all objects; heardFrom picks out those of one
// object.
std::vector<Heard> heard;

void recordEvent(QAccessibleEvent *event)
{
    // An event whose object has no interface has no name to file it under, so it is dropped.
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface)
        return;
    Heard entry{event->type(), iface->text(QAccessible::Name), iface->text(QAccessible::Description), {}};
    // The type decides the class of the event, so the cast is valid only behind this check.
    if (event->type() == QAccessible::ValueChanged)
        entry.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    heard.push_back(entry);
}

// Messages told to screen readers without a change of focus, in order.
QStringList told;

// Where a message is found depends on the Qt version, and this handler hides the difference so
// that the tests can compare plain strings.
void recordTold(QAccessibleEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 a message is an event of its own and carries its text with it.
    if (event->type() == QAccessible::Announcement)
        told.append(static_cast<QAccessibleAnnouncementEvent *>(event)->message());
#else
    QAccessibleInterface *iface = event->accessibleInterface();
    // Earlier Qt has no announcement event, so the message is the name of a notification object
    // being shown. The role check keeps out other objects that merely appear.
    if (event->type() == QAccessible::ObjectShow && iface && iface->role() == QAccessible::Notification)
        told.append(iface->text(QAccessible::Name));
#endif
}

// Messages are held back until the window is active, and the window system grants that some time
// after the request, so this has to wait for it.
void activate(QWidget &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Matches the name the object had when the event was recorded, and keeps the order of arrival, so
// at(0) is the earliest. The result is empty when nothing matched, which some tests expect.
std::vector<Heard> heardFrom(const QString &name, QAccessible::Event type)
{
    std::vector<Heard> found;
    for (const Heard &entry : heard) {
        if (entry.name == name && entry.type == type)
            found.push_back(entry);
    }
    return found;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and also before each data row, so a row never
    // sees the messages of the row before it.
    void init()
    {
        heard.clear();
        told.clear();
    }
    // Without this the recorder of one test would stay in place for a following test that sets
    // none.
    void cleanup() { AccessibleBoardItem::setAnnouncer({}); }

    void boardReadsHiddenAndFoundLetters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("guesses");
        QTest::addColumn<QString>("reading");
        // A reading has one sign per character with a blank between, so the four letters of "Mopo"
        // give 4 + 3 = 7 characters.
        QTest::newRow("nothing found") << QStringLiteral("Mopo") << QString() << QStringLiteral("_ _ _ _");
        QTest::newRow("every occurrence")
            << QStringLiteral("Mopo") << QStringLiteral("O") << QStringLiteral("_ O _ O");
        // The guesses are capitals but the word is mixed: A uncovers both "A" and "a", and the
        // reading shows capitals for both. Each space of the word is read as a slash.
        QTest::newRow("capitals whatever the case")
            << QStringLiteral("Aatami ja Eeva") << QStringLiteral("AE")
            << QStringLiteral("A A _ A _ _ / _ A / E E _ A");
        QTest::newRow("dash shown from the start")
            << QStringLiteral("Rekka-Auto") << QString() << QStringLiteral("_ _ _ _ _ - _ _ _ _");
        // Only a space between words becomes a slash; the one at the end of this word adds neither
        // a slash nor a blank.
        QTest::newRow("trailing space says nothing")
            << QStringLiteral("Saku Koivu ") << QStringLiteral("K") << QStringLiteral("_ _ K _ / K _ _ _ _");
        QTest::newRow("umlauts") << QStringLiteral("Hämähäkkimies") << QStringLiteral("Ä")
                                 << QStringLiteral("_ Ä _ Ä _ Ä _ _ _ _ _ _ _");
        // Three guesses open four cells, since O stands twice.
        QTest::newRow("whole word") << QStringLiteral("Mopo") << QStringLiteral("MOP")
                                    << QStringLiteral("M O P O");
    }

    void boardReadsHiddenAndFoundLetters()
    {
        QFETCH(QString, word);
        QFETCH(QString, guesses);
        QFETCH(QString, reading);
        QCOMPARE(accessible::boardReading(boardAfter(word, guesses)), reading);
    }

    // With no cells there are no blanks between them either, so the reading is an empty string and
    // not a stray separator.
    void emptyBoardReadsNothing() { QCOMPARE(accessible::boardReading(WordBoard{}), QString()); }

    void figureReadsWrongGuessesOutOfSix_data()
    {
        QTest::addColumn<int>("wrongGuesses");
        QTest::addColumn<QString>("reading");
        QTest::newRow("none") << 0 << QStringLiteral("0 / 6");
        QTest::newRow("three") << 3 << QStringLiteral("3 / 6");
        QTest::newRow("lost") << 6 << QStringLiteral("6 / 6");
    }

    void figureReadsWrongGuessesOutOfSix()
    {
        // The reading is made from the count alone, so no board or window is needed.
        QFETCH(int, wrongGuesses);
        QFETCH(QString, reading);
        QCOMPARE(accessible::figureReading(wrongGuesses), reading);
    }

    void boardPlaceCoversEveryCell_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QRect>("place");
        // Cells 11 wide and 18 high, 13 apart from x 22; the first line's text at y 41.
        QTest::newRow("one line") << QStringLiteral("Mopo") << QRect(22, 41, 50, 18);
        // The space wraps: it opens the second line at x 20, y 59; its letters sit at y 62.
        QTest::newRow("two lines") << QStringLiteral("Aaaaaaaaaaaaaaaaaaaa Bbbbbbbbbbbbbbbbbbbbbbb")
                                   << QRect(20, 41, 299, 39);
    }

    void boardPlaceCoversEveryCell()
    {
        QFETCH(QString, word);
        QFETCH(QRect, place);
        // Must measure exactly like the canvas boardAfter laid the word out with, or the cell
        // sizes would not fit the cell positions.
        FixedCanvas canvas;
        QCOMPARE(accessible::boardPlace(boardAfter(word, QString()), canvas), place);
    }

    void figurePlaceCoversHeadAndLimbs()
    {
        // Head from (392, 120), arms out to x 360 and 472, feet down to y 344.
        QCOMPARE(accessible::figurePlace(), QRect(QPoint(360, 120), QPoint(472, 344)));
    }

    void boardCharactersLieOnTheirCells_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QRect>("place");
        // Cells 11 wide and 18 high, 13 apart from x 22, at y 41; a blank between them.
        QTest::newRow("first letter") << QStringLiteral("Mopo") << 0 << QRect(22, 41, 11, 18);
        // The blank fills the gap between two cells: the first ends at 22 + 11 = 33 and the next
        // starts at 22 + 13 = 35, which leaves a width of 2.
        QTest::newRow("blank between") << QStringLiteral("Mopo") << 1 << QRect(33, 41, 2, 18);
        // Offsets count characters of the reading, not of the word: the fourth letter is at 3 * 2
        // = 6, and its cell at 22 + 3 * 13 = 61.
        QTest::newRow("last letter") << QStringLiteral("Mopo") << 6 << QRect(61, 41, 11, 18);
        // "_ _ _ _ _ - _ _ _ _": the dash has a cell of its own.
        QTest::newRow("dash") << QStringLiteral("Rekka-Auto") << 10 << QRect(87, 41, 11, 18);
        // The space wraps: the word break lies at the end of the first line, without width.
        QTest::newRow("break at a wrap")
            << QStringLiteral("Aaaaaaaaaaaaaaaaaaaa Bbbbbbbbbbbbbbbbbbbbbbb") << 40 << QRect(280, 41, 0, 18);
        // Twenty letters and the blanks after them fill offsets 0 to 39, the slash is 40 and its
        // blank 41, so the second word begins at 42.
        QTest::newRow("first of the second line")
            << QStringLiteral("Aaaaaaaaaaaaaaaaaaaa Bbbbbbbbbbbbbbbbbbbbbbb") << 42 << QRect(22, 62, 11, 18);
    }

    void boardCharactersLieOnTheirCells()
    {
        QFETCH(QString, word);
        QFETCH(int, offset);
        QFETCH(QRect, place);
        FixedCanvas canvas;
        const WordBoard board = boardAfter(word, QString());
        const QList<QRect> places = accessible::boardCharacterPlaces(board, canvas);
        // A screen reader asks for places by text offset, so there must be one rectangle for each
        // character of the reading, blanks and slashes included. The check also comes before
        // at(offset), which needs the offset to be in range.
        QCOMPARE(places.size(), accessible::boardReading(board).size());
        QCOMPARE(places.at(offset), place);
        // Every character lies within the board, left to right along a line.
        const QRect whole = accessible::boardPlace(board, canvas);
        // Neighbours are compared only when they share a top edge, because a wrap sends x back to
        // the margin: in the two-line rows the slash is at x 280 and the next letter at x 22.
        for (qsizetype i = 0; i < places.size(); ++i) {
            QVERIFY(whole.contains(places.at(i).topLeft()));
            if (i > 0 && places.at(i).top() == places.at(i - 1).top())
                QVERIFY(places.at(i).left() >= places.at(i - 1).left());
        }
    }

    void slicesCoverThePlaceInOrder()
    {
        // 100 does not divide by 3, so the last part takes the spare pixel: 33 + 33 + 34. Each
        // part starts where the one before it ends, at 10, 43 and 76, and the last ends with the
        // whole at 110.
        const QList<QRect> parts = accessible::slices(QRect(10, 20, 100, 30), 3);
        QCOMPARE(parts, (QList<QRect>{QRect(10, 20, 33, 30), QRect(43, 20, 33, 30), QRect(76, 20, 34, 30)}));
        // Zero parts give an empty list, so a text without characters needs no special case and
        // causes no division by zero.
        QVERIFY(accessible::slices(QRect(10, 20, 100, 30), 0).isEmpty());
    }

    void guessIsPutIntoWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("guesses");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("words");
        // A right guess names the letter and then reads the whole board as it stands after the
        // guess, so both K cells are already open.
        QTest::newRow("right") << QStringLiteral("Rekka-Auto") << QStringLiteral("K") << true
                               << QStringLiteral("oikein, K: _ _ K K _ - _ _ _ _");
        QTest::newRow("right in a phrase") << QStringLiteral("Aatami ja Eeva") << QStringLiteral("A") << true
                                           << QStringLiteral("oikein, A: A A _ A _ _ / _ A / _ _ _ A");
        QTest::newRow("umlaut") << QStringLiteral("Hämähäkkimies") << QStringLiteral("Ä") << true
                                << QStringLiteral("oikein, Ä: _ Ä _ Ä _ Ä _ _ _ _ _ _ _");
        QTest::newRow("first wrong") << QStringLiteral("Mopo") << QStringLiteral("Z") << false
                                     << QStringLiteral("väärin, 1 / 6");
        // Three misses are played but only the last one is announced, with the running count and
        // without the letter.
        QTest::newRow("third wrong") << QStringLiteral("Mopo") << QStringLiteral("ZXY") << false
                                     << QStringLiteral("väärin, 3 / 6");
    }

    void guessIsPutIntoWords()
    {
        QFETCH(QString, word);
        QFETCH(QString, guesses);
        QFETCH(bool, found);
        QFETCH(QString, words);
        // The count of misses is put in by hand: each letter of guesses is one miss in the rows
        // where found is false. The last letter is then passed on as the guess being announced.
        WordBoard board = boardAfter(word, guesses);
        if (!found)
            board.wrongGuesses = static_cast<std::int16_t>(guesses.size());
        QCOMPARE(accessible::guessAnnouncement(guesses.right(1), found, board), words);
    }

    void newGameIsPutIntoWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("wins");
        QTest::addColumn<QString>("words");
        // The number of letters tells the listener how long the word is, and the scores follow in
        // the same message.
        QTest::newRow("first game") << QStringLiteral("Mopo") << 0 << 0
                                    << QStringLiteral("uusi sana, 4 kirjainta. Pelit 0, Voitot 0");
        // Ten characters less the dash make 9 letters.
        QTest::newRow("dash is no letter") << QStringLiteral("Rekka-Auto") << 3 << 1
                                           << QStringLiteral("uusi sana, 9 kirjainta. Pelit 3, Voitot 1");
        QTest::newRow("spaces are no letters")
            << QStringLiteral("Aatami ja Eeva") << 12 << 7
            << QStringLiteral("uusi sana, 12 kirjainta. Pelit 12, Voitot 7");
        // One letter takes the singular "kirjain", all other counts here the form "kirjainta".
        QTest::newRow("one letter") << QStringLiteral("A") << 1 << 0
                                    << QStringLiteral("uusi sana, 1 kirjain. Pelit 1, Voitot 0");
    }

    void newGameIsPutIntoWords()
    {
        QFETCH(QString, word);
        QFETCH(int, games);
        QFETCH(int, wins);
        QFETCH(QString, words);
        QCOMPARE(accessible::newGameAnnouncement(boardAfter(word, QString()), games, wins), words);
    }

    void guessIsToldWithoutMovingTheFocus_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<QString>("words");
        QTest::newRow("right") << QChar(QLatin1Char('K')) << QStringLiteral("oikein, K: _ _ K K _ - _ _ _ _");
        QTest::newRow("wrong") << QChar(QLatin1Char('Z')) << QStringLiteral("väärin, 1 / 6");
    }

    void guessIsToldWithoutMovingTheFocus()
    {
        QFETCH(QChar, letter);
        QFETCH(QString, words);
        GameRecorder recorder;
        recorder.drawSlot(kRekkaAuto);
        frmMain window(installAccessLayer);
        activate(window);
        // Key 0 is A, which neither row guesses, so the focus starts on a key other than the one
        // clicked.
        window.cmdLetter[0]->setFocus();
        // The new word was told on activation; only the guess is recorded.
        QCoreApplication::processEvents();
        AccessibleBoardItem::setAnnouncer(recordTold);
        clickLetter(window, letter);
        // The message arrives through the event loop some time after the click, hence the wait.
        // Comparing the whole list also shows that the guess is told once and nothing else with
        // it.
        QTRY_COMPARE_WITH_TIMEOUT(told, QStringList{words}, 5000);
        // The focus stays among the keys.
        QVERIFY(qobject_cast<platform::LetterKey *>(QApplication::focusWidget()));
    }

    void newGameIsToldWithTheScores()
    {
        GameRecorder recorder;
        // M, O and P complete this word, so the third click wins and the next game starts by
        // itself.
        recorder.drawSlot(kMopo);
        frmMain window(installAccessLayer);
        activate(window);
        AccessibleBoardItem::setAnnouncer(recordTold);
        for (QChar letter : QStringLiteral("MOP"))
            clickLetter(window, letter);
        // The guesses are told too, so only the last message is looked at. The size is checked
        // first because last() must not be called on an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(told.size() >= 1 && told.last().startsWith(QStringLiteral("uusi sana")),
                                 5000);
        QCOMPARE(told.last(), QStringLiteral("uusi sana, 4 kirjainta. Pelit 1, Voitot 1"));
    }

    void messageWaitsForTheWindowToBeActive()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window(installAccessLayer);
        AccessibleBoardItem::setAnnouncer(recordTold);
        // The window has not been shown yet, so the message has to be kept. Processing the events
        // gives it every chance to slip out early before the list is checked.
        window.mnuFileNewGame_Click();
        QCoreApplication::processEvents();
        QVERIFY(told.isEmpty());
        activate(window);
        // The kept message comes out once on activation, with nothing before or after it.
        QTRY_COMPARE_WITH_TIMEOUT(
            told, QStringList{QStringLiteral("uusi sana, 4 kirjainta. Pelit 0, Voitot 0")}, 5000);
    }

    void clientAreaOffersTheBoardAndTheFigure()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window(installAccessLayer);
        // The window is never shown in this test: names, roles and readings have to be there
        // without it.
        QAccessibleInterface *area = interfaceOf(window.clientArea());
        QVERIFY(area);
        QCOMPARE(area->text(QAccessible::Name), QStringLiteral("Pelialue"));

        QAccessibleInterface *board = childNamed(area, QStringLiteral("Sana"));
        QVERIFY(board);
        QCOMPARE(board->role(), QAccessible::StaticText);
        QCOMPARE(board->text(QAccessible::Description), QStringLiteral("_ _ _ _"));
        QVERIFY(board->textInterface());
        // The text interface must give the same reading as the description, since screen readers
        // may use either.
        QCOMPARE(board->textInterface()->text(0, board->textInterface()->characterCount()),
                 QStringLiteral("_ _ _ _"));
        QCOMPARE(board->parent(), area);
        // Going from child to index and back must lead to the same interface, or a screen reader
        // stepping through the children would lose its place.
        QCOMPARE(area->child(area->indexOfChild(board)), board);

        QAccessibleInterface *figure = childNamed(area, QStringLiteral("Hirsipuu"));
        QVERIFY(figure);
        QCOMPARE(figure->text(QAccessible::Description), QStringLiteral("0 / 6"));
        QVERIFY(figure->valueInterface());
        QCOMPARE(figure->valueInterface()->currentValue().toInt(), 0);
        // The maximum is the 6 of the "0 / 6" reading, so a screen reader can work out how far the
        // figure has come.
        QCOMPARE(figure->valueInterface()->maximumValue().toInt(), 6);
        QCOMPARE(area->child(area->indexOfChild(figure)), figure);
    }

    void paintedItemsLieWhereTheyArePainted()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window(installAccessLayer);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface *area = interfaceOf(window.clientArea());
        // Accessible rectangles are in screen coordinates while the board and figure are laid out
        // in those of the client area, so each expected place is moved by this origin. The window
        // must be on screen before the origin is taken.
        const QPoint origin = window.clientArea()->mapToGlobal(QPoint(0, 0));
        QAccessibleInterface *board = childNamed(area, QStringLiteral("Sana"));
        QAccessibleInterface *figure = childNamed(area, QStringLiteral("Hirsipuu"));
        QCOMPARE(board->rect(), accessible::boardPlace(window.board, window.surface()).translated(origin));
        QCOMPARE(figure->rect(), accessible::figurePlace().translated(origin));
        // Each character of the board lies on its cell, and the figure's count within the figure.
        const QList<QRect> places = accessible::boardCharacterPlaces(window.board, window.surface());
        QCOMPARE(board->textInterface()->characterRect(0), places.at(0).translated(origin));
        // "_ _ _ _" has offsets 0 to 6, so 6 is the last cell and 7, just past the end, must give
        // an empty rectangle.
        QCOMPARE(board->textInterface()->characterRect(6), places.at(6).translated(origin));
        QVERIFY(board->textInterface()->characterRect(7).isEmpty());
        for (int i = 0; i < figure->textInterface()->characterCount(); ++i)
            QVERIFY(figure->rect().contains(figure->textInterface()->characterRect(i)));
        // A screen reader pointing at the board finds it there.
        QCOMPARE(area->childAt(board->rect().center().x(), board->rect().center().y()), board);
    }

    void keysAreNamedByTheirLetters()
    {
        GameRecorder recorder;
        frmMain window(installAccessLayer);
        // The order is that of the cmdLetter array: A to Z at 0 to 25, then Ä at 26 and Ö at 27.
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ");
        for (int i = 0; i < 28; ++i) {
            QAccessibleInterface *key = interfaceOf(window.cmdLetter[static_cast<std::size_t>(i)]);
            QCOMPARE(key->text(QAccessible::Name), QString(letters.at(i)));
            QCOMPARE(key->role(), QAccessible::Button);
        }
    }

    void controlsAreNamedForWhatTheyShow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The boxes take their name from what they count and give the number as description.
        // Captions, options and the button say everything in the name, so their description is
        // empty.
        QTest::newRow("games") << QStringLiteral("Label5") << QStringLiteral("Pelit") << QStringLiteral("0");
        QTest::newRow("wins") << QStringLiteral("Label1") << QStringLiteral("Voitot") << QStringLiteral("0");
        QTest::newRow("time") << QStringLiteral("Label4") << QStringLiteral("Aika") << QStringLiteral("10");
        QTest::newRow("games caption") << QStringLiteral("Label6") << QStringLiteral("Pelit") << QString();
        QTest::newRow("wins caption") << QStringLiteral("Label2") << QStringLiteral("Voitot") << QString();
        QTest::newRow("10 s") << QStringLiteral("Option1") << QStringLiteral("10 sek") << QString();
        QTest::newRow("20 s") << QStringLiteral("Option2") << QStringLiteral("20 sek") << QString();
        QTest::newRow("30 s") << QStringLiteral("Option3") << QStringLiteral("30 sek") << QString();
        QTest::newRow("start") << QStringLiteral("Command2") << QStringLiteral("Aloita") << QString();
    }

    void controlsAreNamedForWhatTheyShow()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        GameRecorder recorder;
        frmMain window(installAccessLayer);
        // The rows are made before any window exists, so they can only name a control; this table
        // turns the name into the widget of the current window.
        const std::map<QString, QWidget *> controls = {
            {QStringLiteral("Label5"), window.Label5},    {QStringLiteral("Label1"), window.Label1},
            {QStringLiteral("Label4"), window.Label4},    {QStringLiteral("Label6"), window.Label6},
            {QStringLiteral("Label2"), window.Label2},    {QStringLiteral("Option1"), window.Option1},
            {QStringLiteral("Option2"), window.Option2},  {QStringLiteral("Option3"), window.Option3},
            {QStringLiteral("Command2"), window.Command2}};
        QAccessibleInterface *iface = interfaceOf(controls.at(control));
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    void everyPartOfTheClientAreaCanBeTold()
    {
        GameRecorder recorder;
        frmMain window(installAccessLayer);
        QAccessibleInterface *area = interfaceOf(window.clientArea());
        const QList<QWidget *> drawings = drawingsOf(window);
        for (int i = 0; i < area->childCount(); ++i) {
            QAccessibleInterface *child = area->child(i);
            // Drawings stay silent; the notification speaks only when something happens,
            // and the word after a loss only while it shows one.
            if (drawings.contains(child->object()) || child->role() == QAccessible::Notification ||
                child->object() == window.Label3)
                continue;
            // Trimmed, so that a label holding nothing but a space does not pass as having a name.
            const QString told =
                child->text(QAccessible::Name).trimmed() + child->text(QAccessible::Description).trimmed();
            QVERIFY2(!told.isEmpty(), qPrintable(QStringLiteral("child %1 has no name").arg(i)));
        }
    }

    void drawingsAreLeftUnnamed()
    {
        GameRecorder recorder;
        frmMain window(installAccessLayer);
        const QList<QWidget *> drawings = drawingsOf(window);
        // Catches a figure that lost or gained a piece, which would otherwise leave drawings
        // unchecked.
        QCOMPARE(drawings.size(), 14);
        for (QWidget *drawing : drawings) {
            QAccessibleInterface *iface = interfaceOf(drawing);
            QVERIFY2(iface->text(QAccessible::Name).isEmpty(), qPrintable(iface->text(QAccessible::Name)));
            // An empty name is not enough: with a text interface a screen reader could still stop
            // at a drawing as an empty text.
            QVERIFY(!iface->textInterface());
        }
    }

    void scoreBoxesReadTheirCountsAsText_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::newRow("games") << QStringLiteral("Label5") << QStringLiteral("Label6");
        QTest::newRow("wins") << QStringLiteral("Label1") << QStringLiteral("Label2");
    }

    void scoreBoxesReadTheirCountsAsText()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window(installAccessLayer);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Wins one game, after which both boxes hold 1, so the two rows can share the expected
        // text.
        for (QChar letter : QStringLiteral("MOP"))
            clickLetter(window, letter);
        const std::map<QString, QLabel *> labels = {{QStringLiteral("Label5"), window.Label5},
                                                    {QStringLiteral("Label6"), window.Label6},
                                                    {QStringLiteral("Label1"), window.Label1},
                                                    {QStringLiteral("Label2"), window.Label2}};
        QLabel *boxLabel = labels.at(box);
        QLabel *captionLabel = labels.at(caption);
        QAccessibleInterface *iface = interfaceOf(boxLabel);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("1"));
        QCOMPARE(iface->text(QAccessible::Name), captionLabel->text());
        // The count lies inside its box, where it is painted.
        const QRect character = text->characterRect(0);
        QVERIFY(!character.isEmpty());
        QVERIFY(iface->rect().contains(character));
        // offsetAtPoint has to undo characterRect: the middle of the first character leads back to
        // offset 0.
        QCOMPARE(text->offsetAtPoint(character.center()), 0);
        // The caption above labels the box.
        const auto labelledBy = iface->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), qsizetype{1});
        // A relation is a pair of the other interface and the kind of link; the link must lead to
        // the very caption whose text is the name.
        QCOMPARE(labelledBy.front().first->object(), captionLabel);
    }

    // The label of the word after a loss is not read while it is blank, not
    // even by what it is for; shown, it reads the word and what it is.
    void lossWordIsReadOnlyWhileShown()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        AccessibleBoardItem::setAnnouncer(recordEvent);
        frmMain window(installAccessLayer);
        // Called before the game is lost, as the word is to be shown at the loss.
        window.näytäsana_Click();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Label3->text(), QStringLiteral(" "));
        QAccessibleInterface *iface = interfaceOf(window.Label3);
        QVERIFY(iface->textInterface());
        // The label holds one space, yet it must count as no text at all, or a screen reader would
        // stop there and read a blank.
        QCOMPARE(iface->textInterface()->characterCount(), 0);
        QCOMPARE(iface->text(QAccessible::Name), QString());
        QCOMPARE(iface->text(QAccessible::Description), QString());
        QVERIFY(iface->state().invisible);

        QString nameAtTheBox;
        QString descriptionAtTheBox;
        // Starts as true so that the test fails if no message box ever comes up; the empty strings
        // and the zero around it do the same.
        bool invisibleAtTheBox = true;
        std::size_t changesAtTheBox = 0;
        // Counts the state changes of all objects, not just of this label, so the expected totals
        // also rule out changes elsewhere.
        const auto stateChanges = [] {
            return std::count_if(heard.begin(), heard.end(),
                                 [](const Heard &entry) { return entry.type == QAccessible::StateChanged; });
        };
        // The word is only on show while the message box is up. By the time the last click returns
        // the next game has blanked it, so its state is picked up from inside the box event.
        recorder.onEvent = [&](const QString &event) {
            if (!event.startsWith(QStringLiteral("box:")))
                return;
            nameAtTheBox = iface->text(QAccessible::Name);
            descriptionAtTheBox = iface->text(QAccessible::Description);
            invisibleAtTheBox = iface->state().invisible;
            changesAtTheBox = static_cast<std::size_t>(stateChanges());
        };
        // Drops what was recorded while the window was built and shown, so that the counts start
        // from zero.
        heard.clear();
        // M is in the word and the six letters B to G are not, so the last click is the sixth miss
        // and loses the game.
        for (QChar letter : QStringLiteral("MBCDEFG"))
            clickLetter(window, letter);
        QCOMPARE(nameAtTheBox, QStringLiteral("Mopo"));
        QCOMPARE(descriptionAtTheBox, QStringLiteral("Oikea sana"));
        QVERIFY(!invisibleAtTheBox);
        // Told when it appeared, and again when the next game blanked it.
        QCOMPARE(changesAtTheBox, std::size_t{1});
        QCOMPARE(static_cast<std::size_t>(stateChanges()), std::size_t{2});
        QVERIFY(iface->state().invisible);
        QCOMPARE(iface->text(QAccessible::Description), QString());
    }

    void scoresAreReadAfterTheNextGame()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window(installAccessLayer);
        // The win starts a new game at once; the scores must survive that and be readable without
        // the window being shown.
        for (QChar letter : QStringLiteral("MOP"))
            clickLetter(window, letter);
        QCOMPARE(interfaceOf(window.Label1)->text(QAccessible::Description), QStringLiteral("1"));
        QCOMPARE(interfaceOf(window.Label5)->text(QAccessible::Description), QStringLiteral("1"));
        QCOMPARE(interfaceOf(window.Label1)->text(QAccessible::Name), QStringLiteral("Voitot"));
    }

    void timeBoxIsReadAsItCounts()
    {
        GameRecorder recorder;
        frmMain window(installAccessLayer);
        window.mnuon_Click();
        window.Option2->setChecked(true);
        // The box must read the chosen time at once, before the clock is started.
        QCOMPARE(interfaceOf(window.Label4)->text(QAccessible::Description), QStringLiteral("20"));
        window.Command2->click();
        // Waits for one step of the clock, from 20 to 19; the three seconds leave room for a slow
        // machine.
        QTRY_COMPARE_WITH_TIMEOUT(interfaceOf(window.Label4)->text(QAccessible::Description),
                                  QStringLiteral("19"), 3000);
    }

    void foundLetterIsAnnouncedOnTheBoard()
    {
        GameRecorder recorder;
        recorder.drawSlot(kRekkaAuto);
        frmMain window(installAccessLayer);
        // Set after the window is built, so that events of the opening game are not counted.
        AccessibleBoardItem::setAnnouncer(recordEvent);
        clickLetter(window, QLatin1Char('K'));
        const auto described = heardFrom(QStringLiteral("Sana"), QAccessible::DescriptionChanged);
        // K opens two cells, but the change is told once for the guess and not once per cell.
        QCOMPARE(described.size(), std::size_t{1});
        QCOMPARE(described.front().description, QStringLiteral("_ _ K K _ - _ _ _ _"));
        QCOMPARE(heardFrom(QStringLiteral("Sana"), QAccessible::TextUpdated).size(), std::size_t{1});
        // A right guess leaves the figure as it was, so nothing may be told of it.
        QVERIFY(heardFrom(QStringLiteral("Hirsipuu"), QAccessible::ValueChanged).empty());
    }

    void wrongLetterIsAnnouncedOnTheFigure()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window(installAccessLayer);
        AccessibleBoardItem::setAnnouncer(recordEvent);
        clickLetter(window, QLatin1Char('Z'));
        clickLetter(window, QLatin1Char('Y'));
        const auto values = heardFrom(QStringLiteral("Hirsipuu"), QAccessible::ValueChanged);
        QCOMPARE(values.size(), std::size_t{2});
        // The value travels in the event itself, so both steps are seen although the figure holds
        // only the latest count by now.
        QCOMPARE(values.at(0).value.toInt(), 1);
        QCOMPARE(values.at(1).value.toInt(), 2);
        QCOMPARE(values.at(1).description, QStringLiteral("2 / 6"));
        QVERIFY(heardFrom(QStringLiteral("Sana"), QAccessible::DescriptionChanged).empty());
    }

    void newGameIsAnnouncedEvenWhenItReadsTheSame()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window(installAccessLayer);
        AccessibleBoardItem::setAnnouncer(recordEvent);
        window.mnuFileNewGame_Click();
        const auto described = heardFrom(QStringLiteral("Sana"), QAccessible::DescriptionChanged);
        // The board reads "_ _ _ _" before and after, so comparing readings would find no change;
        // the event must be sent all the same, or the listener would not learn that a new word is
        // up.
        QCOMPARE(described.size(), std::size_t{1});
        QCOMPARE(described.front().description, QStringLiteral("_ _ _ _"));
    }

    void lossLeavesTheWholeFigureReadable()
    {
        GameRecorder recorder;
        recorder.drawSlot(kMopo);
        frmMain window(installAccessLayer);
        QString figureAtTheBox;
        QString boardAtTheBox;
        // Losing leads straight into the next game, which clears the figure and the board, so the
        // final state can only be read while the box is up.
        recorder.onEvent = [&](const QString &event) {
            if (!event.startsWith(QStringLiteral("box:")))
                return;
            QAccessibleInterface *area = interfaceOf(window.clientArea());
            figureAtTheBox = childNamed(area, QStringLiteral("Hirsipuu"))->text(QAccessible::Description);
            boardAtTheBox = childNamed(area, QStringLiteral("Sana"))->text(QAccessible::Description);
        };
        for (QChar letter : QStringLiteral("MBCDEFG"))
            clickLetter(window, letter);
        QCOMPARE(figureAtTheBox, QStringLiteral("6 / 6"));
        // M was found before the six misses, and a loss does not open the rest of the word on the
        // board.
        QCOMPARE(boardAtTheBox, QStringLiteral("M _ _ _"));
        // The next game starts afresh.
        QAccessibleInterface *area = interfaceOf(window.clientArea());
        QCOMPARE(childNamed(area, QStringLiteral("Hirsipuu"))->text(QAccessible::Description),
                 QStringLiteral("0 / 6"));
        QCOMPARE(childNamed(area, QStringLiteral("Sana"))->text(QAccessible::Description),
                 QStringLiteral("_ _ _ _"));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file after it is included by
// hand because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
