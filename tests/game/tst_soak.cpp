// Long play through the real window and its handlers: wins, losses, time-outs,
// abandoned games, background pictures and colours, music on and off, with
// the message boxes answered and the sounds silent. Resident memory after the
// first 500 games may grow by less than 2 MiB to the end.
//
// ZORVANTI_SOAK_GAMES sets the number of games (1000 unless told; 10000 for
// the full run).
#include "game/GameTexts.h"
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/LetterKey.h"
#include "platform/forms/MenuItem.h"
#include "platform/program/ProgramFolder.h"
#include "platform/program/Random.h"
#include "platform/sound/AudioDevice.h"
#include "platform/sound/Sound.h"
#include "sound/Module1.h"
#include "support/Emulation.h"
#include "support/MidiFixture.h"
#include "support/PictureFixtures.h"
#include "support/WavFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>
#include <memory>

namespace {

constexpr int kDefaultGames = 1000;
constexpr int kWarmUpGames = 500;
constexpr long kGrowthLimitKb = 2 * 1024;

// Resident memory of this process, with freed heap handed back first so that
// only memory still in use counts.
long residentKb()
{
    ::malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A file of /proc tells no size, so it is read whole rather than line by line.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int gamesToPlay()
{
    bool ok = false;
    const int games = qEnvironmentVariableIntValue("ZORVANTI_SOAK_GAMES", &ok);
    return ok && games > 0 ? games : kDefaultGames;
}

QString box(const char *title, const char *text)
{
    return QString::fromUtf8(title) + QLatin1Char('|') + QString::fromUtf8(text);
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        platform::setProgramFolder(m_folder.path());
        // The sounds are looked up as files before the silent player gets them.
        for (const char *name : {"done.wav", "voitit.wav", "end.wav", "ok.wav"})
            QVERIFY(testsupport::writeFile(m_folder.filePath(QStringLiteral("voice/") + QLatin1String(name)),
                                           testsupport::toneWav(0.01)));
        m_tune = m_folder.filePath(QStringLiteral("voice/sävel.mid"));
        QVERIFY(testsupport::writeFile(m_tune, testsupport::heldNote(250)));
        m_picture = m_folder.filePath(QStringLiteral("taustat/kuva.jpg"));
        QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("taustat"))));
        QVERIFY(testsupport::writePicture(
            m_picture,
            testsupport::bandedPicture(QSize(320, 200), QColor(30, 90, 160), QColor(220, 200, 40), 12)));
        m_notAPicture = m_folder.filePath(QStringLiteral("taustat/rikki.jpg"));
        QVERIFY(testsupport::writeFile(m_notAPicture, "ei kuva"));

        // The sequencer renders into the dummy device, so the music really loops.
        QVERIFY(platform::audio::open());
        platform::setSoundPlayer([this](const QString &, unsigned) {
            ++m_sounds;
            return true;
        });
        // Only the last box is kept: a growing record would show as growth.
        platform::setMessageBoxHook([this](const QString &text, const QString &title) {
            ++m_boxCount;
            m_lastBox = title + QLatin1Char('|') + text;
        });
        platform::setRandomSource([this] { return m_random.generateDouble(); });
        platform::CommonDialog::setOpenAnswer(
            [this](const platform::CommonDialog &) { return m_openAnswer; });
        platform::CommonDialog::setColorAnswer(
            [this](const platform::CommonDialog &) { return m_colorAnswer; });
    }

    void cleanupTestCase()
    {
        platform::CommonDialog::setOpenAnswer({});
        platform::CommonDialog::setColorAnswer({});
        platform::setRandomSource({});
        platform::setMessageBoxHook({});
        platform::setSoundPlayer({});
        platform::setProgramFolder(QString());
        Module1::MidiPlayer = {};
    }

    void memoryStaysFlatOverManyGames()
    {
        const int games = gamesToPlay();
        QVERIFY2(games > kWarmUpGames, "play more games than the warm-up");
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QElapsedTimer clock;
        clock.start();
        long baselineKb = 0;
        while (m_games < games) {
            playOneRound(window);
            if (QTest::currentTestFailed())
                return;
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Now and then the window waits a moment, as between a child's
            // clicks: the music loops and the timer ticks meanwhile.
            if (m_games % 50 == 0)
                QTest::qWait(20);
            if (m_games == kWarmUpGames && baselineKb == 0)
                baselineKb = residentKb();
        }
        window.musa_off_Click();
        QCoreApplication::processEvents();
        const long endKb = residentKb();

        qInfo("%d games (%d won, %d lost, %d on time, %d abandoned) in %lld ms; %d pictures, %d colours, "
              "%d music choices; resident %ld KiB after %d games, %ld KiB at the end",
              m_games, m_won, m_lost, m_timedOut, m_abandoned, static_cast<long long>(clock.elapsed()),
              m_pictureChoices, m_colourChoices, m_musicChoices, baselineKb, kWarmUpGames, endKb);
        QVERIFY(m_won > 0 && m_lost > 0 && m_timedOut > 0 && m_abandoned > 0);
        QVERIFY(baselineKb > 0 && endKb > 0);
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer keeps freed memory in quarantine, so resident size says
        // nothing here; its leak check at exit stands in.
        qInfo("memory growth not judged under the address sanitizer: %ld KiB", endKb - baselineKb);
#else
        // Under emulation resident memory also holds the emulator's translations of the code
        // run, which grow as long as new paths are taken.
        if (const QString emulator = testsupport::emulator(); !emulator.isEmpty())
            QSKIP(qPrintable(QStringLiteral("memory growth not judged under the emulator %1: %2 KiB")
                                 .arg(emulator)
                                 .arg(endKb - baselineKb)));
        QVERIFY2(endKb - baselineKb < kGrowthLimitKb,
                 qPrintable(QStringLiteral("resident memory grew by %1 KiB from game %2 to game %3")
                                .arg(endKb - baselineKb)
                                .arg(kWarmUpGames)
                                .arg(m_games)));
#endif
    }

