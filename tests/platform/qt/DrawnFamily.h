// The family Qt itself draws a face name in, installed or not: what a widget given
// that face must show, whichever family the layer hands Qt for it.
#pragma once

#include <QFont>
#include <QFontInfo>
#include <QString>

inline QString drawnFamily(const QString& face) { return QFontInfo(QFont(face)).family(); }
inline QString drawnFamily(const QFont& font) { return QFontInfo(font).family(); }
