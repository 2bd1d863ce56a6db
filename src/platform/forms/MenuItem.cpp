#include "platform/forms/MenuItem.h"

#include <QAction>

namespace platform {

MenuItem::MenuItem(QAction *action, bool checked) : QObject(action), m_action(action), m_checked(checked)
{
    setChecked(checked);
    connect(action, &QAction::triggered, this, [this] { click(); });
}

void MenuItem::setChecked(bool checked)
{
    m_checked = checked;
    // Only a checked item is checkable, so an unchecked one shows no empty box.
    m_action->setCheckable(checked);
    m_action->setChecked(checked);
}

bool MenuItem::enabled() const
{
    return m_action->isEnabled();
}

void MenuItem::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

void MenuItem::setVisible(bool visible)
{
    m_action->setVisible(visible);
}

void MenuItem::click()
{
    setChecked(m_checked);
    if (m_handler)
        m_handler();
}

} // namespace platform
