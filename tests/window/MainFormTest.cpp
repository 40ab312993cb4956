// The form element on real windows: the application object, start, closing with
// and without veto, the configurator's size limits, placement (centred, ini file,
// settings store), frame kinds, translucency, window state, client size, Tab
// navigation, dragging by the client area and follower forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "elements/window/zoMainForm.h"
#include "elements/window/zoMinMaxSize.h"
#include "platform/Application.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "runtime/SchemeLink.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/Probes.h"

using probes::IndexedRecorder;
using probes::ProbeWin;
using probes::Source;

namespace {

// The values are the index given to link as its last argument, so one IndexedRecorder can tell
// several events apart and be asked by count, order or texts for each. They start at 0, so start
// is 0 and show is 1.
enum : std::uint16_t { start, show, close, activate, deactivate, endSession, move };

// Counts the calls of a placement routine, by save flag.
struct PlacementProbe {
    // Counts calls with save false, where the routine is asked to place the form.
    int restores = 0;
    int saves = 0;
    // Static, so that its address can stand in a form's Placement next to the object it works on.
    // That object comes back as the untyped first argument and must be a PlacementProbe.
    static std::int32_t place(void* object, TZOMainForm*, bool save) {
        auto* self = static_cast<PlacementProbe*>(object);
        // The conditional yields the member itself, not a copy, so the increment lands in saves
        // when save is true and in restores otherwise.
        ++(save ? self->saves : self->restores);
        return 0;
    }
};

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { installDispatchers(); }
    void TearDown() override {
        // The children go first because many are built on the main form's control and need it
        // while they are taken down. The member order below gives the same sequence.
        children.clear();
        form.reset();
    }

    // The main form with the configurator's settings.
    TZOMainForm& makeForm() {
        // The new form is constructed before the assignment destroys an old one. A test that needs
        // a second main form therefore resets form first, or the new one would not be the first
        // form.
        form = std::make_unique<TZOMainForm>(nullptr);
        form->Width = 375;
        form->Height = 260;
        form->Color = 0xFF00000F;
        form->BorderKind = 1;
        form->Font = makeFontRec("MS Sans Serif", 8, 0, 0, 1);
        form->setCaption("Form under test");
        form->setBorderStyle(2);
        // Placement pairs a routine with the object it is called on. Tests that check saving put a
        // PlacementProbe here or set a PositionKey before init.
        form->Placement = {&TZOMainForm::centreOnScreen, form.get()};
        return *form;
    }
    // Needs makeForm and init to have run. A failed wait is a fatal failure, but it leaves this
    // helper only, and the test body goes on after the call.
    void startAndWait() {
        form->startScheme();
        ASSERT_TRUE(gui::waitShown(*form->form()));
    }
    // Looks the form up at each call, so after a reset and a new makeForm it gives the new form's
    // window. It must not be called while form is empty.
    platform::Form* f() const { return form->form(); }

    std::unique_ptr<TZOMainForm> form;
    // Owns the further forms and fields a test makes. The raw pointers kept in the tests stay
    // valid until TearDown clears this.
    std::vector<std::unique_ptr<TObject>> children;
};

TEST_F(MainFormTest, TheFirstFormMakesTheApplicationObjectAndIsTheMainForm) {
    TZOMainForm& main = makeForm();
    // This form has no parent either, so what makes the other one the main form is that it was
    // made first.
    auto secondary = std::make_unique<TZOMainForm>(nullptr);
    platform::Application* application = platform::Application::instance();
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(main.mainForm());
    EXPECT_FALSE(secondary->mainForm());
    EXPECT_EQ(application->mainForm(), main.form());
    EXPECT_EQ(application->caption(), "Form under test") << "the caption follows the main form";
    secondary->setCaption("other");
    EXPECT_EQ(application->caption(), "Form under test");
    secondary.reset();
    // After this the reference main no longer refers to a living form, and the reset in TearDown
    // has nothing left to do.
    form.reset();
    EXPECT_EQ(platform::Application::instance(), nullptr) << "it goes with the main form";
}

