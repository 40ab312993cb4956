// Edges of static texts and paint boxes; the outermost look wins where a QFrame
// can draw only one frame.
#include "platform/qt/Edges.h"

#include "platform/Control.h"

namespace platform {

void applyEdges(QFrame* frame, std::uint32_t exStyle) {
    if (frame == nullptr) return;
    if ((exStyle & wsEx::dlgModalFrame) != 0) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setLineWidth((exStyle & wsEx::clientEdge) != 0 ? 4 : 2);
    } else if ((exStyle & wsEx::clientEdge) != 0) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(2);
    } else if ((exStyle & wsEx::staticEdge) != 0) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(1);
    } else {
        frame->setFrameStyle(QFrame::NoFrame);
    }
}

}  // namespace platform
