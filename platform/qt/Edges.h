// The three-dimensional edges of the extended window style on a QFrame, for the
// layer's static text and paint box. These two kinds draw no single-line border:
// the configurator's frame shape and its labels carry the flat-border setting yet
// show no line of their own (an auto-sized label, text plus one pixel, would lose
// its last column to one).
#pragma once

#include <QFrame>
#include <cstdint>

namespace platform {

void applyEdges(QFrame* frame, std::uint32_t exStyle);

}  // namespace platform