TEST_F(MainFormTest, IconsComeFromTheCallerTheParentOrTheApplication) {
    const platform::IconHandle icon = gui::testIcon();
    // The handle must not be 0, since 0 is what the calls below pass to ask for an inherited icon.
    ASSERT_NE(icon, 0u);
    TZOMainForm& main = makeForm();
    main.setIcon(icon);
    EXPECT_EQ(platform::Application::instance()->icon(), icon) << "the application's first";
    EXPECT_EQ(main.form()->icon(), icon);

    auto* child = new TZOMainForm(main.getControl());
    children.emplace_back(child);
    child->setIcon(0);
    EXPECT_EQ(child->form()->icon(), icon) << "the parent form's icon";
    auto* other = new TZOMainForm(nullptr);
    children.emplace_back(other);
    other->setIcon(0);
    EXPECT_EQ(other->form()->icon(), icon) << "without a parent, the application's icon";
    EXPECT_EQ(platform::Application::instance()->icon(), icon)
        << "a secondary form's icon stays its own";
}

TEST_F(MainFormTest, StartFiresEventStartThenShowsCentred) {
    TZOMainForm& main = makeForm();
    main.init();
    EXPECT_FALSE(f()->visible()) << "init leaves the form hidden";
    // Linked after init and before the start, so the recorder catches both events in the order
    // they come.
    IndexedRecorder rec;
    link<&IndexedRecorder::work>(main.eventStart, &rec, start);
    link<&IndexedRecorder::work>(main.eventShow, &rec, show);
    startAndWait();
    EXPECT_EQ(rec.order(), (std::vector<std::uint16_t>{start, show}));
    EXPECT_TRUE(main.shownOnce());
    // Half of the space left over goes to each side: on a screen 1920 wide, (1920 - 375) / 2 is
    // 772, with the half pixel dropped.
    EXPECT_EQ(f()->left(), (platform::screenWidth() - 375) / 2);
    EXPECT_EQ(f()->top(), (platform::screenHeight() - 260) / 2);
    EXPECT_EQ(f()->width(), 375);
    EXPECT_EQ(f()->height(), 260);
}

TEST_F(MainFormTest, TheConfiguratorsLimitsHoldAgainstResizeRequests) {
    TZOMainForm& main = makeForm();
    main.init();
    // The limits object attaches itself through the form's control. As a local it is destroyed
    // before TearDown destroys the form, even when an assertion ends the test early.
    auto limits = std::make_unique<TZOMinMaxSize>(main.getControl());
    limits->Active = true;
    limits->MinWidth = 345;
    // The lowest and highest height are the same, which fixes the height at 260, while the width
    // may run from 345 to 375.
    limits->MinHeight = 260;
    limits->MaxWidth = 375;
    limits->MaxHeight = 260;
    startAndWait();
    // There is no expected height because both height limits are 260, whatever is asked for.
    struct Request {
        int width, height, expectedWidth;
    };
    // A width of 500 is cut to 375 and 200 is raised to 345, while 360 and 346 lie within the
    // limits and pass. The heights 500, 100, 300 and 0 must all end at 260.
    for (const Request& r : {Request{500, 500, 375}, Request{200, 100, 345}, Request{360, 300, 360},
                             Request{346, 0, 346}}) {
        f()->setSize(r.width, r.height);
        EXPECT_EQ(f()->width(), r.expectedWidth);
        EXPECT_EQ(f()->height(), 260);
        // The same request comes a second time as a user's resize, since the limits must hold on
        // that path as well as for setSize.
        gui::resizeByUser(*f(), {r.width, r.height});
        EXPECT_EQ(f()->width(), r.expectedWidth) << "a drag of the frame";
        EXPECT_EQ(f()->height(), 260);
    }

    limits->Active = false;
    // The form is told to take up the changed limits before the next setSize. Each later change of
    // the limits in this test is followed by the same call.
    f()->updateSizeLimits();
    f()->setSize(500, 120);
    EXPECT_EQ(f()->width(), 500) << "inactive limits let any size through";
    EXPECT_EQ(f()->height(), 120);

    limits->Active = true;
    // A limit of 0 means no limit. With only MinHeight set, a request for 50 by 50 keeps its width
    // and has its height raised to 100.
    limits->MinWidth = 0;
    limits->MaxWidth = 0;
    limits->MaxHeight = 0;
    limits->MinHeight = 100;
    f()->updateSizeLimits();
    f()->setSize(50, 50);
    EXPECT_EQ(f()->width(), 50) << "no width limit of its own";
    EXPECT_EQ(f()->height(), 100);
    // Destroying the object must take its hook out of the form, or the next update would still
    // find the minimum height of 100.
    limits.reset();
    f()->updateSizeLimits();
    f()->setSize(50, 50);
    EXPECT_EQ(f()->height(), 50) << "its hook is gone with it";
}

