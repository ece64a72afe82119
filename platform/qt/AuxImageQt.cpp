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
#include <string_view>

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

    // A bogus header offset leads outside the bytes, where no pixels are.
    // Left to itself, a buffer refuses such a seek with a warning and the
    // decoder reads on from where it stood, taking wrong bytes for pixels.
    bool seek(qint64 pos) override
    {
        if (pos >= 0 && pos <= Device::size())
            return Device::seek(pos);
        if (m_armed)
            m_ranShort = true;
        return false;
    }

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

// A run-length picture need not reach every pixel, and the toolkit's reader
// leaves the pixels it skips as it found them: it is given a picture of the
// header's size and format to read into, cleared to palette index 0 as the
// runtime's reader clears its own.
QImage ClearedPicture(QImageReader& reader)
{
    const QSize size = reader.size();
    QImage picture(size.width(), std::abs(size.height()), reader.imageFormat());
    picture.fill(0);
    return picture;
}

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
    QImage image = ClearedPicture(reader);
    if (!reader.read(&image) || image.isNull() || device.RanShort() ||
        !IsAcceptableImageSize(image.width(), image.height()))
        return {};
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage DecodeBmpInMemory(const QByteArray& bytes)
{
    TruncationWatch<QBuffer> memory;
    memory.setData(bytes);
    memory.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return DecodeBmpFrom(memory);
}

QImage DecodeBmp(const std::string& path)
{
    TruncationWatch<QFile> file(QString::fromStdString(NormalizeSeparators(path)));
    // Unbuffered, so each read of the decoder reaches the watch as it was asked.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    if (file.size() > kWholeReadBytes)
        return DecodeBmpFrom(file);
    return DecodeBmpInMemory(file.readAll());
}

AUX_RGBImageRec* RecordOf(const QImage& rgb)
{
    return rgb.isNull() ? nullptr
                        : platform::internal::NewImageRecord(rgb.width(), rgb.height(), rgb.constBits(),
                                                             rgb.bytesPerLine());
}

void ReportUnreadable(const std::string& path)
{
    // The path is data, never a format: it may hold '%'.
    ::MessageBox(nullptr, "Failed to open DIB file " + path + ".", "Error", MB_OK);
}

}  // namespace

AUX_RGBImageRec* platform::internal::DecodeBmpBytes(std::string_view bytes)
{
    // The decoder only reads: the bytes are lent, not copied.
    return RecordOf(DecodeBmpInMemory(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

AUX_RGBImageRec* auxDIBImageLoad(const std::string& path)
{
    AUX_RGBImageRec* record = RecordOf(DecodeBmp(path));
    if (!record)
        ReportUnreadable(path);
    return record;
}
