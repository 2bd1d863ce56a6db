/*
 * Drives the main window's picture and colour handlers, kuva_Click() and väri_Click(), with
 * scripted dialog answers, then checks what the window holds and paints. A test stores an answer,
 * or none for a cancel, and calls the handler; the dialog hook records the dialog's state as Seen
 * and returns the answer. Appearance snapshots tell whether a choice changed the looks, and
 * grabbed images are sampled for colours. The hooks that init() installs have to be in place
 * before a frmMain is made, because making the window draws a word.
 */
#include "game/ClientArea.h"
#include "game/frmMain.h"
#include "platform/dialogs/CommonDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/forms/CircleShape.h"
#include "platform/forms/LetterKey.h"
#include "platform/program/ProgramFolder.h"
#include "platform/program/Random.h"
#include "support/PictureFixtures.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using platform::ColorValue;
using testsupport::nearColor;
using testsupport::shareOfColor;

namespace {

constexpr ColorValue kWhite = 0x00FFFFFF;
// Colours no control of the window uses, so a sampled pixel tells its source.
constexpr ColorValue kChosenColour = 0x00306090;
constexpr ColorValue kOtherColour = 0x0020A040;
const QColor kPictureFill(40, 90, 200);
const QColor kPictureBand(230, 160, 30);
// Width in pixels of the band along the right and bottom edges of a test picture. It marks where
// the picture ends, so a scaled picture puts a wrong colour under a probe.
constexpr int kBandWidth = 16;

// What a test changes through the dialogs: the window's back colour, picture
// and the time choices' colour.
struct Appearance
{
    ColorValue backColor;
    // The cache key stands for the picture: an equal key means the very same picture is still
    // held, not one loaded again from the same file.
    qint64 pictureKey;
    QColor optionColors[3];

    static Appearance of(const frmMain &window)
    {
        return {window.backColor(),
                window.picture().cacheKey(),
                {window.Option1->palette().color(QPalette::Window),
                 window.Option2->palette().color(QPalette::Window),
                 window.Option3->palette().color(QPalette::Window)}};
    }
};

} // namespace

class BackgroundTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Draw k returns just over k / 326, so scaling by 326 and truncating gives k. The 1e-9
        // keeps a rounding loss from landing in the slot below: draw 2 gives 2 / 326 + 1e-9, which
        // scales to a little over 2. The count wraps after 326 draws, and the largest value, 325 /
        // 326 + 1e-9, stays below 1.
        m_draws = 0;
        // Slot 0, then slot 1, 2, …: each new game draws the next word.
        platform::setRandomSource([this] { return (m_draws++ % 326) / 326.0 + 1e-9; });
        m_messages.clear();
        platform::setMessageBoxHook([this](const QString &text, const QString &) { m_messages << text; });
        m_openAnswer = std::nullopt;
        m_colorAnswer = std::nullopt;
        m_openSeen.reset();
        m_colorSeen.reset();
        // The state is recorded before the answer goes back, so m_openSeen shows the dialog as the
        // handler prepared it, not as the answer left it.
        platform::CommonDialog::setOpenAnswer([this](const platform::CommonDialog &dialog) {
            m_openSeen = Seen::of(dialog);
            return m_openAnswer;
        });
        platform::CommonDialog::setColorAnswer([this](const platform::CommonDialog &dialog) {
            m_colorSeen = Seen::of(dialog);
            return m_colorAnswer;
        });
    }

    // The hooks are undone here and not in the tests, because a failed check returns from the test
    // at once while Qt Test still runs cleanup(). They capture this and are held outside the
    // object.
    void cleanup()
    {
        platform::CommonDialog::setOpenAnswer({});
        platform::CommonDialog::setColorAnswer({});
        platform::setMessageBoxHook({});
        platform::setRandomSource({});
        platform::setProgramFolder(QString());
        m_dir.reset();
    }

    void pictureIsDrawnAtItsOwnSizeFromTheTopLeft_data()
    {
        QTest::addColumn<QSize>("size");

        QTest::newRow("smaller than the window") << QSize(160, 96);
        // Larger than the 705 x 434 client area in both directions, so the band falls outside it
        // and the probes left inside must show the fill.
        QTest::newRow("larger than the window") << QSize(800, 512);
    }

    void pictureIsDrawnAtItsOwnSizeFromTheTopLeft()
    {
        QFETCH(QSize, size);
        frmMain window;

        choosePicture(window, writeBanded(QStringLiteral("kuva.jpg"), size));

        // The picture keeps only what shows in the window.
        QCOMPARE(window.picture().size(), size.boundedTo(QSize(705, 434)));
        QCOMPARE(window.backColor(), kWhite);
        const QImage shown = window.clientArea()->grab().toImage();
        QCOMPARE(shown.size(), QSize(705, 434));
        // Points clear of the gallows and the word; expectedPixel() tells what
        // an unscaled picture puts there.
        const QList<QPoint> probes = {{size.width() - 24, 8},
                                      {size.width() - 8, 8},
                                      {size.width() + 8, 8},
                                      {8, size.height() - 8},
                                      {8, size.height() + 8},
                                      {700, 8},
                                      {704, 433}};
        // Worked for 160 x 96: the band starts at x = 144 and y = 80, so (136, 8) is fill, (152,
        // 8) and (8, 88) are band, and the other points are white. For 800 x 512 only the fixed
        // points (700, 8) and (704, 433) lie inside the window.
        for (const QPoint &probe : probes) {
            if (!shown.rect().contains(probe))
                continue;
            const QColor expected = expectedPixel(size, probe);
            QVERIFY2(nearColor(shown.pixelColor(probe), expected),
                     qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")
                                    .arg(probe.x())
                                    .arg(probe.y())
                                    .arg(shown.pixelColor(probe).name(), expected.name())));
        }
    }

    void unloadablePictureTurnsTheBackWhiteAndKeepsThePicture_data()
    {
        QTest::addColumn<QString>("kind");

        QTest::newRow("not a picture") << "text";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("zero bytes") << "empty";
        // At four bytes a pixel such a picture would need about 14.4 GB, so the refusal has to
        // come before the pixels get memory.
        QTest::newRow("header claiming 60000 x 60000") << "huge";
        QTest::newRow("folder named like the file") << "folder";
        // Opening a FIFO to read normally blocks until a writer comes, so a loader that did so
        // would hang the test instead of failing it.
        QTest::newRow("FIFO") << "fifo";
    }

    void unloadablePictureTurnsTheBackWhiteAndKeepsThePicture()
    {
        QFETCH(QString, kind);
        frmMain window;
        choosePicture(window, writeBanded(QStringLiteral("vanha.jpg"), QSize(64, 48)));
        // A back colour other than white, for the choice to turn white.
        window.setBackColor(kOtherColour);
        const QString path = m_dir->filePath(QStringLiteral("valittu kuva ä.jpg"));
        if (kind == QLatin1String("text"))
            QVERIFY(testsupport::writeBytes(path, "Ei kuva\n"));
        else if (kind == QLatin1String("empty"))
            QVERIFY(testsupport::writeBytes(path, QByteArray()));
        else if (kind == QLatin1String("huge"))
            QVERIFY(testsupport::writeBytes(path, testsupport::jpegClaiming(QSize(60000, 60000))));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const Appearance before = Appearance::of(window);
        const int drawsBefore = m_draws;
        const long memoryBefore = testsupport::peakMemoryKb();

        choosePicture(window, path);

        QCOMPARE(window.backColor(), kWhite);
        QCOMPARE(window.picture().cacheKey(), before.pictureKey);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(m_draws, drawsBefore + 1);
        // The measure is a peak, so a buffer that was taken and freed again during the load still
        // counts.
        QVERIFY(testsupport::peakMemoryKb() - memoryBefore < testsupport::kRefusalMemoryBudgetKb);
    }

    void cancelledPictureDialogLeavesTheAppearance_data()
    {
        QTest::addColumn<bool>("colourFirst");

        QTest::newRow("after a picture") << false;
        QTest::newRow("after a colour") << true;
    }

    void cancelledPictureDialogLeavesTheAppearance()
    {
        QFETCH(bool, colourFirst);
        frmMain window;
        // A colour choice drops the picture, so one row cancels in a window without a picture and
        // the other in a window with one.
        if (colourFirst)
            chooseColour(window, kChosenColour);
        else
            choosePicture(window, writeBanded(QStringLiteral("kuva.jpg"), QSize(64, 48)));
        const Appearance before = Appearance::of(window);
        const QString wordBefore = window.board.word;

        // choosePicture() leaves its path in m_openAnswer, so a cancel has to be set anew.
        m_openAnswer = std::nullopt;
        window.kuva_Click();

        QVERIFY(m_openSeen.has_value());
        expectSameAppearance(window, before);
        // A QCOMPARE that fails inside the helper returns only from the helper, so the test has to
        // stop itself.
        if (QTest::currentTestFailed())
            return;
        // The handler sets the name to one space before the dialog opens, and the cancel leaves it
        // there.
        QCOMPARE(window.CommonDialog1->fileName(), QStringLiteral(" "));
        QVERIFY(window.board.word != wordBefore);
        QVERIFY(m_messages.isEmpty());
    }

    void cancelledColourDialogLeavesTheAppearance_data()
    {
        QTest::addColumn<bool>("colourFirst");

        // Before any colour was chosen the dialog's colour is black.
        QTest::newRow("before any colour") << false;
        QTest::newRow("after a colour and a picture") << true;
    }

    void cancelledColourDialogLeavesTheAppearance()
    {
        QFETCH(bool, colourFirst);
        frmMain window;
        if (colourFirst)
            chooseColour(window, kChosenColour);
        // The picture comes last in both rows, because a colour choice would remove it and leave
        // nothing for the cancel to keep.
        choosePicture(window, writeBanded(QStringLiteral("kuva.jpg"), QSize(64, 48)));
        const Appearance before = Appearance::of(window);
        const QString wordBefore = window.board.word;

        m_colorAnswer = std::nullopt;
        window.väri_Click();

        QVERIFY(m_colorSeen.has_value());
        expectSameAppearance(window, before);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!window.picture().isNull());
        QCOMPARE(window.CommonDialog1->color(), colourFirst ? kChosenColour : ColorValue{0});
        QVERIFY(window.board.word != wordBefore);
    }

    void colourDialogOpensOnTheColourChosenLast()
    {
        frmMain window;
        // Cleared so that the CC_RGBINIT seen below can only come from väri_Click(), which sets it
        // before the dialog opens.
        window.CommonDialog1->setFlags(0);

        chooseColour(window, kChosenColour);
        QCOMPARE(m_colorSeen->flags, platform::CommonDialog::CC_RGBINIT);
        QCOMPARE(m_colorSeen->color, ColorValue{0});

        m_colorAnswer = std::nullopt;
        window.väri_Click();
        QCOMPARE(m_colorSeen->flags, platform::CommonDialog::CC_RGBINIT);
        QCOMPARE(m_colorSeen->color, kChosenColour);

        chooseColour(window, kOtherColour);
        QCOMPARE(m_colorSeen->color, kChosenColour);
        QCOMPARE(window.CommonDialog1->color(), kOtherColour);
    }

    void colourChoiceFillsTheWindowAndTheTimeChoices()
    {
        frmMain window;
        choosePicture(window, writeBanded(QStringLiteral("kuva.jpg"), QSize(64, 48)));

        chooseColour(window, kChosenColour);

        QVERIFY(window.picture().isNull());
        QCOMPARE(window.backColor(), kChosenColour);
        const QColor colour = platform::toQColor(kChosenColour);
        for (QRadioButton *option : {window.Option1, window.Option2, window.Option3}) {
            QCOMPARE(option->palette().color(QPalette::Window), colour);
            // A hidden child isn't painted by grab(), so each choice is shown before its pixels
            // are counted.
            option->show();
        }
        const QImage shown = window.clientArea()->grab().toImage();
        QVERIFY(nearColor(shown.pixelColor(8, 8), colour, 0));
        QVERIFY(nearColor(shown.pixelColor(704, 433), colour, 0));
        for (QRadioButton *option : {window.Option1, window.Option2, window.Option3}) {
            // The caption and the button take part of the control; most of it is the back colour.
            QVERIFY2(shareOfColor(shown, option->geometry(), colour, 0) > 0.5, qPrintable(option->text()));
        }
    }

    void onlyTheColourChoiceColoursTheTimeChoices_data()
    {
        QTest::addColumn<bool>("colourFirst");
        QTest::addColumn<QColor>("optionColour");

        QTest::newRow("picture only: white") << false << QColor(Qt::white);
        // The picture turns the window white again but leaves the choices in the older colour, so
        // the two can differ.
        QTest::newRow("colour, then picture: the colour stays") << true << platform::toQColor(kChosenColour);
    }

    void onlyTheColourChoiceColoursTheTimeChoices()
    {
        QFETCH(bool, colourFirst);
        QFETCH(QColor, optionColour);
        frmMain window;
        if (colourFirst)
            chooseColour(window, kChosenColour);

        choosePicture(window, writeBanded(QStringLiteral("kuva.jpg"), QSize(64, 48)));

        QCOMPARE(window.backColor(), kWhite);
        for (QRadioButton *option : {window.Option1, window.Option2, window.Option3}) {
            QCOMPARE(option->palette().color(QPalette::Window), optionColour);
            option->show();
        }
        const QImage shown = window.clientArea()->grab().toImage();
        for (QRadioButton *option : {window.Option1, window.Option2, window.Option3})
            QVERIFY2(shareOfColor(shown, option->geometry(), optionColour, 0) > 0.5,
                     qPrintable(option->text()));
    }

    void pictureDialogOpensInTheProgramsBackgroundFolder()
    {
        const QString programFolder = m_dir->filePath(QStringLiteral("Ohjelman kansio ä"));
        // Set before the window is made, so it holds whether the folder is read then or at the
        // click. The folder isn't created, since only the path the dialog receives is compared.
        platform::setProgramFolder(programFolder);
        frmMain window;
        // Leftovers of another use of the same dialog, which kuva_Click() has to replace with its
        // own name and filter.
        window.CommonDialog1->setFileName(QStringLiteral("/vanha/valinta.mid"));
        window.CommonDialog1->setFilter(QStringLiteral("Midi (*.mid)|*.mid"));

        m_openAnswer = std::nullopt;
        window.kuva_Click();

        QVERIFY(m_openSeen.has_value());
        QCOMPARE(m_openSeen->initDir, QDir::toNativeSeparators(programFolder + QStringLiteral("/taustat")));
        QCOMPARE(m_openSeen->filter, QStringLiteral("Kuva tiedostot (*.jpg)|*.jpg"));
        QCOMPARE(m_openSeen->fileName, QStringLiteral(" "));
    }

    void colourFlagsPersistIntoTheNextOpenDialog_data()
    {
        QTest::addColumn<bool>("colourChosen");

        QTest::newRow("colour chosen") << true;
        QTest::newRow("colour dialog cancelled") << false;
    }

    void colourFlagsPersistIntoTheNextOpenDialog()
    {
        QFETCH(bool, colourChosen);
        frmMain window;
        window.kuva_Click();
        QCOMPARE(m_openSeen->flags, 0);

        m_colorAnswer = colourChosen ? std::optional<ColorValue>(kChosenColour) : std::nullopt;
        window.väri_Click();
        window.kuva_Click();

        // Both handlers use CommonDialog1, and kuva_Click() leaves its flags alone. väri_Click()
        // sets them before opening, so they persist after a cancel as well. m_openSeen now holds
        // the second opening.
        QCOMPARE(m_openSeen->flags, platform::CommonDialog::CC_RGBINIT);
    }

    void everyChoiceStartsANewGameAfterTheDialog_data()
    {
        QTest::addColumn<QString>("choice");

        QTest::newRow("picture chosen") << "picture";
        QTest::newRow("picture that cannot be loaded") << "bad picture";
        QTest::newRow("picture dialog cancelled") << "picture cancel";
        QTest::newRow("colour chosen") << "colour";
        QTest::newRow("colour dialog cancelled") << "colour cancel";
    }

    void everyChoiceStartsANewGameAfterTheDialog()
    {
        QFETCH(QString, choice);
        frmMain window;
        QCOMPARE(window.board.word, QStringLiteral("Aatami ja Eeva"));
        window.board.wrongGuesses = 3;
        window.shpHead->show();
        window.cmdLetter[0]->setEnabled(false);
        QString wordWhileDialogOpen;
        const QString picture = writeBanded(QStringLiteral("kuva.jpg"), QSize(32, 32));
        const QString notAPicture = m_dir->filePath(QStringLiteral("teksti.jpg"));
        QVERIFY(testsupport::writeBytes(notAPicture, "teksti"));
        // Replaces the hook from init() to read the word at the moment the dialog is open. The
        // lambda refers to this function's locals, so it must not be called after the test
        // returns; cleanup() clears it.
        platform::CommonDialog::setOpenAnswer([&](const platform::CommonDialog &) -> std::optional<QString> {
            wordWhileDialogOpen = window.board.word;
            if (choice == QLatin1String("picture"))
                return picture;
            if (choice == QLatin1String("bad picture"))
                return notAPicture;
            return std::nullopt;
        });
        platform::CommonDialog::setColorAnswer(
            [&](const platform::CommonDialog &) -> std::optional<ColorValue> {
                wordWhileDialogOpen = window.board.word;
                if (choice == QLatin1String("colour"))
                    return kChosenColour;
                return std::nullopt;
            });

        if (choice.startsWith(QLatin1String("colour")))
            window.väri_Click();
        else
            window.kuva_Click();

        // The old word was still in play inside the dialog, so the new game began after the answer
        // and not before the opening.
        QCOMPARE(wordWhileDialogOpen, QStringLiteral("Aatami ja Eeva"));
        QCOMPARE(window.board.word, QStringLiteral("Aamupala"));
        // One draw for the window and one for the choice; a second new game would make it 3.
        QCOMPARE(m_draws, 2);
        // "Aamupala": eight blanks on the cleared surface.
        QCOMPARE(window.surface().printed().size(), std::size_t{8});
        QCOMPARE(window.board.wrongGuesses, 0);
        QVERIFY(window.shpHead->isHidden());
        QVERIFY(window.cmdLetter[0]->isEnabled());
    }

    void scoreBoxesStayWhiteWhileCaptionsShowTheBackground_data()
    {
        QTest::addColumn<bool>("byColour");

        QTest::newRow("colour") << true;
        QTest::newRow("picture") << false;
    }

    void scoreBoxesStayWhiteWhileCaptionsShowTheBackground()
    {
        QFETCH(bool, byColour);
        frmMain window;
        QColor background;
        if (byColour) {
            chooseColour(window, kChosenColour);
            background = platform::toQColor(kChosenColour);
        } else {
            // One colour over the whole window.
            choosePicture(
                window, writeBanded(QStringLiteral("koko.jpg"), QSize(720, 448), kPictureFill, kPictureFill));
            // The picture covers the 705 x 434 area and its band has the fill's colour, so neither
            // a white margin nor a band can upset the shares counted below.
            background = kPictureFill;
        }
        window.Label4->show();
        const QImage shown = window.clientArea()->grab().toImage();

        for (QLabel *box : {window.Label1, window.Label5, window.Label4}) {
            QVERIFY2(shareOfColor(shown, box->geometry(), Qt::white) > 0.7, qPrintable(box->text()));
            QCOMPARE(shareOfColor(shown, box->geometry(), background), 0.0);
        }
        for (QLabel *caption : {window.Label2, window.Label6, window.Label3})
            QVERIFY2(shareOfColor(shown, caption->geometry(), background) > 0.5, qPrintable(caption->text()));
    }

