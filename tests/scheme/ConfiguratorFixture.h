// The real configurator made and started for one test, with the ways a user reaches
// its fields; shared by the tests of every backend and the Qt-only ones.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/SchemeLink.h"
#include "scheme/zoMainForm_24D3F90.h"
#include "tests/support/GuiDriver.h"

class ConfiguratorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scheme = std::make_unique<TClassMainForm_24D3F90>();
        ASSERT_EQ(mainScheme, scheme.get());
        scheme->mainForm->startScheme();
    }
    void TearDown() override {
        scheme.reset();
        mainScheme = nullptr;
    }

    // The code the start-up tick computes for the initial fields.
    void waitForStartTick() { ASSERT_WAIT_UNTIL(code() == "00000000  00  8000"); }
    std::string code() { return gui::shownText(*scheme->codeEdit->getControl()); }
    static std::string text(TZOEdit& edit) { return gui::shownText(*edit.getControl()); }

    // Puts the caret at the end of the field and types there.
    static void typeAtEnd(TZOEdit& edit, const char* keys) {
        platform::Control& field = *edit.getControl();
        field.setFocus();
        gui::pressKey(field, gui::vk::end);
        gui::typeText(field, keys);
    }
    static void selectAll(TZOEdit& edit) {
        platform::Control& field = *edit.getControl();
        field.setFocus();
        gui::pressKey(field, 'A', platform::keyControl);
    }
    static void replaceText(TZOEdit& edit, const char* keys) {
        selectAll(edit);
        gui::typeText(*edit.getControl(), keys);
    }

    std::unique_ptr<TClassMainForm_24D3F90> scheme;
};
