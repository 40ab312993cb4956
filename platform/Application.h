// The toolkit session of the process and the application object.
//
// Toolkit starts the GUI toolkit once per process (the program's main or a test's
// main makes one) and installs the runtime's screen-resolution and owner-window
// sources. The application object stands for the program: the first form element
// creates it, forms without a parent belong to it, its caption and icon follow the
// main form, it asks the end-of-session handler when the session manager wants to
// end the session, and it runs the message loop. When the loop ends, or the object
// is destroyed, every form goes with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"
#include "platform/Form.h"

namespace platform {

class ApplicationDriver;
class EventLoop;

class Toolkit {
public:
    // argc and argv must outlive the toolkit.
    Toolkit(int& argc, char** argv);
    ~Toolkit();
    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    static bool exists();
    // Starts the toolkit with the program's name alone when nobody has started it;
    // that session lasts until the process ends.
    static void ensure();
};

class Application {
public:
    static Application* instance();  // null while none exists
    // Creates the object (starting the toolkit if needed) unless one exists.
    static Application* create();
    // Destroys every form of the application and then the object itself.
    static void destroy();

    std::string caption() const { return caption_; }
    void setCaption(std::string_view caption) { caption_ = caption; }
    IconHandle icon() const { return icon_; }
    void setIcon(IconHandle icon);
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    std::int32_t left() const { return left_; }
    std::int32_t top() const { return top_; }
    std::int32_t width() const { return width_; }
    void setPosition(std::int32_t left, std::int32_t top);
    void setWidth(std::int32_t width) { width_ = width; }
    // wsEx::toolWindow removes the program's taskbar entry (the main form becomes a
    // tool window).
    std::uint32_t exStyle() const { return exStyle_; }
    void setExStyle(std::uint32_t exStyle);

    // The form whose closing ends the program.
    Form* mainForm() const { return mainForm_; }
    void setMainForm(Form* form);
    const std::vector<Form*>& forms() const { return forms_; }
    // The form that last had the keyboard focus, else the first form; 0 if none.
    TWindowHandle ownerWindow() const;

    // Asked when the session manager wants to end the session; answers whether the
    // session may end. Without a handler it may.
    Callback<bool()> onEndSessionQuery;
    bool queryEndSession();

    // What a termination signal does: every open modal dialog (the save dialog, a
    // message box, a form shown modally) is cancelled as if the user had cancelled
    // it, so nothing it would have led to happens, and then the main form is closed
    // as the user would close it (without one, the loop ends).
    void closeForTermination();

    // Runs the message loop until terminate, then destroys every form.
    void run();
    // Ends the message loop (at once when it runs, else run returns at once).
    void terminate();
    bool terminated() const { return terminated_; }

    // Used by the layer.
    void addForm(Form* form);
    void removeForm(Form* form);
    void formFocused(Form* form);

private:
    Application() = default;
    ~Application();

    std::string caption_ = "App";
    IconHandle icon_ = 0;
    Form* mainForm_ = nullptr;
    Form* lastFocused_ = nullptr;
    std::vector<Form*> forms_;
    std::unique_ptr<ApplicationDriver> driver_;
    EventLoop* loop_ = nullptr;  // the running loop, if any
    std::uint32_t exStyle_ = 0;
    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t width_ = 0;
    bool visible_ = false;
    bool terminated_ = false;
};

}  // namespace platform
