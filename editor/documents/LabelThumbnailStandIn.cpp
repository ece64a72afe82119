// Not built yet: the reader of a library file's label. Until it is, every
// library item shows the placeholder: grey with a red border, its main
// diagonal and the line x + y = W.
#include "documents/PanelLibrary.h"

bool LabelThumbnail(const std::string&, unsigned char* rgba50x50)
{
    constexpr unsigned char kGrey = 200, kAlpha = 200, kRed = 255;
    const int w = kLabelSize;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < w; ++y) {
            const bool line = x + y == w || x == 0 || y == 0 || x == w - 1 || y == w - 1 || x == y;
            unsigned char* p = rgba50x50 + (x + y * w) * kLabelChannels;
            p[0] = line ? kRed : kGrey;
            p[1] = line ? 0 : kGrey;
            p[2] = line ? 0 : kGrey;
            p[3] = kAlpha;
        }
    }
    return false;
}
