/*
 * Checks how backslash paths are joined to the program folder and that random numbers stay in
 * range and can be replaced by a fixed source; both settings are process-wide, so each test puts
 * back what it set.
 */
#include "platform/program/ProgramFolder.h"
#include "platform/program/Random.h"

#include <QDir>
#include <QTest>

class ProgramFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void relativePartsBecomeNativePaths()
    {
        platform::setProgramFolder(QStringLiteral("/opt/game dir"));
        QCOMPARE(platform::programPath(QStringLiteral("\\voice\\done.wav")),
                 QStringLiteral("/opt/game dir/voice/done.wav"));
        QCOMPARE(platform::programPath(QStringLiteral("\\taustat")), QStringLiteral("/opt/game dir/taustat"));
        // An empty folder returns to the default, the directory of the running executable.
        platform::setProgramFolder(QString());
        QCOMPARE(platform::programFolder(), QCoreApplication::applicationDirPath());
    }

    void randomNumbersStayInUnitInterval()
    {
        platform::randomize();
        double lowest = 1.0;
        double highest = 0.0;
        for (int i = 0; i < 100000; ++i) {
            const double r = platform::rnd();
            QVERIFY(r >= 0.0 && r < 1.0);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        // For evenly spread numbers, 100,000 draws all missing the lowest thousandth has a chance
        // of about e to the power -100, so a failure points to a narrowed range.
        QVERIFY(lowest < 0.001);
        QVERIFY(highest > 0.999);
    }

    void testsCanSupplyTheirOwnNumbers()
    {
        platform::setRandomSource([] { return 0.25; });
        QCOMPARE(platform::rnd(), 0.25);
        // An empty function brings the built-in generator back.
        platform::setRandomSource({});
        QVERIFY(platform::rnd() != 0.25);
    }
};

QTEST_GUILESS_MAIN(ProgramFolderTest)
#include "tst_programfolder.moc"
