/*
 * Checks a fixed table of 326 Finnish words and names, and the function that draws from it.
 * WordTable is a global that tests can write to; PickWord() refills it and returns the entry at
 * slot floor(r × 326) for one random number r. Before every test row init() fills the table
 * through such a draw. The content tests then search it with slotsWhere() and compare the slots
 * found with an exact list, while the drawing tests steer PickWord() through
 * platform::setRandomSource(), which cleanup() sets back to the default.
 */
#include "platform/program/Random.h"
#include "words/WordTable.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using modZorvanti::kWordTableSize;
using modZorvanti::PickWord;
using modZorvanti::WordTable;

namespace {

// Draws once with a fixed number, which leaves the table filled.
void fillTable()
{
    // The number itself does not matter, as PickWord() fills every slot whichever one it returns.
    // The default source goes back in afterwards, so a test does not start with a fixed one.
    platform::setRandomSource([] { return 0.0; });
    PickWord();
    platform::setRandomSource({});
}

// Slots come back in ascending order, so the result can be compared with a literal list. An empty
// list means that no entry matched.
QList<int> slotsWhere(const std::function<bool(const QString &)> &predicate)
{
    QList<int> found;
    for (int slot = 0; slot < kWordTableSize; ++slot) {
        if (predicate(WordTable[slot]))
            found.append(slot);
    }
    return found;
}

// The seven entries that stand in two slots, with their slots.
struct Doubled
{
    const char16_t *text;
    // The lower of the two slots; the order matters because the pair is compared with the
    // ascending list from slotsWhere().
    int first;
    int second;
};
const Doubled kDoubled[] = {
    {u"Kerrostalo", 25, 247},           {u"Lentokone", 38, 125},
    {u"Videonauhuri", 103, 228},        {u"Preeriakoira", 115, 221},
    {u"Vaahteramäen Eemeli", 148, 195}, {u"Perunamuusi", 168, 184},
    {u"Kirjastoauto", 259, 313},
};

} // namespace

class WordTableTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every row, so entries that one test overwrites are back in place for the next,
    // whatever the order of the tests.
    void init() { fillTable(); }
    // Also needed because pickWordTakesOneRandomNumberPerCall() installs a source that refers to a
    // local variable.
    void cleanup() { platform::setRandomSource({}); }

    void tableHasAnEntryInEverySlot()
    {
        QCOMPARE(kWordTableSize, 326);
        // The array is checked apart from the constant: slotsWhere() runs up to kWordTableSize, so
        // a constant smaller than the array would leave slots unseen.
        QCOMPARE(WordTable.size(), std::size_t(326));
        QCOMPARE(slotsWhere([](const QString &entry) { return entry.isEmpty(); }), QList<int>());
    }

    void entriesUseOnlyTheTableCharacters()
    {
        // Capital Ä and Ö, å, digits and apostrophes count as foreign, and so does an ä made of a
        // plain a and a combining mark.
        const auto foreign = slotsWhere([](const QString &entry) {
            return std::any_of(entry.cbegin(), entry.cend(), [](QChar c) {
                const char16_t u = c.unicode();
                return !((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'\u00e4' ||
                         u == u'\u00f6' || u == u' ' || u == u'-');
            });
        });
        QCOMPARE(foreign, QList<int>());
    }

    void everyEntryBeginsWithACapital()
    {
        const auto lower = slotsWhere([](const QString &entry) {
            // The empty test comes first because front() must not be called on an empty string. Ä
            // and Ö lie above Z and would fail here too.
            return entry.isEmpty() || entry.front() < u'A' || entry.front() > u'Z';
        });
        QCOMPARE(lower, QList<int>());
    }

    void lengthsRunFromMopoToTeinimutanttikilpikonnat()
    {
        // size() counts UTF-16 units, so ä and ö count as one each. The three searches fix both
        // ends: nothing lies outside 4 to 24, and one entry stands at each extreme.
        QCOMPARE(slotsWhere([](const QString &entry) { return entry.size() < 4 || entry.size() > 24; }),
                 QList<int>());
        QCOMPARE(slotsWhere([](const QString &entry) { return entry.size() == 4; }), QList<int>{158});
        QCOMPARE(slotsWhere([](const QString &entry) { return entry.size() == 24; }), QList<int>{90});
        QCOMPARE(WordTable[158], QStringLiteral("Mopo"));
        QCOMPARE(WordTable[90], QStringLiteral("Teinimutanttikilpikonnat"));
    }

    void doubledEntryStandsInItsTwoSlots_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        for (const Doubled &d : kDoubled) {
            const QString text = QString::fromUtf16(d.text);
            QTest::newRow(qPrintable(text)) << text << d.first << d.second;
        }
    }

    void doubledEntryStandsInItsTwoSlots()
    {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(int, second);
        // The whole list must match, so a third copy fails just as a missing one does.
        QCOMPARE(slotsWhere([&](const QString &entry) { return entry == text; }),
                 (QList<int>{first, second}));
    }

    void noOtherEntryRepeats()
    {
        QHash<QString, int> occurrences;
        for (const QString &entry : WordTable)
            ++occurrences[entry];
        QStringList repeated;
        for (auto it = occurrences.cbegin(); it != occurrences.cend(); ++it) {
            if (it.value() > 1)
                repeated.append(it.key());
        }
        // QHash iterates in no fixed order, so both lists are sorted before they are compared.
        repeated.sort();
        QStringList expected;
        for (const Doubled &d : kDoubled)
            expected.append(QString::fromUtf16(d.text));
        expected.sort();
        QCOMPARE(repeated, expected);
        // Seven texts fill two slots apiece, which leaves 326 - 7 = 319 different texts, 312 of
        // them in a single slot.
        QCOMPARE(occurrences.size(), kWordTableSize - 7);
    }

    void hyphensOnlyInRekkaAutoAndTheHyphenatedName()
    {
        // Slot 157 is pinned by its text below, slot 220 by its shape in publicFigureName().
        QCOMPARE(slotsWhere([](const QString &entry) { return entry.contains(u'-'); }),
                 (QList<int>{157, 220}));
        QCOMPARE(WordTable[157], QStringLiteral("Rekka-Auto"));
    }

    void trailingSpacesOnlyWhereIntended()
    {
        // In these three slots the space belongs to the entry and is part of what a draw returns,
        // so trimming the table would break this test.
        QCOMPARE(slotsWhere([](const QString &entry) { return entry.endsWith(u' '); }),
                 (QList<int>{214, 227, 245}));
        QCOMPARE(slotsWhere([](const QString &entry) { return entry.contains(QStringLiteral("  ")); }),
                 QList<int>());
        QCOMPARE(WordTable[227], QStringLiteral("Kuivamustekynä "));
        // Fourteen letters and the space.
        QCOMPARE(WordTable[227].size(), 15);
    }

    void slotHoldsItsEntry_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("text");
        // Samples from the first slot to the last. An entry lost or inserted shifts all the slots
        // after it, so the first failing row tells roughly where it happened.
        const QList<std::pair<int, QString>> rows = {
            {0, QStringLiteral("Aatami ja Eeva")},
            {3, QStringLiteral("Fazerin Sininen")},
            {11, QStringLiteral("Hämähäkkimies")},
            {48, QStringLiteral("Mac Donalds")},
            {63, QStringLiteral("Prätkähiiret")},
            {105, QStringLiteral("Viulunsoittaja katolla")},
            {112, QStringLiteral("Kaivinkoneenkuljettaja")},
            {117, QStringLiteral("Ranskalaiset ja nakit")},
            {131, QStringLiteral("Rin Tin Tin")},
            {141, QStringLiteral("Pääkallokiitäjä")},
            {186, QStringLiteral("Zorvanti")},
            {200, QStringLiteral("Jäätanssi")},
            {223, QStringLiteral("Iijoki")},
            {256, QStringLiteral("Räkättirastas")},
            {267, QStringLiteral("Yleisurheilukilpailut")},
            {291, QStringLiteral("Kelju K Kojootti")},
            {309, QStringLiteral("Valkosipulipatonki")},
            {319, QStringLiteral("Vuorikiipeilijä")},
            {325, QStringLiteral("Palapeli")},
        };
        for (const auto &[slot, text] : rows)
            QTest::addRow("%d", slot) << slot << text;
    }

    void slotHoldsItsEntry()
    {
        QFETCH(int, slot);
        QFETCH(QString, text);
        QCOMPARE(WordTable[slot], text);
    }

    // Finnish never writes a letter three times running, so such an entry is a slip of the pen.
    void noEntryHoldsALetterThreeTimesInARow()
    {
        // Matches a word character followed by itself twice. With case ignored a capital counts as
        // well, so "Aaa" at the start of an entry would be caught.
        static const QRegularExpression tripled(QStringLiteral("(\\w)\\1\\1"),
                                                QRegularExpression::CaseInsensitiveOption);
        QCOMPARE(slotsWhere([](const QString &entry) { return tripled.match(entry).hasMatch(); }),
                 QList<int>());
    }

    // These entries are checked by their shape, not their text. The names column counts the parts
    // between spaces once a trailing space is gone, and the two flags mark the slots that depart
    // from the plain form.
    void publicFigureName_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("names");
        QTest::addColumn<bool>("hyphenatedFirst");
        QTest::addColumn<bool>("trailingSpace");
        for (int slot : {106, 208, 209, 210, 211, 212, 213, 215, 243, 244, 293, 294, 296, 297, 299})
            QTest::addRow("%d", slot) << slot << 2 << false << false;
        QTest::addRow("219 with a middle name") << 219 << 3 << false << false;
        QTest::addRow("220 hyphenated") << 220 << 2 << true << false;
        QTest::addRow("214 trailing space") << 214 << 2 << false << true;
        QTest::addRow("245 trailing space") << 245 << 2 << false << true;
    }

    void publicFigureName()
    {
        QFETCH(int, slot);
        QFETCH(int, names);
        QFETCH(bool, hyphenatedFirst);
        QFETCH(bool, trailingSpace);

        const QString entry = WordTable[slot];
        // The length is taken with a trailing space still in place.
        QVERIFY2(entry.size() >= 11 && entry.size() <= 21, qPrintable(entry));
        QCOMPARE(entry.endsWith(u' '), trailingSpace);

        // Left in place, the space would make split() return an empty last part, and a name of two
        // parts would count as three.
        const QString name = trailingSpace ? entry.chopped(1) : entry;
        const QStringList parts = name.split(u' ');
        QCOMPARE(parts.size(), names);
        // A part is one capital and at least one small letter. The pattern is anchored at both
        // ends, so a hyphen or a second capital inside a part fails.
        static const QRegularExpression plain(QStringLiteral("^[A-Z][a-z\u00e4\u00f6]+$"));
        static const QRegularExpression hyphenated(
            QStringLiteral("^[A-Z][a-z\u00e4\u00f6]+-[A-Z][a-z\u00e4\u00f6]+$"));
        for (int i = 0; i < parts.size(); ++i) {
            // A hyphen is accepted in the first part alone, and where the row asks for it, it must
            // be there.
            const auto &pattern = (i == 0 && hyphenatedFirst) ? hyphenated : plain;
            QVERIFY2(pattern.match(parts[i]).hasMatch(), qPrintable(parts[i]));
        }
    }

    void pickWordTakesSlotFloorOfRTimesSize_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("text");
        QTest::newRow("r = 0") << 0.0 << 0 << QStringLiteral("Aatami ja Eeva");
        // This r is 1 - 2^-53. Its product with 326 rounds to the double just below 326, not to
        // 326 itself, so the floor is 325 and the index stays inside the table.
        QTest::newRow("largest r below 1") << std::nextafter(1.0, 0.0) << 325 << QStringLiteral("Palapeli");
        // k / 326 is not exact in binary; these k round up, so r × 326 lands
        // on k itself.
        QTest::newRow("1/326") << 1.0 / 326 << 1 << QStringLiteral("Aamupala");
        QTest::newRow("90/326") << 90.0 / 326 << 90 << QStringLiteral("Teinimutanttikilpikonnat");
        QTest::newRow("163/326") << 163.0 / 326 << 163 << QStringLiteral("Liituraitapuku");
        QTest::newRow("200/326") << 200.0 / 326 << 200 << QStringLiteral("Jäätanssi");
        // Halfway through a slot's share rounds down, never up.
        QTest::newRow("157.5/326") << 157.5 / 326 << 157 << QStringLiteral("Rekka-Auto");
        // Slot 227 is odd, as is 157 above, so rounding halves to the even neighbour would show
        // too: 227.5 would become 228.
        QTest::newRow("227.5/326") << 227.5 / 326 << 227 << QStringLiteral("Kuivamustekynä ");
        QTest::newRow("just below 187/326") << 186.999 / 326 << 186 << QStringLiteral("Zorvanti");
    }

    void pickWordTakesSlotFloorOfRTimesSize()
    {
        QFETCH(double, r);
        QFETCH(int, slot);
        QFETCH(QString, text);
        platform::setRandomSource([r] { return r; });
        QCOMPARE(PickWord(), text);
        // Checking the table as well ties the expected text to the slot number given in the row.
        QCOMPARE(WordTable[slot], text);
    }

    void pickWordTakesOneRandomNumberPerCall()
    {
        // init() has already drawn once, but with a source of its own, so that draw is not counted
        // here.
        int taken = 0;
        platform::setRandomSource([&taken] {
            ++taken;
            return 0.5;
        });
        PickWord();
        PickWord();
        PickWord();
        QCOMPARE(taken, 3);
    }

    void pickWordRefillsEveryTamperedSlot()
    {
        for (QString &entry : WordTable)
            entry = QStringLiteral("x");
        // Leads to slot 42. Getting its proper text and not "x" shows that the refill comes before
        // the entry is read.
        platform::setRandomSource([] { return 42.0 / 326; });
        QCOMPARE(PickWord(), QStringLiteral("Linnanmäki"));
        // The slots that were not drawn must be restored as well.
        QCOMPARE(slotsWhere([](const QString &entry) { return entry == QStringLiteral("x"); }), QList<int>());
        QCOMPARE(WordTable[0], QStringLiteral("Aatami ja Eeva"));
        QCOMPARE(WordTable[325], QStringLiteral("Palapeli"));
    }

    void pickedWordsAreIndependentCopies()
    {
        platform::setRandomSource([] { return 0.0; });
        QString first = PickWord();
        const QString second = PickWord();
        // QString shares its data until one side writes. This write must leave alone both the
        // other word drawn from slot 0 and the table.
        first[0] = u'X';
        QCOMPARE(second, QStringLiteral("Aatami ja Eeva"));
        QCOMPARE(WordTable[0], QStringLiteral("Aatami ja Eeva"));

        // The other direction: a change to the table must not reach words already handed out. The
        // next init() repairs the slot.
        WordTable[0].append(u'!');
        QCOMPARE(second, QStringLiteral("Aatami ja Eeva"));
        QCOMPARE(first, QStringLiteral("Xatami ja Eeva"));
    }

    // With the clock-seeded generator each entry comes up in proportion to
    // its slots. The bounds are many standard deviations wide, so a fair draw
    // never fails them, while a draw that ignored the doubled slots or
    // favoured part of the table fails by far.
    void drawsAreSpreadEvenlyOverTheSlots()
    {
        platform::setRandomSource({});
        platform::randomize();
        constexpr int perSlot = 400;
        // 400 × 326 = 130400 draws, so an entry in one slot is expected 400 times and a doubled
        // one 800 times.
        constexpr int draws = perSlot * kWordTableSize;

        QHash<QString, int> slotCount;
        // The expected shares are counted from the table itself, so doubled entries need no
        // special case in the loop below.
        for (const QString &entry : WordTable)
            ++slotCount[entry];
        QHash<QString, int> drawn;
        for (int i = 0; i < draws; ++i)
            ++drawn[PickWord()];
        // Each text must have come up at least once. With 400 or more draws expected for each, a
        // missing one cannot be put down to chance.
        QCOMPARE(drawn.size(), slotCount.size());

        double chiSquare = 0.0;
        for (auto it = slotCount.cbegin(); it != slotCount.cend(); ++it) {
            const double expected = double(perSlot) * it.value();
            const int observed = drawn.value(it.key());
            // Each text adds its squared deviation relative to what was expected: a doubled entry
            // drawn 840 times adds 40² / 800 = 2.
            chiSquare += (observed - expected) * (observed - expected) / expected;
            // Standard deviation is about 20 for a single slot, 28 for two.
            QVERIFY2(std::abs(observed - expected) < 0.35 * expected,
                     qPrintable(QStringLiteral("%1: %2 draws").arg(it.key()).arg(observed)));
        }
        // 318 degrees of freedom: mean 318, standard deviation about 25.
        QVERIFY2(chiSquare < 318 + 10 * 25, qPrintable(QString::number(chiSquare)));

        // If draws went by text and not by slot, 130400 / 319 would give each about 409, well
        // short of the lower bound of 600. The upper bound is 1000.
        for (const Doubled &d : kDoubled) {
            const QString text = QString::fromUtf16(d.text);
            const int observed = drawn.value(text);
            QVERIFY2(observed > 1.5 * perSlot && observed < 2.5 * perSlot, qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(WordTableTest)
#include "tst_wordtable.moc"
