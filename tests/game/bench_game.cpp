// Timings of the game window's handlers with silent sounds and message boxes:
// one click on a letter, a new game, building the window and painting it.
// Not part of the normal test run.

#include "game/frmMain.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/program/ProgramFolder.h"
#include "platform/program/Random.h"
#include "platform/sound/Sound.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <cmath>

class GameBench : public QObject
{
    Q_OBJECT

private:
    int m_sounds = 0;
    int m_boxes = 0;
    double m_draw = 0;

private slots:
    void initTestCase()
    {
        // The media of the source tree, so the sound lookup finds real files
        // and the silent player is reached as in the game.
        platform::setProgramFolder(testsupport::sourceDir());
        platform::setSoundPlayer([this](const QString &, unsigned) {
            ++m_sounds;
            return true;
        });
        platform::setMessageBoxHook([this](const QString &, const QString &) { ++m_boxes; });
        // A fixed walk through the table, the same in every run.
        platform::setRandomSource([this] {
            m_draw = std::fmod(m_draw + 0.6180339887, 1.0);
            return m_draw;
        });
    }

    void cleanupTestCase()
    {
        platform::setRandomSource({});
        platform::setMessageBoxHook({});
        platform::setSoundPlayer({});
        platform::setProgramFolder(QString());
    }

    // One click, letters taken in turn: a game never sees a letter twice,
    // and a decided game starts the next one as it does in play.
    void click()
    {
        frmMain window;
        int next = 0;
        int clicks = 0;
        m_sounds = 0;
        m_boxes = 0;
        QBENCHMARK
        {
            window.cmdLetter_Click(next);
            next = (next + 1) % 28;
            ++clicks;
        }
        QVERIFY(m_sounds >= clicks);
        QVERIFY(m_boxes > 0 || clicks < 28);
    }

    // The same on a shown window, with the repaint that makes it visible.
    void clickAndRepaint()
    {
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int next = 0;
        int clicks = 0;
        m_sounds = 0;
        QBENCHMARK
        {
            window.cmdLetter_Click(next);
            window.repaint();
            next = (next + 1) % 28;
            ++clicks;
        }
        QVERIFY(m_sounds >= clicks);
    }

    void newGame()
    {
        frmMain window;
        QString lastWord;
        QBENCHMARK
        {
            window.mnuFileNewGame_Click();
            lastWord = window.board.word;
        }
        QVERIFY(!lastWord.isEmpty());
        QCOMPARE(window.board.length, lastWord.size());
    }

    // Everything the constructor does: controls, menu, pictures, the first game.
    void createWindow()
    {
        QString word;
        QBENCHMARK
        {
            frmMain window;
            word = window.board.word;
        }
        QVERIFY(!word.isEmpty());
    }

    // Painting the whole window once, as its first expose does.
    void paintWindow()
    {
        frmMain window;
        window.adjustSize();
        QPixmap image;
        QBENCHMARK
        {
            image = window.grab();
        }
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 705);
    }
};

QTEST_MAIN(GameBench)
#include "bench_game.moc"