TEST_F(MainFormTest, ACloseVetoKeepsTheFormOpen) {
    TZOMainForm& main = makeForm();
    main.init();
    PlacementProbe placement;
    Source veto;
    veto.answer = probes::integerRecord(1);
    IndexedRecorder rec;
    link<&Source::var>(main.dataCloseVeto, &veto);
    link<&IndexedRecorder::work>(main.eventClose, &rec, close);
    startAndWait();
    // Put in after the start, so that centring has already been done by the usual routine and the
    // probe counts only what the close requests cause.
    main.Placement = {&PlacementProbe::place, &placement};

    // The veto has to act before anything else in closing: no event, no save, no end of the
    // application, and the window stays visible.
    EXPECT_FALSE(gui::closeByUser(*f()));
    EXPECT_TRUE(f()->visible());
    EXPECT_EQ(rec.count(close), 0);
    EXPECT_EQ(placement.saves, 0) << "nothing is saved";
    EXPECT_FALSE(platform::Application::instance()->terminated());

    // The link was given the address of veto, so changing the answer is enough for the next
    // request to go through.
    veto.answer = probes::integerRecord(0);
    EXPECT_TRUE(gui::closeByUser(*f()));
    EXPECT_EQ(rec.count(close), 1) << "closing fires eventClose once";
    EXPECT_EQ(placement.saves, 1);
    EXPECT_TRUE(platform::Application::instance()->terminated());
}

TEST_F(MainFormTest, ClosingTheMainFormClosesItsChildFormsWithoutAsking) {
    TZOMainForm& main = makeForm();
    main.init();
    auto* child = new TZOMainForm(main.getControl());
    children.emplace_back(child);
    child->init();
    Source veto;
    // An answer of 1 would keep the child open if it were asked, so the child closing and the
    // empty asked list together show that the question was skipped.
    veto.answer = probes::integerRecord(1);
    link<&Source::var>(child->dataCloseVeto, &veto);
    startAndWait();
    // The child is shown explicitly, since otherwise the check that it is hidden afterwards would
    // prove nothing.
    child->getControl()->setVisible(true);
    main.form()->close();
    EXPECT_FALSE(child->getControl()->visible()) << "asked with lParam 1: no veto";
    EXPECT_EQ(veto.asked.size(), 0u);
}

