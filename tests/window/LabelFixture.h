// Labels and buttons on a form, as the configurator makes them, for the portable
// tests (LabelButtonTest.cpp) and the backend's own (qt/LabelButtonQtTest.cpp):
// a caption label with its settings, its box and shown text, the height of a line
// in a font, a text set from outside, and a recorder for what they send.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "elements/window/zoLabel.h"
#include "platform/System.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/FormFixture.h"
#include "tests/window/Probes.h"

namespace labelfixture {
inline std::string cp1251(const char* utf8) { return platform::utf8ToCp1251(utf8); }
}  // namespace labelfixture

class LabelFixture : public FormFixture {
protected:
    // A caption label as the configurator makes them.
    template <class Set>
    TZOLabel* label(Set set) {
        return make<TZOLabel>([&](TZOLabel& l) {
            l.Left = 125;
            l.Top = 52;
            l.Width = 36;
            l.Height = 19;
            l.BorderKind = 1;
            l.Font = makeFontRec("Arial", 9, 0, 0, 204);
            l.AutoSize(true);
            l.Alignment(0);
            set(l);
        });
    }

    using Box = std::array<std::int32_t, 4>;  // left, top, width, height
    static Box box(TZOWin* element) {
        const platform::Control* c = element->getControl();
        return Box{c->left(), c->top(), c->width(), c->height()};
    }
    static std::string shown(TZOWin* element) { return gui::shownText(*element->getControl()); }

    // The height of one line of text in this font: an auto-sized label's, less
    // the one pixel it adds.
    std::int32_t lineHeight(const TFontRec& font) {
        TZOLabel* measure = make<TZOLabel>([&](TZOLabel& e) {
            e.Font = font;
            e.Caption = "X";
            e.AutoSize(true);
        });
        const std::int32_t height = measure->getControl()->height() - 1;
        measure->getControl()->setVisible(false);
        return height;
    }

    static void setText(TZOLabel* l, const TData& incoming) {
        TData data = incoming;
        l->workSetText(data, 0);
    }

    probes::IndexedRecorder recorder;
};
