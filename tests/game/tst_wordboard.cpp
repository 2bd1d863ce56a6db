/*
 * Checks the arithmetic that places a word's letters, the printing of its cells and the uncovering
 * of guessed letters. laidOut runs layoutWord on a new board; that comes before drawing or
 * revealing, which print at the positions it has set. FakeCanvas returns fixed text sizes and
 * records the prints, so results compare as exact numbers without a real font. Positions count
 * from 1, and a cell step of 13 (a rounded width of 11 plus 2) puts letter i of the first line at
 * 22 + 13 * (i - 1).
 */
#include "game/WordBoard.h"
#include "platform/forms/TextCanvas.h"

#include <QTest>

#include <vector>

namespace {

// Stand-in metrics: every character is as wide as "X" except the space, so
// the layout arithmetic can be checked by hand.
class FakeCanvas : public platform::TextCanvas
{
public:
    // This rounds to 11 and the height to 18; a layout that cut off or kept the fractions would
    // miss the expected positions.
    double letterWidth = 10.672;
    double spaceWidth = 5.0;
    double height = 17.875;

    struct Print
    {
        double x;
        double y;
        QString text;
    };
    std::vector<Print> prints;

    // Capital "I" is 4 wide, much narrower than its cell, which gives the centring test a visible
    // shift.
    double textWidth(const QString &text) const override
    {
        double width = 0;
        for (QChar c : text)
            width += c == QLatin1Char(' ') ? spaceWidth : (c == QLatin1Char('I') ? 4.0 : letterWidth);
        return width;
    }
    double textHeight(const QString &) const override { return height; }
    void print(double x, double y, const QString &text) override { prints.push_back({x, y, text}); }
};

WordBoard laidOut(const QString &word, FakeCanvas &canvas)
{
    WordBoard board;
    board.word = word;
    wordboard::layoutWord(board, canvas);
    return board;
}

} // namespace

class WordBoardTest : public QObject
{
    Q_OBJECT

private slots:
    void firstCellStartsAt22OnTheFirstLine()
    {
        FakeCanvas canvas;
        const WordBoard board = laidOut(QStringLiteral("Mopo"), canvas);
        QCOMPARE(board.length, 4);
        // "X" is 10.672 wide (11 rounded) and 17.875 high (18 rounded): the
        // first line's text sits at 18 + 20 + 3.
        QCOMPARE(board.charX[1], 22);
        QCOMPARE(board.charY[1], 41);
        QCOMPARE(board.charX[2], 22 + 13);
        QCOMPARE(board.charX[4], 22 + 3 * 13);
        // Letters are held as capitals, so the "p" of "Mopo" is found as "P".
        QCOMPARE(board.letters[3], QStringLiteral("P"));
        for (int i = 1; i <= 4; ++i)
            QVERIFY(board.shown[i].isEmpty());
    }

    void longSingleWordNeverWraps()
    {
        FakeCanvas canvas;
        const WordBoard board = laidOut(QStringLiteral("Teinimutanttikilpikonnat"), canvas);
        for (int i = 1; i <= board.length; ++i)
            QCOMPARE(board.charY[i], 41);
        // The 24th and last cell starts at 22 + 299 = 321, still on the first line, as the word
        // has no space or dash to break at.
        QCOMPARE(board.charX[24], 22 + 23 * 13);
    }

