#include "platform/AuxImage.h"

#include "platform/internal/ImageRecord.h"

#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdlib>
#include <cstring>

namespace {

using platform::internal::IsAcceptableImageSize;
using platform::internal::kImageBytesPerPixel;
using platform::internal::kMaxImageBytes;
// The reader decodes into 32-bit pixels before the RGB conversion.
constexpr int kDecodeLimitMiB = static_cast<int>(kMaxImageBytes * 4 / kImageBytesPerPixel / (1024 * 1024)) + 1;
const QByteArray kBmpSignature = QByteArrayLiteral("BM");
const QByteArray kBmpFormat = QByteArrayLiteral("bmp");


// The size from the header, before any pixel is decoded. The reader reports a
// top-down picture with a negative height; an unknown size (-1, -1) is refused.
bool IsAcceptableHeaderSize(QSize size)
{
    return IsAcceptableImageSize(size.width(), std::abs(size.height()));
}

// A file up to this size is read in one go and decoded from memory: a level
// opens dozens of small pictures, and the decoder's many small reads each
// cost a system call. A larger one is decoded as it is read.
constexpr qint64 kWholeReadBytes = 16LL * 1024 * 1024;

// The bytes as the decoder reads them, noting when the decoder asks for bytes
// past the end: the toolkit's BMP reader passes over a short file silently and
// leaves the rest of the picture undefined.
template <class Device>
class TruncationWatch : public Device {
public:
    using Device::Device;
    void Arm() { m_armed = true; }
    bool RanShort() const { return m_ranShort; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 got = Device::readData(data, maxSize);
        if (m_armed && got < maxSize)
            m_ranShort = true;
        return got;
    }

private:
    bool m_armed = false;
    bool m_ranShort = false;
};

// A null image unless `device` holds a whole, readable BMP of an acceptable
// size; the size is checked before the pixels are decoded.
template <class Device>
QImage DecodeBmpFrom(TruncationWatch<Device>& device)
{
    if (device.peek(kBmpSignature.size()) != kBmpSignature)
        return {};
    // Named, so that the reader goes straight to its BMP decoder instead of
    // asking every image plugin whether it knows the file.
    QImageReader reader(&device, kBmpFormat);
    reader.setAllocationLimit(kDecodeLimitMiB);
    if (!reader.canRead() || reader.format() != kBmpFormat || !IsAcceptableHeaderSize(reader.size()))
        return {};
    device.Arm();
    QImage image = reader.read();
    if (image.isNull() || device.RanShort() || !IsAcceptableImageSize(image.width(), image.height()))
        return {};
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage DecodeBmp(const std::string& path)
{
    TruncationWatch<QFile> file(QString::fromStdString(NormalizeSeparators(path)));
    // Unbuffered, so each read of the decoder reaches the watch as it was asked.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    if (file.size() > kWholeReadBytes)
        return DecodeBmpFrom(file);
    QByteArray bytes = file.readAll();
    TruncationWatch<QBuffer> memory(&bytes);
    memory.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return DecodeBmpFrom(memory);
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
    AUX_RGBImageRec* record = rgb.isNull() ? nullptr : platform::internal::NewImageRecord(rgb.width(), rgb.height(), rgb.constBits(), rgb.bytesPerLine());
    if (!record)
        ReportUnreadable(path);
    return record;
}