private:
    // One game, sometimes after a change of background, music or options.
    void playOneRound(frmMain &window)
    {
        const int round = m_games;
        if (round % 7 == 3)
            choosePicture(window, round);
        if (round % 11 == 5)
            chooseColour(window, round);
        if (round % 13 == 6)
            chooseMusic(window, round);
        if (round % 17 == 8)
            round % 2 ? window.näytäsana_Click() : window.älänäytä_Click();
        if (round % 50 == 25)
            switchTimeLimit(window);

        if (window.mnuon->checked()) {
            const int choice = m_random.bounded(3);
            choice == 0   ? window.Option1_Click()
            : choice == 1 ? window.Option2_Click()
                          : window.Option3_Click();
            window.Command2_Click();
            QVERIFY(window.timeLimit.running);
        }
        const QString word = window.board.word;
        QVERIFY(!word.isEmpty());
        QCOMPARE(window.board.length, word.size());

        switch (m_random.bounded(window.mnuon->checked() ? 3 : 4)) {
        case 0:
            win(window);
            break;
        case 1:
            lose(window);
            break;
        case 2:
            if (window.mnuon->checked()) {
                timeOut(window);
                break;
            }
            [[fallthrough]];
        default:
            abandon(window);
            break;
        }
        QCOMPARE(window.scoreboard.games, m_expectedGames);
        QCOMPARE(window.scoreboard.wins, m_expectedWins);
        QCOMPARE(window.Label5->text(), QString::number(m_expectedGames));
        QCOMPARE(window.Label1->text(), QString::number(m_expectedWins));
        QCOMPARE(m_boxCount, m_won + m_lost + m_timedOut);
        ++m_games;
    }

    QList<platform::LetterKey *> keysFor(const frmMain &window, bool inWord) const
    {
        const QString word = window.board.word.toLower();
        QList<platform::LetterKey *> keys;
        for (platform::LetterKey *key : window.cmdLetter) {
            if (word.contains(key->text().toLower()) == inWord)
                keys << key;
        }
        return keys;
    }

    void shuffle(QList<platform::LetterKey *> &keys)
    {
        for (qsizetype i = keys.size() - 1; i > 0; --i)
            keys.swapItemsAt(i, m_random.bounded(static_cast<int>(i + 1)));
    }

    void click(frmMain &window, platform::LetterKey *key)
    {
        const int soundsBefore = m_sounds;
        window.cmdLetter_Click(key->index());
        QVERIFY(m_sounds > soundsBefore);
    }

    // Every letter of the word, with a wrong one now and then.
    void win(frmMain &window)
    {
        QList<platform::LetterKey *> right = keysFor(window, true);
        QList<platform::LetterKey *> wrong = keysFor(window, false);
        shuffle(right);
        shuffle(wrong);
        const int wrongToClick = m_random.bounded(6);
        for (int i = 0; i < wrongToClick && i < wrong.size(); ++i)
            click(window, wrong.at(i));
        const int gamesBefore = m_expectedGames;
        for (platform::LetterKey *key : right) {
            if (window.scoreboard.games != gamesBefore)
                break;
            click(window, key);
        }
        ++m_expectedGames;
        ++m_expectedWins;
        ++m_won;
        QCOMPARE(m_lastBox, box(texts::kWinTitle, texts::kWinText));
    }

    // Six wrong letters, with a right one now and then.
    void lose(frmMain &window)
    {
        QList<platform::LetterKey *> right = keysFor(window, true);
        QList<platform::LetterKey *> wrong = keysFor(window, false);
        shuffle(right);
        shuffle(wrong);
        QVERIFY(wrong.size() >= 6);
        // Never all the right letters, or the game would be won.
        const int rightToClick = std::min<int>(m_random.bounded(3), static_cast<int>(right.size()) - 1);
        for (int i = 0; i < rightToClick; ++i)
            click(window, right.at(i));
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(window.board.wrongGuesses, i);
            click(window, wrong.at(i));
        }
        ++m_expectedGames;
        ++m_lost;
        QCOMPARE(m_lastBox, box(texts::kLossTitle, texts::kLossText));
    }

    void timeOut(frmMain &window)
    {
        QList<platform::LetterKey *> right = keysFor(window, true);
        if (right.size() > 1)
            click(window, right.first());
        const int limit = window.timeLimit.limit.toInt();
        for (int tick = 0; tick <= limit; ++tick) {
            QVERIFY(window.timeLimit.running);
            window.Timer1_Timer();
        }
        QVERIFY(!window.timeLimit.running);
        ++m_expectedGames;
        ++m_timedOut;
        QCOMPARE(m_lastBox, box(texts::kTimeOutTitle, texts::kTimeOutText));
    }

    // A few letters, then a new word from the menu (or "Aloita" in timed mode).
    void abandon(frmMain &window)
    {
        QList<platform::LetterKey *> keys = keysFor(window, m_random.bounded(2) == 0);
        shuffle(keys);
        for (int i = 0; i < std::min<int>(2, static_cast<int>(keys.size()) - 1); ++i)
            click(window, keys.at(i));
        window.mnuFileNewGame_Click();
        ++m_abandoned;
    }

    void switchTimeLimit(frmMain &window)
    {
        if (window.mnuon->checked()) {
            window.mnuoff_Click();
        } else {
            window.mnuon_Click();
        }
        // Either way the scores start again.
        m_expectedGames = 0;
        m_expectedWins = 0;
    }

    void choosePicture(frmMain &window, int round)
    {
        const int choice = round % 3;
        m_openAnswer = choice == 0   ? std::optional<QString>(m_picture)
                       : choice == 1 ? std::optional<QString>(m_notAPicture)
                                     : std::nullopt;
        window.kuva_Click();
        ++m_pictureChoices;
    }

    void chooseColour(frmMain &window, int round)
    {
        m_colorAnswer = round % 2 ? std::optional<platform::ColorValue>(
                                        static_cast<platform::ColorValue>(m_random.bounded(0x1000000)))
                                  : std::nullopt;
        window.väri_Click();
        ++m_colourChoices;
    }

    void chooseMusic(frmMain &window, int round)
    {
        if (round % 3 == 2) {
            window.musa_off_Click();
            QVERIFY(!Module1::MidiPlayer.deviceOpen);
            return;
        }
        m_openAnswer = round % 3 == 0 ? std::optional<QString>(m_tune) : std::nullopt;
        window.musa_on_Click();
        ++m_musicChoices;
    }

    QTemporaryDir m_folder;
    QString m_tune;
    QString m_picture;
    QString m_notAPicture;
    QRandomGenerator m_random{20240601};
    std::optional<QString> m_openAnswer;
    std::optional<platform::ColorValue> m_colorAnswer;
    int m_boxCount = 0;
    QString m_lastBox;
    int m_sounds = 0;
    int m_games = 0;
    int m_expectedGames = 0;
    int m_expectedWins = 0;
    int m_won = 0;
    int m_lost = 0;
    int m_timedOut = 0;
    int m_abandoned = 0;
    int m_pictureChoices = 0;
    int m_colourChoices = 0;
    int m_musicChoices = 0;
};

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
