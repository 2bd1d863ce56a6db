#include "game/BoardAccessibility.h"

#include "game/AccessibleBoardItem.h"
#include "game/AccessibleNames.h"
#include "game/BoardReading.h"
#include "game/ClientArea.h"
#include "game/ClientAreaAccessible.h"
#include "game/frmMain.h"
#include "platform/CircleShape.h"
#include "platform/FormTimer.h"
#include "platform/LineControl.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString name(const char *text)
{
    return QString::fromUtf8(text);
}

void installFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(&ClientAreaAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

BoardAccessibility::BoardAccessibility(frmMain &window) : QObject(window.clientArea()), m_window(window)
{
    // Before anyone asks for the client area's interface, so it is ours.
    installFactoryOnce();
    ClientArea *area = window.clientArea();
    m_board = new AccessibleBoardItem(area, name(accessible::kBoard));
    m_figure = new AccessibleBoardItem(area, name(accessible::kFigure));
    // The accessibility cache owns the items from here until we remove them.
    for (AccessibleBoardItem *item : items())
        m_ids.append(QAccessible::registerAccessibleInterface(item));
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
}

void BoardAccessibility::nameControls()
{
    frmMain &w = m_window;
    w.clientArea()->setAccessibleName(name(accessible::kClientArea));
    // The boxes are named for what they count; the count is their text.
    w.Label5->setAccessibleName(name(accessible::kGames));
    w.Label1->setAccessibleName(name(accessible::kWins));
    w.Label4->setAccessibleName(name(accessible::kTime));
    // The word after a loss is read as it is; blank the rest of the time.
    w.Label3->setAccessibleDescription(name(accessible::kLossWord));

    w.Image1->setAccessibleName(name(accessible::kPost));
    w.Image2->setAccessibleName(name(accessible::kBeam));
    w.Line2->setAccessibleName(name(accessible::kBrace));
    w.Line4->setAccessibleName(name(accessible::kRope));
    w.Line1->setAccessibleName(name(accessible::kGround));
    w.Line5->setAccessibleName(name(accessible::kRule));
    w.Line6->setAccessibleName(name(accessible::kRule));
    w.shpHead->setAccessibleName(name(accessible::kHead));
    w.Image3->setAccessibleName(name(accessible::kFace));
    for (std::size_t i = 0; i < w.lnBody.size(); ++i)
        w.lnBody[i]->setAccessibleName(name(accessible::kBody[i]));
}

void BoardAccessibility::refresh(bool newGame)
{
    const WordBoard &board = m_window.board;
    m_board->setReading(accessible::boardReading(board), accessible::boardPlace(board, m_window.surface()),
                        newGame);
    m_figure->setReading(accessible::figureReading(board.wrongGuesses), accessible::figurePlace());
    m_figure->setCount(board.wrongGuesses, accessible::kFigurePieces);
    describeByText(m_window.Label5);
    describeByText(m_window.Label1);
    describeByText(m_window.Label4);
}

void BoardAccessibility::describeByText(QLabel *label)
{
    // A named label no longer reads out its text, so the text goes into its
    // description; setting it announces the change.
    if (label->accessibleDescription() != label->text())
        label->setAccessibleDescription(label->text());
}
