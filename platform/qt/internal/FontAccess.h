// Platform-internal: the Qt font behind a CFont, for controls and text drawing.
#pragma once

#include "platform/qt/Gdi.h"

#include <QFont>

namespace platform::internal {

// Exact pixel size and no anti-aliasing, as the classic desktop drew text.
QFont ToQFont(const platform::FontDescription& description);
QFont ToQFont(const CFont& font);

}  // namespace platform::internal
