#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>

class AccessibleAnnouncer;
class AccessibleBoardItem;
class QLabel;
class frmMain;

// Makes the game window readable by screen readers: names the controls that
// have no caption of their own, keeps the score and time boxes' counts in
// their descriptions, offers the painted word board and the figure as items
// of the client area, and tells what each guess did and when a game starts.
// It follows the window's signals and reads the game through its state.
class BoardAccessibility : public QObject
{
    Q_OBJECT

public:
    explicit BoardAccessibility(const frmMain &window);
    ~BoardAccessibility() override;

    // Refreshes every reading, announcing what changed.
    void update();
    // Refreshes every reading, announces the board even when the new word
    // reads like the last one, and tells of the new word and the scores.
    void startGame();
    // Tells whether letter was in the word and what the board or the figure
    // reads now.
    void guessed(const QString &letter, bool found);

    AccessibleBoardItem *board() const { return m_board; }
    AccessibleBoardItem *figure() const { return m_figure; }
    // The items of the client area that have no widgets of their own.
    QList<QAccessibleInterface *> items() const;

private:
    void nameControls();
    void refresh(bool newGame);
    static void describeByText(QLabel *label);
    void tellWhetherLossWordIsShown();

    const frmMain &m_window;
    AccessibleBoardItem *m_board = nullptr;
    AccessibleBoardItem *m_figure = nullptr;
    AccessibleAnnouncer *m_announcer = nullptr;
    QList<QAccessible::Id> m_ids;
    bool m_lossWordShown = false;
};
