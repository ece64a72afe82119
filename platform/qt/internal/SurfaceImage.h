// Platform-internal: the Qt image behind a PixelSurface.
#pragma once

#include "platform/qt/Surface.h"

#include <QImage>

namespace platform {

struct PixelSurface::Impl {
    QImage image;  // QImage::Format_RGB32, which QPainter's raster operations need
};

inline QImage& NativeImage(PixelSurface& s) { return s.impl().image; }
inline QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQRgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

}  // namespace platform