private:
    // What a dialog held when it opened. A copy is needed because the handlers reuse one dialog,
    // whose values change with the answer and the next click.
    struct Seen
    {
        QString fileName;
        QString initDir;
        QString filter;
        int flags = 0;
        ColorValue color = 0;

        static Seen of(const platform::CommonDialog &dialog)
        {
            return {dialog.fileName(), dialog.initDir(), dialog.filter(), dialog.flags(), dialog.color()};
        }
    };

    // Returns the path of the written picture. QVERIFY can't be used in a function that returns a
    // value, so a failed write ends the whole program with qFatal().
    QString writeBanded(const QString &name, const QSize &size, const QColor &fill = kPictureFill,
                        const QColor &band = kPictureBand)
    {
        QString path = m_dir->filePath(name);
        if (!testsupport::writePicture(path, testsupport::bandedPicture(size, fill, band, kBandWidth)))
            qFatal("cannot write the test picture %s", qPrintable(path));
        return path;
    }

    // The outside test comes first, because a point beyond the edge would also meet the band's
    // condition. For 160 x 96, x = 168 is past 144 but lies outside, so it is white.
    static QColor expectedPixel(const QSize &size, const QPoint &point)
    {
        if (point.x() >= size.width() || point.y() >= size.height())
            return Qt::white;
        const bool inBand = point.x() >= size.width() - kBandWidth || point.y() >= size.height() - kBandWidth;
        return inBand ? kPictureBand : kPictureFill;
    }

    // The answer stays set after the click, so a later opening in the same test gets this path
    // again unless the test changes it.
    void choosePicture(frmMain &window, const QString &path)
    {
        m_openAnswer = path;
        window.kuva_Click();
    }

    void chooseColour(frmMain &window, ColorValue colour)
    {
        m_colorAnswer = colour;
        window.väri_Click();
    }

    static void expectSameAppearance(const frmMain &window, const Appearance &before)
    {
        const Appearance after = Appearance::of(window);
        QCOMPARE(after.backColor, before.backColor);
        QCOMPARE(after.pictureKey, before.pictureKey);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(after.optionColors[i], before.optionColors[i]);
    }

    // Made in init() and deleted with its files in cleanup(), so paths from it are valid only
    // within one test.
    std::unique_ptr<QTemporaryDir> m_dir;
    int m_draws = 0;
    QStringList m_messages;
    // No value stands for a cancelled dialog; the same holds for m_colorAnswer.
    std::optional<QString> m_openAnswer;
    std::optional<ColorValue> m_colorAnswer;
    // Empty until the dialog has opened, which is how a test proves that a click opened it; a
    // later opening overwrites the record.
    std::optional<Seen> m_openSeen;
    std::optional<Seen> m_colorSeen;
};

// QTEST_MAIN gives the tests a QApplication, which widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(BackgroundTest)
#include "tst_background.moc"
