#include "platform/AuxImage.h"

#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImageBytes = 256LL * 1024 * 1024;  // of the RGB result
constexpr int kBytesPerPixel = 3;
// The reader decodes into 32-bit pixels before the RGB conversion.
constexpr int kDecodeLimitMiB = static_cast<int>(kMaxImageBytes * 4 / kBytesPerPixel / (1024 * 1024)) + 1;
const QByteArray kBmpSignature = QByteArrayLiteral("BM");

bool IsAcceptableSize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    return static_cast<long long>(width) * height * kBytesPerPixel <= kMaxImageBytes;
}

// The size from the header, before any pixel is decoded. The reader reports a
// top-down picture with a negative height; an unknown size (-1, -1) is refused.
bool IsAcceptableHeaderSize(QSize size)
{
    return IsAcceptableSize(size.width(), std::abs(size.height()));
}

// The file as the decoder reads it, noting when the decoder asks for bytes
// past the end: the toolkit's BMP reader passes over a short file silently and
// leaves the rest of the picture undefined.
class TruncationWatch : public QFile {
public:
    using QFile::QFile;
    void Arm() { m_armed = true; }
    bool RanShort() const { return m_ranShort; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 got = QFile::readData(data, maxSize);
        if (m_armed && got < maxSize)
            m_ranShort = true;
        return got;
    }

private:
    bool m_armed = false;
    bool m_ranShort = false;
};

// A null image for anything that is not a whole, readable BMP of an acceptable
// size; the size is checked before the pixels are decoded.
QImage DecodeBmp(const std::string& path)
{
    TruncationWatch file(QString::fromStdString(NormalizeSeparators(path)));
    // Unbuffered, so each read of the decoder reaches the watch as it was asked.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.peek(kBmpSignature.size()) != kBmpSignature)
        return {};
    QImageReader reader(&file);
    reader.setAllocationLimit(kDecodeLimitMiB);
    if (!reader.canRead() || reader.format() != "bmp" || !IsAcceptableHeaderSize(reader.size()))
        return {};
    file.Arm();
    QImage image = reader.read();
    if (image.isNull() || file.RanShort() || !IsAcceptableSize(image.width(), image.height()))
        return {};
    return image.convertToFormat(QImage::Format_RGB888);
}

// Rows bottom-up and unpadded, as the auxiliary library hands them out.
AUX_RGBImageRec* ToRecord(const QImage& rgb)
{
    const std::size_t rowBytes = static_cast<std::size_t>(rgb.width()) * kBytesPerPixel;
    const std::size_t rows = static_cast<std::size_t>(rgb.height());
    auto* data = static_cast<unsigned char*>(std::malloc(rowBytes * rows));
    auto* record = static_cast<AUX_RGBImageRec*>(std::malloc(sizeof(AUX_RGBImageRec)));
    if (!data || !record) {
        std::free(data);
        std::free(record);
        return nullptr;
    }
    for (std::size_t row = 0; row < rows; ++row)
        std::memcpy(data + row * rowBytes, rgb.constScanLine(static_cast<int>(rows - 1 - row)), rowBytes);
    record->sizeX = rgb.width();
    record->sizeY = rgb.height();
    record->data = data;
    return record;
}

void ReportUnreadable(const std::string& path)
{
    // The path is data, never a format: it may hold '%'.
    ::MessageBox(nullptr, "Failed to open DIB file " + path + ".", "Error", MB_OK);
}

}  // namespace

AUX_RGBImageRec* auxDIBImageLoad(const std::string& path)
{
    const QImage rgb = DecodeBmp(path);
    AUX_RGBImageRec* record = rgb.isNull() ? nullptr : ToRecord(rgb);
    if (!record)
        ReportUnreadable(path);
    return record;
}
