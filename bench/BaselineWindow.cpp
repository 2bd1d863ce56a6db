/*
 * Builds a fixed-size window from stock widgets at hard-coded positions; of its menu actions, only
 * the exit one is connected. Each widget gets a Qt parent that deletes it, so no pointers are
 * kept.
 */
#include "BaselineWindow.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr int kClientWidth = 705;
constexpr int kClientHeight = 434;
constexpr int kKeyCount = 28;
constexpr int kKeyLeft = 12;
constexpr int kKeyTop = 392;
constexpr int kKeySize = 21;
// Leaves 3 pixels between keys; the last starts at 12 + 24 * 27 = 660 and ends at 681, inside the
// 705 width.
constexpr int kKeyPitch = 24;

void addLabel(QWidget *parent, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, 65, 25);
}

} // namespace

void buildBaselineWindow(QMainWindow &window)
{
    window.setWindowTitle(QStringLiteral("Baseline"));

    auto *area = new QWidget;
    // Sizing the central widget, not the window, leaves the menu bar's height outside the client
    // area.
    area->setFixedSize(kClientWidth, kClientHeight);
    window.setCentralWidget(area);

    QMenu *first = window.menuBar()->addMenu(QStringLiteral("Asetukset"));
    first->addAction(QStringLiteral("Uusi peli"));
    first->addSeparator();
    first->addAction(QStringLiteral("Ulos"), &window, &QWidget::close);
    QMenu *second = window.menuBar()->addMenu(QStringLiteral("Ohjelmasta"));
    second->addAction(QStringLiteral("Tietoja"));

    addLabel(area, QStringLiteral("Pelit"), 24, 232);
    addLabel(area, QStringLiteral("0"), 24, 256);
    addLabel(area, QStringLiteral("Voitot"), 104, 232);
    addLabel(area, QStringLiteral("0"), 104, 256);

    const QString captions = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖ");
    // kKeyCount must not exceed the length of captions, because at() needs a valid index.
    for (int i = 0; i < kKeyCount; ++i) {
        auto *key = new QPushButton(QString(captions.at(i)), area);
        key->setGeometry(kKeyLeft + kKeyPitch * i, kKeyTop, kKeySize, kKeySize);
    }
}
