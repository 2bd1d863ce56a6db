#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>

class AccessibleBoardItem;
class QLabel;
class frmMain;

// Makes the game window readable by screen readers: names the controls that
// have no caption of their own, keeps the score and time boxes' counts in
// their descriptions, and offers the painted word board and the figure as
// items of the client area. The window calls update() when the game changes.
class BoardAccessibility : public QObject
{
    Q_OBJECT

public:
    explicit BoardAccessibility(frmMain &window);
    ~BoardAccessibility() override;

    // Refreshes every reading, announcing what changed.
    void update();
    // Refreshes every reading and announces the board even when the new word
    // reads like the last one.
    void startGame();

    AccessibleBoardItem *board() const { return m_board; }
    AccessibleBoardItem *figure() const { return m_figure; }
    QList<AccessibleBoardItem *> items() const { return {m_board, m_figure}; }

private:
    void nameControls();
    void refresh(bool newGame);
    static void describeByText(QLabel *label);

    frmMain &m_window;
    AccessibleBoardItem *m_board = nullptr;
    AccessibleBoardItem *m_figure = nullptr;
    QList<QAccessible::Id> m_ids;
};