    // Reaching 350 exactly still fits: ten letters give 280 + 50 + 20 = 350 and stay, eleven give
    // 357 and wrap. With nothing after the space, the pen at 280 decides alone.
    void fitTestAtBreaks_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("breakPosition");
        QTest::addColumn<bool>("wraps");
        // 20 letters bring the pen to 20 + 20 * 13 = 280; a space followed by
        // n letters needs 280 + 5n + 2n: n = 10 gives exactly 350.
        const QString twenty(20, QLatin1Char('A'));
        QTest::newRow("exactly 350 stays")
            << twenty + QStringLiteral(" ") + QString(10, QLatin1Char('B')) << 21 << false;
        QTest::newRow("351 or more wraps")
            << twenty + QStringLiteral(" ") + QString(11, QLatin1Char('B')) << 21 << true;
        QTest::newRow("trailing space below the limit stays") << twenty + QStringLiteral(" ") << 21 << false;
        QTest::newRow("dash that does not fit wraps")
            << twenty + QStringLiteral("-") + QString(11, QLatin1Char('B')) << 21 << true;
    }

    void fitTestAtBreaks()
    {
        QFETCH(QString, word);
        QFETCH(int, breakPosition);
        QFETCH(bool, wraps);
        FakeCanvas canvas;
        const WordBoard board = laidOut(word, canvas);
        if (!wraps) {
            QCOMPARE(board.charX[breakPosition], 20 + 20 * 13 + 2);
            QCOMPARE(board.charY[breakPosition], 41);
            return;
        }
        // The break opens the next line at x 20, 3 pixels above that line's
        // letters; the next cell begins at 22.
        QCOMPARE(board.charX[breakPosition], 20);
        // The break sits at 59 and the letters after it at 62, which is 21 below the first line's
        // 41: the text height of 18 plus 3.
        QCOMPARE(board.charY[breakPosition], 38 + 3 + 18);
        QCOMPARE(board.charX[breakPosition + 1], 22);
        QCOMPARE(board.charY[breakPosition + 1], 38 + 3 + 18 + 3);
    }

    void trailingSpaceWrapsOnlyPastTheLimit()
    {
        FakeCanvas canvas;
        // 26 cells bring the pen to 20 + 26 * 13 = 358 > 350.
        const QString word = QString(26, QLatin1Char('A')) + QLatin1Char(' ');
        const WordBoard board = laidOut(word, canvas);
        // Nothing follows the space, so the segment adds 0 and the pen at 358 is enough to wrap.
        QCOMPARE(wordboard::segmentLength(board, 27), 0);
        QCOMPARE(board.charX[27], 20);
        QCOMPARE(board.charY[27], 59);
    }

    // At position 1 there is no line to break, so the dash takes a normal cell at 22 and the next
    // letter follows at 22 + 13 = 35.
    void dashOpeningALineIsAnOrdinaryCharacter()
    {
        FakeCanvas canvas;
        const WordBoard board = laidOut(QStringLiteral("-Ab"), canvas);
        QCOMPARE(board.charX[1], 22);
        QCOMPARE(board.charY[1], 41);
        QCOMPARE(board.shown[1], QStringLiteral("-"));
        QCOMPARE(board.charX[2], 35);
    }

    void spacesAreGapsAndDashesShowFromTheStart()
    {
        FakeCanvas canvas;
        WordBoard board = laidOut(QStringLiteral("Rekka-Auto ja"), canvas);
        QCOMPARE(board.shown[6], QStringLiteral("-"));
        QVERIFY(board.shown[11].isEmpty());
        wordboard::drawWord(board, canvas);
        // Twelve underscores (every letter) and the dash; nothing for the space.
        int underscores = 0;
        int dashes = 0;
        for (const auto &p : canvas.prints) {
            underscores += p.text == QStringLiteral("_") ? 1 : 0;
            dashes += p.text == QStringLiteral("-") ? 1 : 0;
            QVERIFY(p.text != QStringLiteral(" "));
        }
        // "Rekka", "Auto" and "ja" have 5 + 4 + 2 = 11 letters, with one underscore each.
        QCOMPARE(underscores, 11);
        QCOMPARE(dashes, 1);
    }

    // The figures are not simply the distance to the next break: in "A-bc de" the space is three
    // places after the dash, yet the result is 4. layoutWord's wrapping depends on such lengths,
    // so keep these rows exact when changing the search.
    void segmentLength_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        QTest::newRow("no break follows") << QStringLiteral("Ab cdef") << 3 << 4;
        QTest::newRow("at the end") << QStringLiteral("Abc ") << 4 << 0;
        QTest::newRow("only a dash follows") << QStringLiteral("A b-cd") << 2 << 2;
        QTest::newRow("only a space follows") << QStringLiteral("A-bc de") << 2 << 4;
        QTest::newRow("space before dash") << QStringLiteral("A bc d-e") << 2 << 3;
        QTest::newRow("dash before space") << QStringLiteral("A bc-d e") << 2 << 4;
    }

    void segmentLength()
    {
        QFETCH(QString, word);
        QFETCH(int, position);
        QFETCH(int, expected);
        // The word is all that is set here; segmentLength works without a layout.
        WordBoard board;
        board.word = word;
        QCOMPARE(wordboard::segmentLength(board, static_cast<std::int16_t>(position)), expected);
    }

    void drawCentresRevealedLettersOverTheirCells()
    {
        FakeCanvas canvas;
        WordBoard board = laidOut(QStringLiteral("Ii"), canvas);
        canvas.prints.clear();
        QVERIFY(wordboard::revealLetter(board, QStringLiteral("I"), canvas));
        // "I" is 4 wide in the stand-in: 11 / 2 - 4 / 2 + 22.
        QCOMPARE(canvas.prints.at(0).text, QStringLiteral("I"));
        // Half the cell less half the letter, from the cell's left edge: 5.5 - 2 + 22 = 25.5. The
        // underscore is printed after its letter and starts at the edge itself.
        QCOMPARE(canvas.prints.at(0).x, 11.0 / 2 - 2.0 + 22);
        QCOMPARE(canvas.prints.at(1).text, QStringLiteral("_"));
        QCOMPARE(canvas.prints.at(1).x, 22.0);
    }

    // Positions include the spaces. In "Äiti ja Jäätelö" the plain "a" at 7 is not listed, because
    // A and Ä are different letters.
    void revealShowsEveryOccurrenceInCapitals_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("A in Aatami ja Eeva")
            << QStringLiteral("Aatami ja Eeva") << QStringLiteral("A") << QList<int>{1, 2, 4, 9, 14};
        QTest::newRow("Ä in both cases")
            << QStringLiteral("Äiti ja Jäätelö") << QStringLiteral("Ä") << QList<int>{1, 10, 11};
        QTest::newRow("Ö") << QStringLiteral("Jäätelö") << QStringLiteral("Ö") << QList<int>{7};
    }

    void revealShowsEveryOccurrenceInCapitals()
    {
        QFETCH(QString, word);
        QFETCH(QString, letter);
        QFETCH(QList<int>, positions);
        FakeCanvas canvas;
        WordBoard board = laidOut(word, canvas);
        QVERIFY(wordboard::revealLetter(board, letter, canvas));
        for (int i = 1; i <= board.length; ++i) {
            if (positions.contains(i))
                QCOMPARE(board.shown[i], letter);
            else if (board.letters[i] != QStringLiteral(" "))
                QVERIFY2(board.shown[i].isEmpty(), qPrintable(QString::number(i)));
        }
        QVERIFY(!board.complete);
    }

    void wrongGuessPrintsNothing()
    {
        FakeCanvas canvas;
        WordBoard board = laidOut(QStringLiteral("Mopo"), canvas);
        QVERIFY(!wordboard::revealLetter(board, QStringLiteral("Z"), canvas));
        // The canvas was not cleared after laidOut, so this also shows that laying out "Mopo"
        // prints nothing.
        QVERIFY(canvas.prints.empty());
        QVERIFY(!board.complete);
    }

    // The dash shows from the start and needs no guess. Seven different letters are hidden, and
    // complete must turn true at the seventh, not earlier.
    void lastHiddenLetterCompletesTheWord()
    {
        FakeCanvas canvas;
        WordBoard board = laidOut(QStringLiteral("Rekka-Auto"), canvas);
        for (const char *letter : {"R", "E", "K", "A", "U", "T"}) {
            QVERIFY(!board.complete);
            QVERIFY(wordboard::revealLetter(board, QString::fromLatin1(letter), canvas));
        }
        QVERIFY(!board.complete);
        QVERIFY(wordboard::revealLetter(board, QStringLiteral("O"), canvas));
        QVERIFY(board.complete);
    }

    // A half goes to the even neighbour, 10.5 down to 10 but 11.5 up to 12. std::round would give
    // 11 for the first.
    void roundingIsHalfToEven()
    {
        QCOMPARE(wordboard::roundHalfEven(10.5), 10);
        QCOMPARE(wordboard::roundHalfEven(11.5), 12);
        QCOMPARE(wordboard::roundHalfEven(17.875), 18);
        QCOMPARE(wordboard::roundHalfEven(10.672), 11);
    }
};

// No GUI application is needed, since FakeCanvas uses neither fonts nor a paint device.
QTEST_GUILESS_MAIN(WordBoardTest)
#include "tst_wordboard.moc"
