#pragma once

#include <QAbstractButton>
#include <QMouseEvent>

// A press held while the page went away is no click: the focus change that
// would cancel it does not come while the window is inactive. Returns whether
// the release was dropped.
inline bool DropReleaseOffPage(QAbstractButton& button, QMouseEvent& event)
{
    if (button.isVisibleTo(button.window()))
        return false;
    button.setDown(false);
    event.ignore();
    return true;
}
