#pragma once

#include <QObject>

#include <functional>

class QAction;

namespace platform {

// A menu command whose check mark and enabled state are set by the game's
// handlers alone. Qt flips a checkable action's mark before its handler runs;
// the item puts the mark back first, so a handler reads the state it set.
class MenuItem : public QObject
{
    Q_OBJECT

public:
    MenuItem(QAction *action, bool checked = false);

    QAction *action() const { return m_action; }
    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    bool enabled() const;
    void setEnabled(bool enabled);
    void setVisible(bool visible);

    // The handler run when the item is chosen.
    void onClick(std::function<void()> handler) { m_handler = std::move(handler); }
    // Runs the handler as a choice from the menu would.
    void click();

private:
    QAction *m_action;
    bool m_checked;
    std::function<void()> m_handler;
};

} // namespace platform
