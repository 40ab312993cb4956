// The real configurator window (offscreen) against an independent model. A seeded
// random sequence of keystrokes goes into the five input fields of the top-level
// scheme; after every keystroke the code field, the string list and the correction
// in seconds per day must equal what plain arithmetic computes from the fields'
// texts, the correction field holds at most three characters and every field holds
// a number or an unfinished one. On a mismatch the test prints the seed and the
// shortest keystroke sequence it found by replaying shorter sequences on fresh
// schemes.
//
// WINDOW_MODEL_SEEDS (default 3) and WINDOW_MODEL_ACTIONS (default 3000) make longer
// runs; WINDOW_MODEL_FIRST_SEED (default 1) picks where the seeds start.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/System.h"
#include "scheme/zoMainForm_24D3F90.h"
#include "tests/support/GuiDriver.h"

namespace {

constexpr int fieldCount = 5;
constexpr int correctionField = 4;
const char* const fieldNames[fieldCount] = {"days", "hours", "minutes", "seconds", "correction"};

// --- the model: plain arithmetic on the fields' texts ----------------------

// Decimal digits reduced to 32 bits with wrap-around; nothing for an empty text or
// any other character.
std::optional<std::uint32_t> decimalValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

std::optional<std::uint32_t> hexValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16u + digit;
    }
    return value;
}

// A signed field: one optional prefix "+", "-", "$" or "0x" (either case of the x).
std::optional<std::uint32_t> signedValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (text[0] == '+') return decimalValue(text.substr(1));
    if (text[0] == '-') {
        const auto magnitude = decimalValue(text.substr(1));
        if (!magnitude) return std::nullopt;
        return 0u - *magnitude;
    }
    if (text[0] == '$') return hexValue(text.substr(1));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return hexValue(text.substr(2));
    return decimalValue(text);
}

bool isUnfinishedSigned(const std::string& text) {
    return text == "-" || text == "+" || text == "$" || text == "0x" || text == "0X";
}

// Upper-case hex with at least `digits` digits; a 32-bit value never has more than 8.
std::string hexText(std::uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, static_cast<unsigned>(value));
    return buffer;
}

// A real as the window writes it: 15 significant digits, no exponent, no trailing
// zeros after the point.
std::string realText(double value) {
    if (value == 0.0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));  // d.dddddddddddddde+XX
    const std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 14);
    const int e = std::atoi(std::strchr(buffer, 'e') + 1) + 1;  // digits before the point
    std::string text;
    if (e >= 15) {
        text = digits + std::string(static_cast<std::size_t>(e - 15), '0');
    } else {
        text = e > 0 ? digits.substr(0, static_cast<std::size_t>(e)) + "." +
                           digits.substr(static_cast<std::size_t>(e))
                     : "0." + std::string(static_cast<std::size_t>(-e), '0') + digits;
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return value < 0 ? "-" + text : text;
}

struct Expected {
    std::string code;
    std::vector<TText> lines;
    std::string secondsPerDay;  // the correction's label
};

// values: days, hours, minutes, seconds (32-bit as typed), correction (32-bit).
Expected expectedFor(const std::array<std::uint32_t, fieldCount>& values) {
    const std::uint32_t cycle =
        86400u * values[0] + 3600u * values[1] + 60u * values[2] + values[3];
    // The code holds the correction negated, plus 32768, in 32-bit wrap-around; a value
    // that does not fit into four digits is written with all the digits it needs.
    const std::uint32_t correction = (0u - values[correctionField]) + 32768u;
    const std::string cycleText = hexText(cycle, 8);
    const std::string correctionText = hexText(correction, 4);

    // Eight bytes; a longer code text is cut at 16 digits.
    const std::string bytes = (cycleText + "00" + correctionText + "FF").substr(0, 16);
    std::string record = ":10420000";
    std::uint32_t sum = 0x10 + 0x42;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::string pair = bytes.substr(i, 2);
        record += pair + "00";
        sum += *hexValue(pair);
    }
    record += hexText((256u - sum % 256u) % 256u, 2);

    Expected e;
    e.code = cycleText + "  00  " + correctionText;
    e.lines = {platform::utf8ToCp1251("Замените эти строки в файле прошивки Quorvel"), record,
               ":00000001FF"};
    e.secondsPerDay =
        realText(static_cast<double>(static_cast<std::int32_t>(values[correctionField])) * 2.6367);
    return e;
}

// --- the actions ------------------------------------------------------------

struct Action {
    int field;         // the field that has the keyboard focus for this keystroke
    std::int32_t key;  // a virtual-key code
    char character;    // 0: a key without text
    std::uint32_t shift;
    std::string pasted;  // for Ctrl+V: what the clipboard holds
};

namespace vk = platform::vk;

