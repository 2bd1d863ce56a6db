#include "game/FontListPreload.h"
#include "game/MainWindowLayout.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <QTest>

#include <thread>
#include <vector>

namespace {

struct Measured
{
    QString family;
    double width = 0;
    double height = 0;
};

// The faces the window draws with at start, and one it shows later.
std::vector<QFont> windowFaces()
{
    struct Face
    {
        const char *family;
        double size;
        bool bold;
    };
    const Face faces[] = {{layout::kFontFamily, layout::kBoardPointSize, true},
                          {layout::kFontFamily, layout::kCaptionPointSize, false},
                          {layout::kFontFamily, layout::kGamesPointSize, false},
                          {layout::kSerifFamily, layout::kBoardPointSize, true}};
    std::vector<QFont> fonts;
    for (const Face &face : faces) {
        QFont font{QString::fromLatin1(face.family)};
        font.setPointSizeF(face.size);
        font.setBold(face.bold);
        fonts.push_back(font);
    }
    return fonts;
}

std::vector<Measured> measure()
{
    const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ Pelit Voitot 0123456789 _ _ _");
    std::vector<Measured> result;
    for (const QFont &font : windowFaces()) {
        const QFontMetricsF metrics(font);
        result.push_back({QFontInfo(font).family(), metrics.horizontalAdvance(text), metrics.height()});
    }
    return result;
}

} // namespace

class FontListPreloadTest : public QObject
{
    Q_OBJECT

private slots:
    // Text measured on the main thread while the list is still being read on the other comes
    // out as it does from the whole list: the same faces, widths and heights. Each thread has
    // its own font cache, so the second measurement looks the faces up anew.
    void textMeasuredMeanwhileMatchesTheWholeList()
    {
        std::vector<Measured> meanwhile;
        {
            FontListPreload preload;
            meanwhile = measure();
        }
        QVERIFY(!QFontDatabase::families().isEmpty());

        std::vector<Measured> afterwards;
        std::thread([&afterwards] { afterwards = measure(); }).join();

        QCOMPARE(meanwhile.size(), afterwards.size());
        for (std::size_t i = 0; i < meanwhile.size(); ++i) {
            QVERIFY(!meanwhile[i].family.isEmpty());
            QVERIFY(meanwhile[i].width > 0);
            QCOMPARE(meanwhile[i].family, afterwards[i].family);
            QCOMPARE(meanwhile[i].width, afterwards[i].width);
            QCOMPARE(meanwhile[i].height, afterwards[i].height);
        }
    }
};

// The list must not have been read before the first test starts the preload, so the
// application is made here with nothing else in between.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FontListPreloadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontlistpreload.moc"
