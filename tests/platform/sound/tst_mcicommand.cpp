/*
 * Runs platform::parseMciCommand on command strings and compares the parsed verb, device name and
 * notify flag for the accepted ones, and the error code for the refused ones. Each test slot runs
 * once for every row that its _data partner adds, and takes the row's columns by name. A row is
 * therefore the place to add a case, and the slot bodies stay as they are.
 */
#include "platform/sound/MciCommand.h"

#include <QTest>

using platform::MciCommand;
using platform::MciError;

// Test columns hold their values as QVariant, so both enums are declared to the meta-type system
// for addColumn, QFETCH and QTEST.
Q_DECLARE_METATYPE(platform::MciError)
Q_DECLARE_METATYPE(platform::MciCommand::Verb)

class MciCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void acceptsTheThreeCommands_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<MciCommand::Verb>("verb");
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<bool>("notify");

        QTest::newRow("open") << QByteArray("open /m/a.mid type sequencer") << MciCommand::Verb::Open
                              << QByteArray("/m/a.mid") << false;
        // Keywords match in any case, but the device name keeps its own: "/m/A.MID" must come back
        // in capitals, since it may name a file on a case-sensitive file system.
        QTest::newRow("open, any case") << QByteArray("OPEN /m/A.MID Type SEQUENCER")
                                        << MciCommand::Verb::Open << QByteArray("/m/A.MID") << false;
        QTest::newRow("play with notify") << QByteArray("play /m/a.mid from 0 notify")
                                          << MciCommand::Verb::Play << QByteArray("/m/a.mid") << true;
        // "from 0" and "notify" may stand in either order; this row and the one before it both set
        // the notify flag.
        QTest::newRow("play, keywords swapped")
            << QByteArray("play x notify from 0") << MciCommand::Verb::Play << QByteArray("x") << true;
        QTest::newRow("play without notify")
            << QByteArray("play x from 0") << MciCommand::Verb::Play << QByteArray("x") << false;
        QTest::newRow("plain play") << QByteArray("play x") << MciCommand::Verb::Play << QByteArray("x")
                                    << false;
        QTest::newRow("close") << QByteArray("close /m/MYMUSI~1/a.mid") << MciCommand::Verb::Close
                               << QByteArray("/m/MYMUSI~1/a.mid") << false;
        // Leading and trailing blanks are dropped and a run of blanks or tabs counts as one
        // separator, so the two tabs do not produce an empty name.
        QTest::newRow("extra blanks and tabs")
            << QByteArray("  close\t\tx  ") << MciCommand::Verb::Close << QByteArray("x") << false;
        // The bytes c3 a4 are one UTF-8 letter and must pass through unchanged. A hex escape in
        // C++ runs on over every following hex digit; it ends here because "n" is not one.
        QTest::newRow("non-ASCII name")
            << QByteArray("close /m/\xc3\xa4\xc3\xa4ni.mid") << MciCommand::Verb::Close
            << QByteArray("/m/\xc3\xa4\xc3\xa4ni.mid") << false;
    }

    void acceptsTheThreeCommands()
    {
        QFETCH(QByteArray, text);
        const auto parsed = platform::parseMciCommand(text.toStdString());
        // A failed QCOMPARE leaves the slot, so the command's fields are compared only after a
        // parse without error.
        QCOMPARE(parsed.error, MciError::None);
        QTEST(parsed.command.verb, "verb");
        QTEST(QByteArray::fromStdString(parsed.command.device), "device");
        QTEST(parsed.command.notify, "notify");
    }

    void refusesEverythingElse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<MciError>("error");

        QTest::newRow("empty") << QByteArray("") << MciError::UnknownCommand;
        QTest::newRow("blanks only") << QByteArray("   ") << MciError::UnknownCommand;
        QTest::newRow("unknown verb") << QByteArray("stop x") << MciError::UnknownCommand;
        // The verb has to be a whole word: "openx" is not read as "open" followed by the name "x".
        QTest::newRow("verb glued to name") << QByteArray("openx type sequencer") << MciError::UnknownCommand;
        // The blank after the verb does not count as an empty name, so this gives the same error
        // as a bare verb.
        QTest::newRow("open without name") << QByteArray("open ") << MciError::MissingDeviceName;
        QTest::newRow("play without name") << QByteArray("play") << MciError::MissingDeviceName;
        QTest::newRow("close without name") << QByteArray("close") << MciError::MissingDeviceName;
        QTest::newRow("open without type") << QByteArray("open x") << MciError::MissingParameter;
        QTest::newRow("type without value") << QByteArray("open x type") << MciError::MissingParameter;
        // Two blanks separate like one, so the words are "open", "type", "sequencer". "type"
        // becomes the name, and "sequencer" then stands where the keyword is expected.
        QTest::newRow("empty name, so type is taken as the name")
            << QByteArray("open  type sequencer") << MciError::UnrecognizedKeyword;
        // Names cannot hold blanks: "my" is taken as the name and "song.mid" as a keyword.
        QTest::newRow("name with a blank")
            << QByteArray("open my song.mid type sequencer") << MciError::UnrecognizedKeyword;
        QTest::newRow("other device type")
            << QByteArray("open x type waveaudio") << MciError::UnsupportedDeviceType;
        QTest::newRow("open with extra word")
            << QByteArray("open x type sequencer notify") << MciError::UnrecognizedKeyword;
        QTest::newRow("from without value") << QByteArray("play x from") << MciError::MissingParameter;
        // The start position must be 0; the valid "notify" after it does not change the error.
        QTest::newRow("from elsewhere") << QByteArray("play x from 100 notify") << MciError::BadPosition;
        QTest::newRow("from a word") << QByteArray("play x from start") << MciError::BadPosition;
        QTest::newRow("notify twice") << QByteArray("play x notify notify") << MciError::UnrecognizedKeyword;
        QTest::newRow("unknown play keyword") << QByteArray("play x wait") << MciError::UnrecognizedKeyword;
        QTest::newRow("close with extra word")
            << QByteArray("close x notify") << MciError::UnrecognizedKeyword;
    }

    void refusesEverythingElse()
    {
        QFETCH(QByteArray, text);
        QTEST(platform::parseMciCommand(text.toStdString()).error, "error");
    }
};

QTEST_APPLESS_MAIN(MciCommandTest)
#include "tst_mcicommand.moc"
