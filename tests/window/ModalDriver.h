// Drives modal dialogs from inside their own event loop: each step waits until the
// active modal widget is of its type (and, for a repeated type, a fresh showing),
// then acts on it. A step runs from a single-shot call of its own, so a step that
// opens a further modal box (accepting a file dialog that then asks about an
// existing file) does not keep the driver from reaching that box. If the steps do
// not finish, the watchdog rejects every modal widget, so a broken test fails
// instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

class ModalDriver {
public:
    ModalDriver() {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { check(); });
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(30000);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] { giveUp(); });
    }
    ~ModalDriver() { EXPECT_TRUE(done()) << "not every modal step ran"; }

    template <class Widget>
    ModalDriver& then(std::function<void(Widget*)> act) {
        steps_.push_back({[](QWidget* w) { return qobject_cast<Widget*>(w) != nullptr; },
                          [act](QWidget* w) { act(qobject_cast<Widget*>(w)); }});
        poll_.start();
        watchdog_.start();
        return *this;
    }

    bool done() const { return steps_.empty() && !running_; }

private:
    struct Step {
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
    };

    void check() {
        if (running_ || steps_.empty()) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || !steps_.front().matches(modal)) return;
        Step step = steps_.front();
        steps_.pop_front();
        running_ = true;
        QPointer<QWidget> target = modal;
        QTimer::singleShot(0, [this, step, target] {
            running_ = false;
            if (target != nullptr) step.act(target);
            if (steps_.empty()) {
                poll_.stop();
                watchdog_.stop();
            }
        });
    }

    void giveUp() {
        ADD_FAILURE() << "a modal step never came";
        steps_.clear();
        poll_.stop();
        for (int i = 0; i < 10; ++i) {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) break;
            dialog->reject();
        }
    }

    std::deque<Step> steps_;
    QTimer poll_;
    QTimer watchdog_;
    bool running_ = false;
};
