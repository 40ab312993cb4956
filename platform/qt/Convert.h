// The layer's values at the Qt edge: code page 1251 text, colours, fonts and icons.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Control.h"
#include "platform/Form.h"

namespace platform {

// Text at the toolkit edge: the system's text is code page 1251 bytes.
QString fromCp1251(std::string_view text);
std::string toCp1251(const QString& text);

// A colour of the system (0x00BBGGRR or a system colour) as a QColor.
QColor toQColor(std::uint32_t color);

// A control's font description on top of a base font.
QFont toQFont(const FontDesc& desc, const QFont& base);

// Icons known to the layer by handle.
IconHandle registerIcon(const QIcon& icon);
QIcon iconFromHandle(IconHandle icon);

}  // namespace platform
