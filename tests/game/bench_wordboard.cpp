// Timings of the word board over every entry of the word table, on the real
// drawing surface in the game's own font. Not part of the normal test run.

#include "game/WordBoard.h"
#include "game/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/DrawingSurface.h"
#include "platform/sound/Sound.h"
#include "words/WordTable.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// Letter positions get a blank each, so a drawn board prints at least one
// item per letter of the word.
int letterPositions(const WordBoard &board)
{
    int count = 0;
    for (std::int16_t i = 1; i <= board.length; ++i)
        count += wordboard::isLetterPosition(board.letters[i]) ? 1 : 0;
    return count;
}

} // namespace

class WordBoardBench : public QObject
{
    Q_OBJECT

private:
    std::vector<QString> m_words;
    QFont m_gameFont;

private slots:
    void initTestCase()
    {
        platform::setSoundPlayer([](const QString &, unsigned) { return true; });
        platform::setMessageBoxHook([](const QString &, const QString &) {});
        // The window's own surface carries the font the game prints the word in.
        {
            frmMain window;
            m_gameFont = window.surface().font();
        }
        static_cast<void>(modZorvanti::PickWord());
        m_words.assign(modZorvanti::WordTable.begin(), modZorvanti::WordTable.end());
        QCOMPARE(static_cast<int>(m_words.size()), modZorvanti::kWordTableSize);
        QVERIFY(
            std::none_of(m_words.begin(), m_words.end(), [](const QString &word) { return word.isEmpty(); }));
    }

    void layoutEveryWord()
    {
        platform::DrawingSurface surface;
        surface.setFont(m_gameFont);
        WordBoard board;
        int laidOut = 0;
        QBENCHMARK
        {
            laidOut = 0;
            for (const QString &word : m_words) {
                board.word = word;
                wordboard::layoutWord(board, surface);
                laidOut += board.length == word.size() ? 1 : 0;
            }
        }
        QCOMPARE(laidOut, modZorvanti::kWordTableSize);
    }

    void drawEveryWord()
    {
        platform::DrawingSurface surface;
        surface.setFont(m_gameFont);
        std::vector<WordBoard> boards(m_words.size());
        int expectedPrints = 0;
        for (std::size_t i = 0; i < m_words.size(); ++i) {
            boards[i].word = m_words[i];
            wordboard::layoutWord(boards[i], surface);
            expectedPrints += letterPositions(boards[i]);
        }
        int prints = 0;
        QBENCHMARK
        {
            prints = 0;
            for (const WordBoard &board : boards) {
                surface.clear();
                wordboard::drawWord(board, surface);
                prints += static_cast<int>(surface.printed().size());
            }
        }
        QVERIFY(prints >= expectedPrints);
    }

    // What a new game asks of the board: clear, lay out and draw.
    void layoutAndDrawEveryWord()
    {
        platform::DrawingSurface surface;
        surface.setFont(m_gameFont);
        WordBoard board;
        int emptyBoards = 0;
        QBENCHMARK
        {
            emptyBoards = 0;
            for (const QString &word : m_words) {
                surface.clear();
                board.word = word;
                wordboard::layoutWord(board, surface);
                wordboard::drawWord(board, surface);
                emptyBoards += surface.printed().empty() ? 1 : 0;
            }
        }
        QCOMPARE(emptyBoards, 0);
    }

    // Painting the printed layer of the longest entry, every letter shown,
    // into an image of the client area's size.
    void paintLongestWordRevealed()
    {
        platform::DrawingSurface surface;
        surface.setFont(m_gameFont);
        const QString longest =
            *std::max_element(m_words.begin(), m_words.end(),
                              [](const QString &a, const QString &b) { return a.size() < b.size(); });
        WordBoard board;
        board.word = longest;
        wordboard::layoutWord(board, surface);
        for (std::int16_t i = 1; i <= board.length; ++i)
            board.shown[i] = board.letters[i];
        wordboard::drawWord(board, surface);
        QImage image(705, 434, QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK
        {
            image.fill(Qt::white);
            QPainter painter(&image);
            surface.paint(painter);
        }
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(inked > 0, "the painted word left no ink");
    }
};

QTEST_MAIN(WordBoardBench)
#include "bench_wordboard.moc"