std::string describe(const Action& a) {
    std::ostringstream out;
    out << fieldNames[a.field] << ": ";
    if ((a.shift & platform::keyControl) != 0) out << "Ctrl+";
    if ((a.shift & platform::keyShift) != 0) out << "Shift+";
    if (a.character != 0) {
        out << '\'' << a.character << '\'';
        return out.str();
    }
    switch (a.key) {
        case vk::back:
            out << "Backspace";
            break;
        case vk::del:
            out << "Delete";
            break;
        case gui::vk::home:
            out << "Home";
            break;
        case gui::vk::end:
            out << "End";
            break;
        case vk::left:
            out << "Left";
            break;
        case vk::right:
            out << "Right";
            break;
        case vk::enter:
            out << "Enter";
            break;
        case vk::tab:
            out << "Tab";
            break;
        case 'A':
            out << "A";
            break;
        case 'Z':
            out << "Z";
            break;
        case 'V':
            out << "V (clipboard \"" << a.pasted << "\")";
            break;
        default:
            out << "key " << static_cast<int>(a.key);
            break;
    }
    return out.str();
}

// Digits dominate so that numbers grow (and wrap); the rest are the characters a
// field must refuse or take as the start of a number, the editing keys, undo and
// redo, and pasting a short text.
std::vector<Action> randomActions(std::uint32_t seed, int count) {
    std::mt19937 random(seed);
    auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::string signs = "-+$xX";
    const std::string others = "aAfFgz. ";
    std::vector<Action> actions;
    int field = below(fieldCount);
    for (int i = 0; i < count; ++i) {
        if (below(10) == 0) field = below(fieldCount);  // the user moves to another field
        Action a{field, 0, 0, 0, {}};
        const int roll = below(110);
        auto character = [&a](char c) { a.character = c; };
        if (roll < 34) {
            character(static_cast<char>('0' + below(10)));
        } else if (roll < 44) {
            character(signs[static_cast<std::size_t>(below(static_cast<int>(signs.size())))]);
        } else if (roll < 50) {
            character(others[static_cast<std::size_t>(below(static_cast<int>(others.size())))]);
        } else if (roll < 60) {
            a.key = vk::back;
        } else if (roll < 66) {
            a.key = vk::del;
        } else if (roll < 72) {
            a.key = below(2) == 0 ? gui::vk::home : gui::vk::end;
        } else if (roll < 80) {
            a.key = below(2) == 0 ? vk::left : vk::right;
        } else if (roll < 88) {
            const std::int32_t keys[] = {vk::left, vk::right, gui::vk::home, gui::vk::end};
            a.key = keys[below(4)];
            a.shift = platform::keyShift;
        } else if (roll < 93) {
            a.key = 'A';
            a.shift = platform::keyControl;
        } else if (roll < 97) {
            a.key = vk::enter;
        } else if (roll < 100) {
            a.key = vk::tab;
            if (below(2) != 0) a.shift = platform::keyShift;  // back to the previous field
        } else if (roll < 106) {
            a.key = 'Z';  // undo, or redo with Shift
            a.shift =
                below(3) == 0 ? platform::keyControl | platform::keyShift : platform::keyControl;
        } else {
            a.key = 'V';
            a.shift = platform::keyControl;
            const std::string alphabet = "0123456789-+$xXaF";
            for (int n = 1 + below(4); n > 0; --n)
                a.pasted +=
                    alphabet[static_cast<std::size_t>(below(static_cast<int>(alphabet.size())))];
        }
        actions.push_back(a);
    }
    return actions;
}

// --- one run on a fresh scheme ---------------------------------------------

