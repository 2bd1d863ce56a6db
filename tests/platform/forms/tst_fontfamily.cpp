/*
 * Checks the family name that installedFamily gives against the face Qt really draws with, as
 * QFontInfo reports it. The tests compare the faces got through both names, ask for an installed
 * name where a known family is missing, and list names that must come back unchanged. How much is
 * checked depends on the fonts of the machine.
 */
#include "platform/forms/FontFamily.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class TestFontFamily : public QObject
{
    Q_OBJECT

private slots:
    void aFamilyIsDrawnWithTheFaceAskingForItGives_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Arial") << QStringLiteral("Arial") << false;
        QTest::newRow("Arial bold") << QStringLiteral("Arial") << true;
        QTest::newRow("arial, any case") << QStringLiteral("arial") << false;
        QTest::newRow("Times New Roman bold") << QStringLiteral("Times New Roman") << true;
        QTest::newRow("an installed family") << QStringLiteral("DejaVu Sans") << false;
        QTest::newRow("an unknown family") << QStringLiteral("No Such Family") << false;
    }

    void aFamilyIsDrawnWithTheFaceAskingForItGives()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFont asked(family);
        asked.setBold(bold);
        QFont named(platform::installedFamily(family));
        named.setBold(bold);
        // QFont::family would only repeat the name asked for; QFontInfo tells the face it resolved
        // to. Two different names therefore pass when they lead to the same face.
        QCOMPARE(QFontInfo(named).family(), QFontInfo(asked).family());
        QCOMPARE(QFontInfo(named).bold(), QFontInfo(asked).bold());
    }

    // The game's packages bring the Liberation fonts; with them a missing
    // Arial or Times New Roman is named by the installed stand-in, which Qt
    // then finds without asking fontconfig to search.
    void aStandInIsNamedByItsInstalledName()
    {
        const QStringList installed = QFontDatabase::families();
        if (!installed.contains(QStringLiteral("Liberation Sans")))
            QSKIP("the Liberation fonts are not installed");
        for (const QString &family : {QStringLiteral("Arial"), QStringLiteral("Times New Roman")}) {
            if (installed.contains(family, Qt::CaseInsensitive))
                continue;
            const QString named = platform::installedFamily(family);
            QVERIFY2(installed.contains(named), qPrintable(named));
            QCOMPARE(named, QFontInfo(QFont(family)).family());
        }
    }

    void otherNamesComeBackAsTheyAre()
    {
        QCOMPARE(platform::installedFamily(QStringLiteral("No Such Family")),
                 QStringLiteral("No Such Family"));
        QCOMPARE(platform::installedFamily(QString()), QString());
        // Expected with or without the Liberation fonts: the name is either installed already or
        // unknown.
        QCOMPARE(platform::installedFamily(QStringLiteral("Liberation Sans")),
                 QStringLiteral("Liberation Sans"));
    }
};

QTEST_MAIN(TestFontFamily)
#include "tst_fontfamily.moc"
