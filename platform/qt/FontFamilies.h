// The installed family a control's face name is drawn in. The programs name the
// faces of Windows ("MS Sans Serif", "Arial"); where such a face is not installed,
// Qt would ask fontconfig for substitutes once for every font and every script it
// lays out (each question runs fontconfig's whole configuration), so the backend
// resolves each face name once and hands Qt the installed family. The control keeps
// the face name its element set (platform::FontDesc); only the widget's font
// carries the family.
#pragma once

#include <QString>
#include <string_view>

namespace platform::qt {

// The face itself when it is installed; else its metric-compatible substitute when
// that is installed (Liberation for Arial, Times New Roman and Courier New); else
// the family fontconfig draws the face in; else the face name as it is.
QString installedFamilyOf(std::string_view faceName);

}  // namespace platform::qt
