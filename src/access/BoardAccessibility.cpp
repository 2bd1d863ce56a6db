#include "access/BoardAccessibility.h"

#include "access/AccessibleAnnouncer.h"
#include "access/AccessibleBoardItem.h"
#include "access/AccessibleLabel.h"
#include "access/AccessibleNames.h"
#include "access/BoardReading.h"
#include "game/ClientArea.h"
#include "game/frmMain.h"
#include "platform/forms/FormTimer.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString name(const char *text)
{
    return QString::fromUtf8(text);
}

// Drops what Qt made for the client area's labels before our factory was in
// place (setting a label's text makes one), so the next question gets ours.
void forgetOlderLabelInterfaces(ClientArea *area)
{
    for (QLabel *label : area->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
        if (iface && !dynamic_cast<AccessibleLabel *>(iface))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

} // namespace

BoardAccessibility::BoardAccessibility(const frmMain &window) : QObject(window.clientArea()), m_window(window)
{
    ClientArea *area = window.clientArea();
    m_board = new AccessibleBoardItem(area, name(accessible::kBoard));
    m_figure = new AccessibleBoardItem(area, name(accessible::kFigure));
    // The accessibility cache owns the items from here until we remove them.
    for (AccessibleBoardItem *item : {m_board, m_figure})
        m_ids.append(QAccessible::registerAccessibleInterface(item));
    m_announcer = new AccessibleAnnouncer(area);
    forgetOlderLabelInterfaces(area);
    nameControls();

    // The time box changes with the timer and the time choices too; read it
    // again after the game's own handlers have run; a tick that changed
    // nothing costs nothing.
    connect(window.Timer1, &platform::FormTimer::timeout, this, [this] {
        if (m_window.timeLimit.running || m_window.Label4->accessibleDescription() != m_window.Label4->text())
            update();
    });
    for (QRadioButton *option : {window.Option1, window.Option2, window.Option3})
        connect(option, &QRadioButton::toggled, this, &BoardAccessibility::update);
    connect(window.Command2, &QPushButton::clicked, this, &BoardAccessibility::update);
    connect(&window, &frmMain::gameStarted, this, &BoardAccessibility::startGame);
    connect(&window, &frmMain::boardChanged, this, &BoardAccessibility::update);
    connect(&window, &frmMain::letterGuessed, this, &BoardAccessibility::guessed);
    connect(&window, &frmMain::gameDecided, this, &BoardAccessibility::update);
}

BoardAccessibility::~BoardAccessibility()
{
    for (QAccessible::Id id : std::as_const(m_ids))
        QAccessible::deleteAccessibleInterface(id);
}

void BoardAccessibility::update()
{
    refresh(false);
}

void BoardAccessibility::startGame()
{
    refresh(true);
    m_announcer->say(
        accessible::newGameAnnouncement(m_window.board, m_window.scoreboard.games, m_window.scoreboard.wins));
}

void BoardAccessibility::guessed(const QString &letter, bool found)
{
    m_announcer->say(accessible::guessAnnouncement(letter, found, m_window.board));
}

QList<QAccessibleInterface *> BoardAccessibility::items() const
{
    QList<QAccessibleInterface *> items = {m_board, m_figure};
    if (QAccessibleInterface *notice = m_announcer->item())
        items.append(notice);
    return items;
}

void BoardAccessibility::nameControls()
{
    const frmMain &w = m_window;
    w.clientArea()->setAccessibleName(name(accessible::kClientArea));
    // The boxes are named for what they count; the count is their text. The
    // captions above the score boxes label them.
    w.Label5->setAccessibleName(name(accessible::kGames));
    w.Label1->setAccessibleName(name(accessible::kWins));
    w.Label4->setAccessibleName(name(accessible::kTime));
    w.Label6->setBuddy(w.Label5);
    w.Label2->setBuddy(w.Label1);
    // The word after a loss is read as it is; blank the rest of the time.
    w.Label3->setAccessibleDescription(name(accessible::kLossWord));
    // The gallows, the figure's pieces and the rules stay unnamed: the figure
    // item tells how far the figure is drawn, and reading the window passes
    // nameless drawings by.
}

void BoardAccessibility::refresh(bool newGame)
{
    const WordBoard &board = m_window.board;
    const QString boardReading = accessible::boardReading(board);
    m_board->setReading(boardReading, accessible::boardPlace(board, m_window.surface()),
                        accessible::boardCharacterPlaces(board, m_window.surface()), newGame);
    const QString figureReading = accessible::figureReading(board.wrongGuesses);
    m_figure->setReading(
        figureReading, accessible::figurePlace(),
        accessible::slices(accessible::figurePlace(), static_cast<int>(figureReading.size())));
    m_figure->setCount(board.wrongGuesses, accessible::kFigurePieces);
    describeByText(m_window.Label5);
    describeByText(m_window.Label1);
    describeByText(m_window.Label4);
    tellWhetherLossWordIsShown();
}

void BoardAccessibility::tellWhetherLossWordIsShown()
{
    // The label of the word after a loss is passed by while it is blank; a
    // screen reader learns when it starts and stops showing the word.
    const bool shown = !AccessibleLabel::isSilent(m_window.Label3);
    if (shown == m_lossWordShown)
        return;
    m_lossWordShown = shown;
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(m_window.Label3, changed);
    AccessibleBoardItem::announce(&event);
}

void BoardAccessibility::describeByText(QLabel *label)
{
    // A named label no longer reads out its text, so the text goes into its
    // description; setting it announces the change.
    if (label->accessibleDescription() != label->text())
        label->setAccessibleDescription(label->text());
}
