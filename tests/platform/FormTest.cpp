// Forms and the application object through the GUI test driver: outer and client
// size, size limits from the hook, sizes the window system changes, close requests,
// modal showing, translucency, frame flags, the message loop and its end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Application.h"
#include "platform/Form.h"
#include "tests/support/GuiDriver.h"

using platform::Application;
using platform::Control;
using platform::Form;

namespace {

// A hook that answers the size query with fixed limits and can refuse closing.
struct FormHook {
    // The hook the control had before install(), which hook() calls last. Call install() once per
    // control: a second call would save this very hook, and hook() would then call itself without
    // end.
    platform::MessageHook saved;
    // Zero means no limit of that kind: hook() then leaves the field of the MinMaxInfo as it
    // arrived. maxPosition below has no such marker and is written on each query.
    std::int32_t minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    platform::Point maxPosition{0, 0};
    bool refuseClose = false;
    int closeRequests = 0;
    std::vector<std::uintptr_t> activations;
    std::int32_t widthChange = -1;  // >= 0: a pending size change gets this width

    // Answers are written straight into the message's payload, before the saved hook runs, so that
    // hook sees the changed values. Only a refused close returns early with 1 and never reaches
    // the saved hook; it is still counted.
    std::int32_t hook(platform::Message& message, std::intptr_t& result) {
        using namespace platform;
        if (message.kind == msg::getMinMaxInfo) {
            auto* info = static_cast<MinMaxInfo*>(message.payload);
            if (minWidth != 0) info->minTrackSize.x = minWidth;
            if (minHeight != 0) info->minTrackSize.y = minHeight;
            if (maxWidth != 0) info->maxTrackSize.x = maxWidth;
            if (maxHeight != 0) info->maxTrackSize.y = maxHeight;
            info->maxPosition = maxPosition;
        } else if (message.kind == msg::close) {
            ++closeRequests;
            if (refuseClose) return 1;
        } else if (message.kind == msg::activate) {
            activations.push_back(message.wParam);
        } else if (message.kind == msg::windowPosChanging && widthChange >= 0) {
            static_cast<WindowPos*>(message.payload)->cx = widthChange;
        }
        return callHook(saved, message, result);
    }
    void install(Control& control) {
        saved = control.messageHook();
        control.setMessageHook(platform::bindMethod<&FormHook::hook>(this));
    }
};

struct Destroyed {
    int count = 0;
    void gone(Control*) { ++count; }
};

class FormTest : public ::testing::Test {
protected:
    // Runs after the test body, so forms that are locals there are already gone. It also runs when
    // no application was created, or when run() has already removed it.
    void TearDown() override { Application::destroy(); }
};

TEST_F(FormTest, OuterSizeStaysAsSetWhenTheFrameBecomesKnown) {
    Form form(nullptr);
    form.setBounds(40, 30, 375, 260);
    form.setVisible(true);
    ASSERT_TRUE(gui::waitShown(form));
    EXPECT_EQ(form.width(), 375);
    EXPECT_EQ(form.height(), 260);
    // The outer size set before showing is what stays, and the client area gives way to the frame.
    // With a frame 10 wide, the client width would be 375 - 10 = 365.
    EXPECT_EQ(form.clientWidth(), 375 - form.frameWidth());
    EXPECT_EQ(form.clientHeight(), 260 - form.frameHeight());
    EXPECT_EQ(form.left(), 40);
    EXPECT_EQ(form.top(), 30);

    // The other direction: now the client size is given and the outer size grows around it.
    form.setClientSize(200, 100);
    EXPECT_EQ(form.clientWidth(), 200);
    EXPECT_EQ(form.width(), 200 + form.frameWidth());
}

TEST_F(FormTest, SizeLimitsComeFromTheHooksAnswer) {
    Form form(nullptr);
    FormHook hook;
    hook.install(form);
    hook.minWidth = 345;
    hook.maxWidth = 375;
    hook.minHeight = 260;
    hook.maxHeight = 260;
    form.setBounds(0, 0, 375, 260);
    form.setVisible(true);
    ASSERT_TRUE(gui::waitShown(form));

    struct Request {
        int width, height, expectedWidth;
    };
    // 500 is above the maximum and is cut to 375, 100 is below the minimum and is raised to 345,
    // and 360 lies between them and stays. The height is 260 for each request because both height
    // limits are 260.
    for (const Request& r :
         {Request{500, 400, 375}, Request{100, 100, 345}, Request{360, 10, 360}}) {
        form.setSize(r.width, r.height);
        EXPECT_EQ(form.width(), r.expectedWidth) << r.width;
        EXPECT_EQ(form.height(), 260);
        // A size change that does not come through the control (the window system).
        gui::resizeByUser(form, {r.width, r.height});
        EXPECT_EQ(form.width(), r.expectedWidth) << r.width;
        EXPECT_EQ(form.height(), 260);
    }

    // Zeros make the hook leave the limits alone. updateSizeLimits() follows the change and
    // precedes setSize(), so the new size is measured against the new answer.
    hook.minWidth = hook.maxWidth = hook.minHeight = hook.maxHeight = 0;
    form.updateSizeLimits();
    form.setSize(500, 400);
    EXPECT_EQ(form.width(), 500) << "without limits any size goes";
}

TEST_F(FormTest, ASizeTheWindowSystemChangesIsNegotiated) {
    Form form(nullptr);
    form.setBounds(0, 0, 300, 200);
    form.setVisible(true);
    ASSERT_TRUE(gui::waitShown(form));
    // Installed only after the form is shown, so the first sizing and showing run without it. The
    // later request for 400 x 250 then ends as 300 x 250: the hook replaces the width and the
    // height goes through.
    FormHook hook;
    hook.install(form);
    hook.widthChange = 300;  // keeps the width
    gui::resizeByUser(form, {400, 250});
    EXPECT_EQ(form.width(), 300);
    EXPECT_EQ(form.height(), 250);
}

TEST_F(FormTest, CloseRequestsPassTheHook) {
    Application* application = Application::create();
    Form form(nullptr);
    application->setMainForm(&form);
    FormHook hook;
    hook.install(form);
    form.setVisible(true);

    hook.refuseClose = true;
    EXPECT_FALSE(gui::closeByUser(form)) << "the user's close is refused by the hook";
    EXPECT_TRUE(form.visible());
    EXPECT_FALSE(application->terminated());

    hook.refuseClose = false;
    // A close by the program passes the hook as well, which makes the second counted request. The
    // application counts as terminated although run() was never called.
    form.close(1);
    EXPECT_FALSE(form.visible());
    EXPECT_TRUE(application->terminated()) << "closing the main form ends the loop";
    EXPECT_EQ(hook.closeRequests, 2);
}

TEST_F(FormTest, TheLoopEndsWithTheMainFormAndTakesEveryFormAlong) {
    Application* application = Application::create();
    // Allocated with new and not deleted here, because the end of run() destroys them. The
    // pointers must not be used after that call.
    auto* main = new Form(nullptr);
    auto* other = new Form(nullptr);
    auto* child = new Control(main);
    application->setMainForm(main);
    Destroyed destroyed;
    // The casts give the list one element type; a mix of Form* and Control* would not compile in
    // this loop.
    for (Control* c : {static_cast<Control*>(main), static_cast<Control*>(other), child})
        c->onDestroy = platform::bind<&Destroyed::gone>(&destroyed);
    main->setVisible(true);
    // Queued before run() so that the close happens inside the loop. The count of 3 shows that the
    // second form goes too, though it has no owner.
    gui::runLater([main] { main->close(); });
    application->run();
    EXPECT_EQ(destroyed.count, 3);
    EXPECT_EQ(Application::instance(), nullptr);
}

TEST_F(FormTest, OwnerWindowIsTheLastFocusedFormElseTheFirst) {
    Application* application = Application::create();
    EXPECT_EQ(ownerWindowHandle(), 0u);
    Form first(nullptr);
    Form second(nullptr);
    // Neither form has been activated yet, so the one created first is the answer.
    EXPECT_EQ(ownerWindowHandle(), first.handle());
    second.setVisible(true);
    gui::activate(second);
    WAIT_UNTIL((ownerWindowHandle()) == (second.handle()));
    (void)application;
}

TEST_F(FormTest, ActivationReachesTheHook) {
    Form form(nullptr);
    FormHook hook;
    hook.install(form);
    form.setVisible(true);
    gui::activate(form);
    WAIT_UNTIL(!hook.activations.empty());
    EXPECT_EQ(hook.activations.front(), 1u);
}

TEST_F(FormTest, EndSessionQueryAsksTheHandler) {
    Application* application = Application::create();
    EXPECT_TRUE(application->queryEndSession()) << "without a handler the session may end";
    // The handler's answer is passed on as it is: false keeps the session from ending, true lets
    // it end.
    struct Veto {
        bool answer = false;
        bool ask() { return answer; }
    } veto;
    application->onEndSessionQuery = platform::bind<&Veto::ask>(&veto);
    EXPECT_FALSE(application->queryEndSession());
    veto.answer = true;
    EXPECT_TRUE(application->queryEndSession());
}

TEST_F(FormTest, ModalShowingEndsWithItsResult) {
    Form owner(nullptr);
    owner.setVisible(true);
    Form dialog(&owner);
    Form* seenModal = nullptr;
    // showModal() returns only when the dialog ends, so the call that ends it must be queued
    // first. The modal child is noted inside that call because it is null again afterwards.
    gui::runLater([&] {
        seenModal = owner.modalChild();
        dialog.endModal(7);
    });
    EXPECT_EQ(dialog.showModal(), 7);
    EXPECT_EQ(seenModal, &dialog);
    EXPECT_EQ(owner.modalChild(), nullptr);
    EXPECT_FALSE(dialog.visible());
}

TEST_F(FormTest, AFormWithoutSizingFrameKeepsTheSizeTheProgramGives) {
    Form form(nullptr);
    form.setStyle(platform::ws::caption);
    form.setBounds(0, 0, 300, 200);
    form.setVisible(true);
    ASSERT_TRUE(gui::waitShown(form));
    // The frame is added so that the request stands for a client area of 500 x 500. The width
    // stays 300, while setSize() below still changes it.
    gui::resizeByUser(form, {500 + form.frameWidth(), 500 + form.frameHeight()});
    EXPECT_EQ(form.width(), 300);
    form.setSize(250, 150);
    EXPECT_EQ(form.width(), 250);
    EXPECT_EQ(form.height(), 150);
}

}  // namespace
