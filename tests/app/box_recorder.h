#pragma once

#include "error_display.h"

#include <QList>

// Records the error boxes shown while it lives instead of opening them.
class BoxRecorder {
public:
    BoxRecorder()
    {
        app::ErrorDisplay::setPresenter([this](const app::ErrorBox& box) { boxes.append(box); });
    }
    ~BoxRecorder() { app::ErrorDisplay::resetPresenter(); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    QList<app::ErrorBox> boxes;
};
