// The auxiliary library's BMP loader for the runtime, over SDL's BMP reader.
#include "platform/AuxImage.h"

#include "platform/internal/ImageRecord.h"

#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

using platform::internal::IsAcceptableImageSize;

// The parts of the file and info headers the size checks need.
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kCoreHeaderBytes = 12;   // OS/2 header: 16-bit sizes
constexpr std::size_t kInfoHeaderBytes = 40;   // and every later Windows header
constexpr std::size_t kProbeBytes = kFileHeaderBytes + kInfoHeaderBytes;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr int kRowAlignment = 4;

struct BmpHeader {
    long long fileBytes = 0;
    std::uint32_t pixelOffset = 0;
    int width = 0;
    int height = 0;  // negative: stored top-down
    int bitsPerPixel = 0;
    std::uint32_t compression = kUncompressed;
};

std::uint32_t Read32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Read16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The header from the first bytes of the source; `sourceBytes` is its whole size.
bool ParseHeader(const unsigned char* bytes, std::size_t got, long long sourceBytes, BmpHeader& header)
{
    if (got < kFileHeaderBytes + kCoreHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    header.fileBytes = sourceBytes;
    header.pixelOffset = Read32(bytes + 10);
    const unsigned char* info = bytes + kFileHeaderBytes;
    const std::uint32_t infoSize = Read32(info);
    if (infoSize == kCoreHeaderBytes) {
        header.width = Read16(info + 4);
        header.height = Read16(info + 6);
        header.bitsPerPixel = Read16(info + 10);
        return true;
    }
    if (infoSize < kInfoHeaderBytes || got < kProbeBytes)
        return false;
    header.width = static_cast<std::int32_t>(Read32(info + 4));
    header.height = static_cast<std::int32_t>(Read32(info + 8));
    header.bitsPerPixel = Read16(info + 14);
    header.compression = Read32(info + 16);
    return true;
}

// Leaves the source at its start, where SDL's reader begins.
bool ReadHeader(SDL_RWops* source, BmpHeader& header)
{
    const Sint64 sourceBytes = SDL_RWsize(source);
    if (sourceBytes < 0)
        return false;
    unsigned char bytes[kProbeBytes] = {};
    const std::size_t got = SDL_RWread(source, bytes, 1, kProbeBytes);
    return SDL_RWseek(source, 0, RW_SEEK_SET) == 0 && ParseHeader(bytes, got, sourceBytes, header);
}

// Checked before SDL allocates anything: the size, and for pictures stored
// as plain rows, that the file holds every row.
bool IsWholeAcceptableBmp(const BmpHeader& header)
{
    const long long height = header.height < 0 ? -static_cast<long long>(header.height) : header.height;
    if (!IsAcceptableImageSize(header.width, height))
        return false;
    if (header.compression != kUncompressed && header.compression != kBitFields)
        return true;
    const long long rowBits = static_cast<long long>(header.width) * header.bitsPerPixel;
    const long long rowBytes = (rowBits + kRowAlignment * 8 - 1) / (kRowAlignment * 8) * kRowAlignment;
    return header.bitsPerPixel > 0 && header.pixelOffset + rowBytes * height <= header.fileBytes;
}


// The RGB record of a surface SDL decoded; the surface is freed.
AUX_RGBImageRec* RecordOf(SDL_Surface* loaded)
{
    if (!loaded)
        return nullptr;
    // RGB24 is byte order R, G, B whatever the machine's endianness.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb)
        return nullptr;
    AUX_RGBImageRec* record = nullptr;
    if (IsAcceptableImageSize(rgb->w, rgb->h))
        record = platform::internal::NewImageRecord(rgb->w, rgb->h, static_cast<const unsigned char*>(rgb->pixels),
                                                    rgb->pitch);
    SDL_FreeSurface(rgb);
    return record;
}

// A file and bytes in memory go the same way; the source is closed.
AUX_RGBImageRec* DecodeFrom(SDL_RWops* source)
{
    if (!source)
        return nullptr;
    BmpHeader header;
    AUX_RGBImageRec* record = nullptr;
    if (ReadHeader(source, header) && IsWholeAcceptableBmp(header))
        record = RecordOf(SDL_LoadBMP_RW(source, 0));
    SDL_RWclose(source);
    return record;
}

void ReportUnreadable(const std::string& path)
{
    // The path is data, never a format: it may hold '%'.
    ::MessageBox(nullptr, "Failed to open DIB file " + path + ".", "Error", MB_OK);
}

}  // namespace

AUX_RGBImageRec* platform::internal::DecodeBmpBytes(std::string_view bytes)
{
    // SDL counts a memory source's bytes in an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return nullptr;
    return DecodeFrom(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

AUX_RGBImageRec* auxDIBImageLoad(const std::string& path)
{
    AUX_RGBImageRec* record = DecodeFrom(SDL_RWFromFile(NormalizeSeparators(path).c_str(), "rb"));
    if (!record)
        ReportUnreadable(path);
    return record;
}