class Session {
public:
    Session() {
        scheme_ = std::make_unique<TClassMainForm_24D3F90>();
        scheme_->mainForm->startScheme();
        fields_ = {scheme_->daysEdit->getControl(), scheme_->hoursEdit->getControl(),
                   scheme_->minutesEdit->getControl(), scheme_->secondsEdit->getControl(),
                   scheme_->correctionEdit->getControl()};
        lastValid_.fill(0);
    }
    ~Session() {
        scheme_.reset();
        mainScheme = nullptr;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool started() {
        return gui::pumpUntil([this] { return code() == "00000000  00  8000"; });
    }

    void perform(const Action& a) {
        platform::Control& field = *fields_[static_cast<std::size_t>(a.field)];
        if (!field.hasFocus()) field.setFocus();
        if (!a.pasted.empty()) gui::setClipboardText(a.pasted);
        if (a.character != 0)
            gui::typeText(field, std::string(1, a.character));
        else
            gui::pressKey(field, a.key, a.shift);
    }

    // Empty when the window agrees with the model, else what differs.
    std::string check() {
        std::ostringstream problems;
        std::array<std::string, fieldCount> texts;
        for (int i = 0; i < fieldCount; ++i) {
            texts[static_cast<std::size_t>(i)] =
                gui::shownText(*fields_[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i < fieldCount; ++i) {
            const std::string& text = texts[static_cast<std::size_t>(i)];
            const bool isCorrection = i == correctionField;
            const auto value = isCorrection ? signedValue(text) : decimalValue(text);
            if (value) {
                lastValid_[static_cast<std::size_t>(i)] = *value;
            } else if (!isCorrection || !isUnfinishedSigned(text)) {
                problems << fieldNames[i] << " field holds \"" << text
                         << "\", neither a number nor an unfinished one\n";
            }
        }
        if (texts[correctionField].size() > 3)
            problems << "correction field holds \"" << texts[correctionField]
                     << "\", more than three characters\n";

        const Expected expected = expectedFor(lastValid_);
        const std::string shown = code();
        if (shown != expected.code)
            problems << "code field \"" << shown << "\", model \"" << expected.code << "\"\n";
        const std::string label = gui::shownText(*scheme_->correctionSecondsLabel->getControl());
        if (label != expected.secondsPerDay)
            problems << "seconds per day \"" << label << "\", model \"" << expected.secondsPerDay
                     << "\"\n";
        const std::vector<TText>& lines = scheme_->lineList->lines();
        if (lines != expected.lines) {
            problems << "list {";
            for (const TText& l : lines) problems << " \"" << platform::cp1251ToUtf8(l) << '"';
            problems << " }, model record \"" << expected.lines[1] << "\"\n";
        }
        if (!problems.str().empty()) {
            problems << "fields:";
            for (int i = 0; i < fieldCount; ++i)
                problems << ' ' << fieldNames[i] << "=\"" << texts[static_cast<std::size_t>(i)]
                         << '"';
            problems << '\n';
        }
        return problems.str();
    }

private:
    std::string code() { return gui::shownText(*scheme_->codeEdit->getControl()); }

    std::unique_ptr<TClassMainForm_24D3F90> scheme_;
    std::array<platform::Control*, fieldCount> fields_{};
    std::array<std::uint32_t, fieldCount> lastValid_{};
};

struct Outcome {
    bool failed = false;
    std::size_t step = 0;  // index of the failing action
    std::string problem;
};

Outcome replay(const std::vector<Action>& actions) {
    Session session;
    if (!session.started()) return {true, 0, "the start-up tick never computed the code\n"};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        session.perform(actions[i]);
        std::string problem = session.check();
        if (!problem.empty()) return {true, i, problem};
    }
    return {};
}

// Drops chunks of actions, halving the chunk size, as long as the shorter sequence
// still fails; bounded so that a failing run still ends soon.
std::vector<Action> shrink(std::vector<Action> failing) {
    int replays = 0;
    constexpr int maxReplays = 400;
    for (std::size_t chunk = failing.size() / 2; chunk >= 1 && replays < maxReplays; chunk /= 2) {
        std::size_t start = 0;
        while (start < failing.size() && replays < maxReplays) {
            std::vector<Action> candidate(failing.begin(),
                                          failing.begin() + static_cast<long>(start));
            const std::size_t end = std::min(failing.size(), start + chunk);
            candidate.insert(candidate.end(), failing.begin() + static_cast<long>(end),
                             failing.end());
            ++replays;
            const Outcome outcome = replay(candidate);
            if (outcome.failed) {
                candidate.resize(outcome.step + 1);
                failing = candidate;
            } else {
                start += chunk;
            }
        }
    }
    return failing;
}

int environmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::atoi(text);
}

TEST(WindowModel, RandomKeystrokesKeepTheCodeAndTheListInStepWithTheFields) {
    const int seeds = environmentNumber("WINDOW_MODEL_SEEDS", 3);
    const int count = environmentNumber("WINDOW_MODEL_ACTIONS", 3000);
    const int first = environmentNumber("WINDOW_MODEL_FIRST_SEED", 1);
    for (int s = 0; s < seeds; ++s) {
        const auto seed = static_cast<std::uint32_t>(first + s);
        std::vector<Action> actions = randomActions(seed, count);
        const Outcome outcome = replay(actions);
        if (!outcome.failed) continue;
        actions.resize(outcome.step + 1);
        const std::vector<Action> shortest = shrink(actions);
        const Outcome last = replay(shortest);
        std::ostringstream report;
        report << "seed " << seed << ": failed at action " << outcome.step + 1 << " of " << count
               << "\n"
               << outcome.problem << "shortest sequence found (" << shortest.size()
               << " keystrokes):\n";
        for (const Action& a : shortest) report << "  " << describe(a) << '\n';
        report << "which ends with:\n" << last.problem;
        ADD_FAILURE() << report.str();
        return;
    }
}

}  // namespace
