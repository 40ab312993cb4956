// A main form with the dataflow switched on, and element helpers for tests of the
// window elements on real windows: make an element on the form with its settings,
// show and activate the form.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "elements/window/zoMainForm.h"
#include "runtime/Share.h"
#include "tests/support/GuiDriver.h"

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        installDispatchers();
        form = std::make_unique<TZOMainForm>(nullptr);
        form->Width = 375;
        form->Height = 260;
        form->Color = 0xFF00000F;
        form->init();
    }
    void TearDown() override {
        // The scheme's order: the last created goes first, the form last.
        while (!elements.empty()) elements.pop_back();
        form.reset();
    }

    // An element on the form; `set` writes its settings before init.
    template <class Element, class Set>
    Element* make(Set set) {
        auto element = std::make_unique<Element>(form->getControl());
        Element* raw = element.get();
        set(*raw);
        raw->init();
        elements.push_back(std::move(element));
        return raw;
    }

    void showForm() { ASSERT_TRUE(gui::showAndActivate(*form->form())); }

    std::unique_ptr<TZOMainForm> form;
    std::vector<std::unique_ptr<TObject>> elements;
};
