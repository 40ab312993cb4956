// A probe for the control tests: records what the key and mouse filters and the
// mouse handlers of one control saw, and can change or stop what passes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Control.h"

namespace probes {

// Records what the filters and handlers of one control saw; each entry names the
// control, so that the order across controls shows.
struct Log {
    std::vector<std::string> entries;
    std::int32_t swallowKey = -1;  // a key-down of this code is set to 0
    std::int32_t replaceKey = -1;  // a key-down of this code becomes newKey
    std::int32_t newKey = 0;
    char swallowChar = 0;  // this character is set to 0
    char replaceChar = 0;  // every other character becomes this one
    platform::MouseEvent lastMouse;
    bool stopMouse = false;

    void attach(platform::Control& control) {
        control.onKeyDown = platform::bind<&Log::keyDown>(this);
        control.onKeyUp = platform::bind<&Log::keyUp>(this);
        control.onChar = platform::bind<&Log::character>(this);
        control.onMouseDown = platform::bind<&Log::mouseDown>(this);
        control.onMouseUp = platform::bind<&Log::mouseUp>(this);
        control.onMouseMove = platform::bind<&Log::mouseMove>(this);
        control.onMouseWheel = platform::bind<&Log::mouseWheel>(this);
        control.onMouseDblClick = platform::bind<&Log::mouseDblClick>(this);
        control.onMouseEnter = platform::bind<&Log::enter>(this);
        control.onMouseLeave = platform::bind<&Log::leave>(this);
    }
    void keyDown(platform::Control*, std::int32_t& key, std::uint32_t shift) {
        entries.push_back("down " + std::to_string(key) + " " + std::to_string(shift));
        if (key == swallowKey) key = 0;
        if (key == replaceKey) key = newKey;
    }
    void keyUp(platform::Control*, std::int32_t& key, std::uint32_t) {
        entries.push_back("up " + std::to_string(key));
    }
    void character(platform::Control*, char& c, std::uint32_t) {
        entries.push_back("char " + std::to_string(static_cast<unsigned char>(c)));
        if (c == swallowChar)
            c = 0;
        else if (replaceChar != 0)
            c = replaceChar;
    }
    void mouse(const char* what, platform::MouseEvent& m) {
        lastMouse = m;
        entries.push_back(std::string(what) + " " + std::to_string(m.button) + " " +
                          std::to_string(m.keys));
        if (stopMouse) m.stopHandling = 1;
    }
    void mouseDown(platform::Control*, platform::MouseEvent& m) { mouse("mdown", m); }
    void mouseUp(platform::Control*, platform::MouseEvent& m) { mouse("mup", m); }
    void mouseMove(platform::Control*, platform::MouseEvent& m) { mouse("mmove", m); }
    void mouseWheel(platform::Control*, platform::MouseEvent& m) { mouse("wheel", m); }
    void mouseDblClick(platform::Control*, platform::MouseEvent& m) { mouse("dbl", m); }
    void enter(platform::Control*) { entries.push_back("enter"); }
    void leave(platform::Control*) { entries.push_back("leave"); }
};

}  // namespace probes