TEST_F(MainFormTest, ASecondaryFormShownModallyEndsItsShowingOnClose) {
    TZOMainForm& main = makeForm();
    main.init();
    auto* dialog = new TZOMainForm(main.getControl());
    children.emplace_back(dialog);
    dialog->init();
    startAndWait();
    bool refused = false;
    // Queued before showModal, because that call returns only when the dialog closes and the step
    // has to run inside its event loop. The captured locals stay alive for the same reason.
    gui::runLater([&main, dialog, &refused] {
        // The form the dialog is modal to waits on it: a close request is refused.
        refused = !gui::closeByUser(*main.form()) && !gui::requestClose(*main.form()) &&
                  main.getControl()->visible() && dialog->getControl()->visible();
        // Must come last in the step: it ends the modal showing and lets showModal return.
        dialog->form()->close();
    });
    EXPECT_EQ(dialog->form()->showModal(), -1);
    // It is true only if the step ran, both ways of asking were refused, and both windows were
    // still visible at that moment.
    EXPECT_TRUE(refused);
    EXPECT_TRUE(main.getControl()->visible());
    EXPECT_FALSE(platform::Application::instance()->terminated());
    // Once the dialog has gone the form closes as usual.
    EXPECT_TRUE(gui::closeByUser(*main.form()));
}

// A file next to the test program, removed afterwards.
class IniFile {
public:
    // Clears away a file left by an interrupted run, so a test can rely on starting without one.
    // Removing a file that does not exist is no error.
    explicit IniFile(const std::string& name) : path(platform::programFolder() + name) {
        std::filesystem::remove(path);
    }
    ~IniFile() { std::filesystem::remove(path); }
    // Writes the file as a text editor would.
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    // The value of `name` in `section`, read from the text; nothing when missing.
    std::string value(const std::string& section, const std::string& name) const {
        // Opened as binary so that the line ends are seen as they were written, on every platform.
        std::ifstream in(path, std::ios::binary);
        std::string line;
        bool inSection = false;
        while (std::getline(in, line)) {
            // getline cuts at the line feed only, so a carriage return stays at the end. Without
            // this "[Main]\r" would not match "[Main]", and values would carry the extra
            // character.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line.front() == '[') {
                // Each header switches this on or off, so a key of the same name in another
                // section is passed over.
                inSection = line == "[" + section + "]";
            } else if (inSection && line.rfind(name + "=", 0) == 0) {
                // The line must begin with the name and the equals sign: for Left, "Left=30" gives
                // the text from position 5, "30". The first match wins, and a key with nothing
                // after the sign gives an empty string.
                return line.substr(name.size() + 1);
            }
        }
        // Also the result when the file cannot be opened, as the loop then reads no line.
        return "(missing)";
    }
    std::string path;
};

