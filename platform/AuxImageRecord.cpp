// Freeing the records both BMP loaders hand out.
#include "platform/AuxImage.h"

#include <cstdlib>

void auxFreeImage(AUX_RGBImageRec* image)
{
    if (!image)
        return;
    // Allocated with malloc, so that code freeing them with free() works too.
    std::free(image->data);
    std::free(image);
}
