#pragma once

#include "platform/forms/WindowProc.h"

#include <QWidget>

#include <vector>

namespace testsupport {

// A window made as the game's main window is: its events go through its window procedure.
class RoutedWindow : public QWidget
{
public:
    // The events that reached the window's own handling.
    std::vector<QEvent::Type> handled;

protected:
    bool event(QEvent *event) override
    {
        return platform::routeWindowEvent(this, event, [this](QEvent *e) {
            handled.push_back(e->type());
            return QWidget::event(e);
        });
    }
};

} // namespace testsupport