// A settings key of its own per run, so no earlier run's values are met.
std::string freshKey(const std::string& base) {
    return base + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

TEST_F(MainFormTest, AnIniPositionKeyReadsAndWritesAFileNextToTheProgram) {
    IniFile ini("window_test_position.ini");
    ini.write("[Main]\r\nLeft=11\r\nTop=22\r\nWidth=360\r\n");
    TZOMainForm& main = makeForm();
    // The part before the backslash names the file next to the program, the part after it the
    // section.
    main.PositionKey = "window_test_position.ini\\Main";
    main.init();
    startAndWait();
    EXPECT_EQ(f()->left(), 11);
    EXPECT_EQ(f()->top(), 22);
    EXPECT_EQ(f()->width(), 360);
    EXPECT_EQ(f()->height(), 260) << "a missing value keeps the coordinate";

    // All four values differ from those read or kept at the start, so the file can match only if
    // closing wrote the new bounds, including the Height it lacked before.
    f()->setBounds(30, 40, 350, 250);
    main.form()->close();
    EXPECT_EQ(ini.value("Main", "Left"), "30");
    EXPECT_EQ(ini.value("Main", "Top"), "40");
    EXPECT_EQ(ini.value("Main", "Width"), "350");
    EXPECT_EQ(ini.value("Main", "Height"), "250");
}

TEST_F(MainFormTest, AnIniFileWithoutTheSectionKeepsTheCentredPlace) {
    IniFile ini("window_test_nosection.ini");
    // The file exists and holds a Left, but under another section. The value 5 must not be picked
    // up.
    ini.write("[Other]\r\nLeft=5\r\n");
    TZOMainForm& main = makeForm();
    main.PositionKey = "window_test_nosection.ini\\Main";
    main.init();
    startAndWait();
    EXPECT_EQ(f()->left(), (platform::screenWidth() - 375) / 2);
}

TEST_F(MainFormTest, AnotherPositionKeyUsesTheSettingsStore) {
    const std::string name = freshKey("WindowTest");
    const std::string key = "Software\\" + name + "\\Window";
    // The form must find only the two values written below. A key that was already there could
    // bring a Width and spoil the check that the width stays.
    ASSERT_FALSE(platform::userKeyExists(key));
    platform::writeUserDword(key, "Left", 15);
    platform::writeUserDword(key, "Top", 25);
    TZOMainForm& main = makeForm();
    // The PositionKey leaves out the leading "Software\\" that the settings key has; the form adds
    // it.
    main.PositionKey = name + "\\Window";
    main.init();
    startAndWait();
    EXPECT_EQ(f()->left(), 15);
    EXPECT_EQ(f()->top(), 25);
    EXPECT_EQ(f()->width(), 375) << "no Width: the width stays";

    f()->setBounds(40, 50, 360, 260);
    main.form()->close();
    EXPECT_EQ(platform::readUserDword(key, "Left"), 40);
    EXPECT_EQ(platform::readUserDword(key, "Width"), 360);
    EXPECT_EQ(platform::readUserDword(key, "Height"), 260);
}

TEST_F(MainFormTest, AFormNeverShownSavesNothing) {
    IniFile ini("window_test_unshown.ini");
    const std::string name = freshKey("WindowTestUnshown");
    // Both kinds of storage are tried in turn, the ini file and the settings store, as each could
    // be created by a careless save.
    for (const std::string& key :
         {std::string("window_test_unshown.ini\\Main"), name + "\\Window"}) {
        TZOMainForm& main = makeForm();
        main.PositionKey = key;
        main.init();
        main.form()->close();  // before the scheme started
        // Resetting here lets the form of the next turn again be the first one made.
        form.reset();
    }
    EXPECT_FALSE(std::filesystem::exists(ini.path));
    // Checks the key above Window, so that not even an empty parent key may be left behind.
    EXPECT_FALSE(platform::userKeyExists("Software\\" + name));
}

TEST_F(MainFormTest, AnEmptyPositionKeyKeepsTheSchemesPlacement) {
    TZOMainForm& main = makeForm();
    main.init();
    // With no PositionKey, init must leave both halves of the pair from makeForm, the routine and
    // its object.
    EXPECT_EQ(main.Placement.code, &TZOMainForm::centreOnScreen);
    EXPECT_EQ(main.Placement.object, &main);
}

TEST_F(MainFormTest, BorderStylesGiveTheFrameAndOutOfRangeChangesNothing) {
    TZOMainForm& main = makeForm();
    using namespace platform;
    struct Row {
        std::int32_t value;
        std::uint32_t style, exStyle;
    };
    // The order of the rows matters, since each style is set on top of the one before. Row 8 gives
    // 0x201, and row 9 expects 0x200 because only part of that is taken away again.
    const Row rows[] = {
        {0, 0, 0},   {1, 0x00C20000, 0}, {2, 0x00CF0000 & 0x00C70000, 0}, {4, 0x00C00000, 0x80},
        {6, 0, 0x1}, {8, 0, 0x201},      {9, 0x00040000, 0x200},  // the client edge of row 8 stays
    };
    for (const Row& row : rows) {
        main.setBorderStyle(row.value);
        // Only the bits under the mask are compared, as the style also holds others that the table
        // does not describe. The extended style is compared whole.
        EXPECT_EQ(f()->style() & 0x00CF0000, row.style) << row.value;
        EXPECT_EQ(f()->exStyle(), row.exStyle) << row.value;
    }
    // Sets a known valid style first, so that the values remembered below are the ones each
    // ignored number must leave untouched.
    main.setBorderStyle(2);
    const std::uint32_t style = f()->style();
    const std::uint32_t exStyle = f()->exStyle();
    for (const std::int32_t ignored : {12, 10, -1}) {
        main.setBorderStyle(ignored);
        EXPECT_EQ(f()->style(), style);
        EXPECT_EQ(f()->exStyle(), exStyle);
    }
}

TEST_F(MainFormTest, AlphaBlendMakesTheWindowTranslucent) {
    TZOMainForm& main = makeForm();
    main.AlphaBlend = 128;
    main.init();
    EXPECT_EQ(f()->alphaBlend(), 128);
    // The translucent form has to be gone before the next is made. The second form leaves
    // AlphaBlend alone and must come out fully opaque at 255.
    form.reset();
    TZOMainForm& opaque = makeForm();
    opaque.init();
    EXPECT_EQ(f()->alphaBlend(), 255);
}

TEST_F(MainFormTest, WindowStateIsAppliedAtTheFirstShowOnly) {
    TZOMainForm& main = makeForm();
    main.WindowState = 2;
    main.init();
    startAndWait();
    WAIT_UNTIL(f()->windowState() == 2);
    // The zeros are the telling cases: if the configured 2 were applied at every show, hiding and
    // showing again would bring it back.
    for (const std::uint8_t state : {0, 2, 0}) {
        f()->setWindowState(state);
        // The change may take effect only after some events have been handled, so the test waits
        // before it hides the window.
        WAIT_UNTIL(f()->windowState() == state);
        f()->setVisible(false);
        f()->setVisible(true);
        EXPECT_EQ(f()->windowState(), state) << "later shows keep the user's state";
    }
}

TEST_F(MainFormTest, ClientSizeMakesWidthAndHeightTheClientArea) {
    TZOMainForm& main = makeForm();
    main.ClientSize = true;
    main.init();
    startAndWait();
    // The same 375 by 260 are the outer size in the centring test; here they have to be the inside
    // of the frame.
    EXPECT_EQ(f()->clientWidth(), 375);
    EXPECT_EQ(f()->clientHeight(), 260);
}

TEST_F(MainFormTest, TabAndShiftTabMoveBetweenTheTabStops) {
    TZOMainForm& main = makeForm();
    main.init();
    std::vector<ProbeWin*> fields;
    for (int i = 0; i < 3; ++i) {
        auto* field = new ProbeWin(main.getControl(), true);
        children.emplace_back(field);
        field->init();
        fields.push_back(field);
    }
    // Called once all three fields exist.
    main.tabulate();
    startAndWait();
    // The keyboard focus can be checked only in an active window, so the test stops here if
    // activation fails.
    ASSERT_TRUE(gui::activate(*f()));
    fields[0]->ctrl()->setFocus();
    gui::pressKey(*fields[0]->ctrl(), platform::vk::tab);
    EXPECT_TRUE(fields[1]->ctrl()->hasFocus());
    gui::pressKey(*fields[1]->ctrl(), platform::vk::tab, platform::keyShift);
    EXPECT_TRUE(fields[0]->ctrl()->hasFocus());
    // Shift+Tab on the first field wraps round to the last one, index 2.
    gui::pressKey(*fields[0]->ctrl(), platform::vk::tab, platform::keyShift);
    EXPECT_TRUE(fields[2]->ctrl()->hasFocus());
}

// Records the messages that reach the form's hook chain before the form element.
struct MessageSpy {
    // The hook that was in place before. It has to be set before the spy is installed, because
    // hook passes each message on to it.
    platform::MessageHook saved;
    std::vector<std::pair<std::uint32_t, std::uintptr_t>> seen;
    std::int32_t hook(platform::Message& message, std::intptr_t& result) {
        seen.emplace_back(message.kind, message.wParam);
        // Passing the message on keeps the form working as usual, and its result is handed back
        // unchanged.
        return platform::callHook(saved, message, result);
    }
};

TEST_F(MainFormTest, DragByClientAsksTheWindowSystemToMoveTheForm) {
    TZOMainForm& main = makeForm();
    main.DragByClient = true;
    main.init();
    MessageSpy spy;
    spy.saved = f()->messageHook();
    f()->setMessageHook(platform::bindMethod<&MessageSpy::hook>(&spy));
    IndexedRecorder rec;
    // The start index serves here as a plain slot for the mouse event; eventStart itself is not
    // linked in this test.
    link<&IndexedRecorder::work>(main.eventMouseDown, &rec, start);
    startAndWait();
    gui::mouseDown(*f(), {20, 20});
    gui::mouseUp(*f(), {20, 20});
    const auto drag = std::make_pair(platform::msg::sysCommand, platform::scDragMove);
    // Other messages reach the spy as well, so the test looks for the drag request anywhere in the
    // list instead of at a fixed place.
    EXPECT_NE(std::find(spy.seen.begin(), spy.seen.end(), drag), spy.seen.end());
    EXPECT_EQ(rec.texts(start), std::vector<std::string>{"0"}) << "then the base's mouseDown";
    // The spy is a local and the form lives until TearDown, so the old hook must be back before
    // the spy goes out of scope.
    f()->setMessageHook(spy.saved);
}

TEST_F(MainFormTest, ActivationAndTheEndOfTheSession) {
    TZOMainForm& main = makeForm();
    main.init();
    IndexedRecorder rec;
    Source veto;
    link<&IndexedRecorder::work>(main.eventActivate, &rec, activate);
    link<&IndexedRecorder::work>(main.eventDeactivate, &rec, deactivate);
    link<&IndexedRecorder::work>(main.eventEndSessionQuery, &rec, endSession);
    link<&Source::var>(main.dataEndSessionVeto, &veto);
    startAndWait();
    gui::activate(*f());
    WAIT_UNTIL(rec.count(activate) > 0);

    f()->sendMessage(platform::msg::activate, 0, 0);
    // The cast sets every bit of the word, which reads as a negative number. The count of 1 below
    // thus comes from the message with 0 alone.
    f()->sendMessage(platform::msg::activate, static_cast<std::uintptr_t>(-1), 0);
    EXPECT_EQ(rec.count(deactivate), 1) << "0 deactivates, a negative word fires nothing";

    veto.answer = probes::integerRecord(1);
    EXPECT_FALSE(platform::Application::instance()->queryEndSession());
    veto.answer = probes::integerRecord(0);
    EXPECT_TRUE(platform::Application::instance()->queryEndSession());
    // The event fires for each query, the vetoed one as well as the allowed one.
    EXPECT_EQ(rec.count(endSession), 2);
}

TEST_F(MainFormTest, AFollowerMovesWithTheFormItFollows) {
    TZOMainForm& main = makeForm();
    main.NotifyFollowers = "yes";
    main.init();
    // Made without a parent, so the only tie to the main form is the follow target set below.
    auto* follower = new TZOMainForm(nullptr);
    children.emplace_back(follower);
    follower->Width = 100;
    follower->Height = 80;
    follower->init();
    follower->FollowTarget = main.controlAccess();
    follower->FollowOffsetX = 10;
    follower->FollowOffsetY = 20;
    startAndWait();
    follower->getControl()->setVisible(true);
    f()->setPosition(100, 90);
    // The offsets are added to the new position: 100 + 10 is 110 from the left and 90 + 20 is 110
    // from the top.
    WAIT_UNTIL(follower->getControl()->left() == 110 && follower->getControl()->top() == 110);
    EXPECT_EQ(follower->getControl()->width(), 100) << "the size stays";
}

}  // namespace
