/*
 * Drives the music entries of frmMain's menu and checks what they do to the sound device and to
 * the window. A hook set in init records the MCI command strings in m_commands and then runs them,
 * so a test can read both the text sent and the state left in Module1::MidiPlayer. The window
 * procedure tells whether the window is hooked: MidiWindowProc after a music choice, ownWindowProc
 * before one and after the music is turned off. The hooks and MidiPlayer are global, so cleanup
 * resets them between tests.
 */
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/forms/MenuItem.h"
#include "platform/program/ProgramFolder.h"
#include "platform/sound/Mci.h"
#include "sound/Module1.h"
#include "support/GameRecorder.h"
#include "support/MidiFixture.h"

#include <QAction>
#include <QDir>
#include <QTest>

namespace {
const QString kOpen = QStringLiteral("open ");
} // namespace

class MusicMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_commands.clear();
        platform::setMciSendStringHook(
            [this](const char *command, char *text, std::uint32_t length, platform::HWND callback) {
                // The suffix marks a command that came with a callback window, so one string
                // comparison covers both the text and the callback.
                m_commands << QString::fromUtf8(command) +
                                  (callback != nullptr ? QStringLiteral(" ->window") : "");
                return platform::runMciCommand(command, text, length, callback);
            });
    }

    // The tests' open answers capture local variables by reference and their frmMain is a local
    // too, so none of it may stay reachable once a test has returned.
    void cleanup()
    {
        platform::setMciSendStringHook({});
        platform::CommonDialog::setOpenAnswer({});
        Module1::MidiPlayer = {};
    }

    void choosingMusicOpensTheVoiceFolderAndPlaysTheFile()
    {
        testsupport::GameRecorder recorder;
        // The ä is deliberate: the check further down that the open command has no ä in it only
        // means something if the long name has one.
        const QString tune = recorder.programFolder() + QStringLiteral("/voice/sävel.mid");
        QVERIFY(testsupport::writeFile(tune, testsupport::heldNote(400)));
        frmMain window;
        QString initDir;
        QString filter;
        // Starts non-empty so that a dialog shown with an empty file name can be told from a
        // dialog that was never shown.
        QString fileNameAtDialog = QStringLiteral("unset");
        platform::CommonDialog::setOpenAnswer([&](const platform::CommonDialog &dialog) {
            initDir = dialog.initDir();
            filter = dialog.filter();
            fileNameAtDialog = dialog.fileName();
            return std::optional<QString>(tune);
        });
        // Triggering the QAction also covers the link from menu item to handler, which a direct
        // call of musa_on_Click skips.
        window.musa_on->action()->trigger();
        QCOMPARE(initDir, QDir::toNativeSeparators(recorder.programFolder() + QStringLiteral("/voice")));
        QCOMPARE(filter, QStringLiteral("Midi tiedostot (*.mid)|*.mid"));
        QCOMPARE(fileNameAtDialog, QString());
        QCOMPARE(Module1::MidiPlayer.windowHandle, &window);
        QVERIFY(platform::windowProcedure(&window) == &Module1::MidiWindowProc);
        // Close of the old (none), close again, then open and play by the short name.
        QCOMPARE(m_commands.size(), 4);
        QVERIFY(m_commands.at(2).startsWith(kOpen) &&
                m_commands.at(2).endsWith(QStringLiteral(" type sequencer ->window")));
        QVERIFY(m_commands.at(3).endsWith(QStringLiteral(" from 0 notify ->window")));
        QVERIFY(!m_commands.at(2).contains(QStringLiteral("ä")));
        // Menu items never carry a check mark.
        QVERIFY(!window.musa_on->action()->isChecked() && !window.musa_off->action()->isChecked());

        window.musa_off->action()->trigger();
        QVERIFY(m_commands.last().startsWith(QStringLiteral("close ")));
        QVERIFY(!Module1::MidiPlayer.deviceOpen);
        QVERIFY(platform::windowProcedure(&window) == &platform::ownWindowProc);
    }

    void cancelledDialogStopsTheMusicAndPlaysNothing()
    {
        testsupport::GameRecorder recorder;
        frmMain window;
        platform::CommonDialog::setOpenAnswer([](const platform::CommonDialog &) { return std::nullopt; });
        window.musa_on_Click();
        QVERIFY(Module1::MidiPlayer.midiFile.isEmpty());
        QVERIFY(!Module1::MidiPlayer.deviceOpen);
        QVERIFY(std::none_of(m_commands.cbegin(), m_commands.cend(),
                             [](const QString &c) { return c.startsWith(QStringLiteral("play")); }));
        // Hooked but silent, and the window still works through the hook.
        QVERIFY(platform::windowProcedure(&window) == &Module1::MidiWindowProc);
        window.mnuFileNewGame_Click();
        QVERIFY(!window.board.word.isEmpty());
    }

    void musicOffBeforeAnyChoiceChangesNothing()
    {
        testsupport::GameRecorder recorder;
        frmMain window;
        window.musa_off_Click();
        QVERIFY(platform::windowProcedure(&window) == &platform::ownWindowProc);
        QVERIFY(!Module1::MidiPlayer.deviceOpen);
    }

    void closingTheWindowStopsTheMusicAndUnhooks()
    {
        testsupport::GameRecorder recorder;
        const QString tune = recorder.programFolder() + QStringLiteral("/voice/tune.mid");
        QVERIFY(testsupport::writeFile(tune, testsupport::heldNote(400)));
        platform::CommonDialog::setOpenAnswer(
            [&](const platform::CommonDialog &) { return std::optional(tune); });
        frmMain window;
        // Without this the last check, that the window is no longer visible, would hold from the
        // start.
        window.show();
        window.musa_on_Click();
        // Drops the commands sent by starting the music, so the count of one below covers the exit
        // alone.
        m_commands.clear();
        window.mnuFileExit_Click();
        QCOMPARE(m_commands.size(), 1);
        QVERIFY(m_commands.first().startsWith(QStringLiteral("close ")));
        QVERIFY(platform::windowProcedure(&window) == &platform::ownWindowProc);
        QVERIFY(!window.isVisible());
    }

private:
    QStringList m_commands;
};

QTEST_MAIN(MusicMenuTest)
#include "tst_musicmenu.moc"
