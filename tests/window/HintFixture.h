// A shown main form with one window element that has a hint, for the portable
// tooltip tests (HintTest.cpp) and the backend's own (qt/HintQtTest.cpp): the
// element that shows its tool, a hint interface that counts its operations, and
// the pointer moved onto the element and away.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "elements/window/zoHintManager.h"
#include "elements/window/zoMainForm.h"
#include "runtime/SchemeLink.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/Probes.h"

namespace hintfixture {

// A window element that shows its tool.
class HintedWin : public probes::ProbeWin {
public:
    using ProbeWin::ProbeWin;
    TToolRec* tool() const { return tooltip; }
};

// Counts the operations of a hint interface and hands them on to a manager.
struct CountingInterface {
    TZOHintManager* manager = nullptr;
    int created = 0, destroyed = 0, tracksOn = 0, tracksOff = 0, moves = 0;
    THintInterface record;
    explicit CountingInterface(TZOHintManager* m) : manager(m) {
        record = m->hintInterface();
        record.createTool = platform::bind<&CountingInterface::create>(this);
        record.destroyTool = platform::bind<&CountingInterface::destroy>(this);
        record.trackOn = platform::bind<&CountingInterface::on>(this);
        record.trackOff = platform::bind<&CountingInterface::off>(this);
        record.trackMove = platform::bind<&CountingInterface::move>(this);
    }
    TToolRec* create(TWindowHandle window) {
        ++created;
        return manager->createTool(window);
    }
    void destroy(TToolRec* tool) {
        ++destroyed;
        manager->destroyTool(tool);
    }
    void on(TToolRec* tool) {
        ++tracksOn;
        manager->trackOn(tool);
    }
    void off(TToolRec* tool) {
        ++tracksOff;
        manager->trackOff(tool);
    }
    void move(TToolRec* tool, std::int32_t x, std::int32_t y) {
        ++moves;
        manager->trackMove(tool, x, y);
    }
};

}  // namespace hintfixture

class HintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        installDispatchers();
        form = std::make_unique<TZOMainForm>(nullptr);
        form->Width = 300;
        form->Height = 200;
        form->init();
        // The pointer a test left over the same place would enter the new window.
        gui::movePointerAway();
        form->getControl()->setVisible(true);
        ASSERT_TRUE(gui::waitShown(*form->form()));
    }
    void TearDown() override {
        element.reset();
        form.reset();
    }
    hintfixture::HintedWin& make(const std::string& hint) {
        element = std::make_unique<hintfixture::HintedWin>(form->getControl());
        element->Hint = hint;
        element->Left = 20;
        element->Top = 20;
        element->Width = 80;
        element->Height = 30;
        element->init();
        return *element;
    }
    void hover() {
        gui::moveMouse(*form->getControl(), {5, 5});
        gui::moveMouse(*element->getControl(), {10, 10});
    }
    void leave() { gui::moveMouse(*form->getControl(), {250, 150}); }

    // Declared before the element: a manager outlives the tools it made.
    std::unique_ptr<TZOHintManager> manager = std::make_unique<TZOHintManager>();
    std::unique_ptr<hintfixture::CountingInterface> counting;
    std::unique_ptr<TZOMainForm> form;
    std::unique_ptr<hintfixture::HintedWin> element;
};
