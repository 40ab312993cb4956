// Probe elements for window tests: an indexed recorder whose work point keeps every value
// that reached it together with the index of the point that sent it, a source
// whose var point answers a set record, and a window element on a plain control
// (or a text field) that can swallow a key in its keyDown as the text edit does.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "elements/window/Win.h"
#include "platform/Edit.h"
#include "runtime/SchemeLink.h"
#include "runtime/Share.h"
#include "tests/runtime/Records.h"

namespace probes {

class IndexedRecorder : public TObject {
public:
    struct Call {
        std::uint16_t index;
        TData data;
    };
    std::vector<Call> calls;
    void work(TData& data, std::uint16_t index) { calls.push_back({index, data}); }

    // The values that came through points linked with this index, as text.
    std::vector<std::string> texts(std::uint16_t index) const {
        std::vector<std::string> result;
        for (const Call& call : calls)
            if (call.index == index) result.push_back(toText(call.data).str());
        return result;
    }
    // The order in which the indexes came.
    std::vector<std::uint16_t> order() const {
        std::vector<std::uint16_t> result;
        for (const Call& call : calls) result.push_back(call.index);
        return result;
    }
    int count(std::uint16_t index) const {
        int n = 0;
        for (const Call& call : calls) n += call.index == index ? 1 : 0;
        return n;
    }
};

class Source : public TObject {
public:
    TData answer;
    std::vector<TData> asked;  // the record as each pull brought it
    void var(TData& data, std::uint16_t) {
        asked.push_back(data);
        data = answer;
    }
};

class ProbeWin : public TZOWin {
public:
    explicit ProbeWin(platform::Control* parent, bool lineEdit = false) : TZOWin(parent) {
        adoptControl(lineEdit ? new platform::Edit(parent, false) : new platform::Control(parent));
        control->setFocusable(true);
    }
    platform::Control* ctrl() const { return control; }
    bool gone() const { return controlGone; }
    platform::Edit* edit() const { return static_cast<platform::Edit*>(control); }

    std::int32_t swallowKey = -1;
    void keyDown(std::int32_t& key, std::uint32_t shift) override {
        if (key == swallowKey) {
            key = 0;
            return;
        }
        TZOWin::keyDown(key, shift);
    }
};

}  // namespace probes
