#include "picture.h"

#include "com_scope.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Releases a COM interface when it goes.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (p_)
            p_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    T** out() { return &p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

std::optional<Picture> decode(const BYTE* data, DWORD size) {
    // WIC is COM, whoever called.
    ComScope com;
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()))))
        return std::nullopt;
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), size)))
        return std::nullopt;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.out())))
        return std::nullopt;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.out())))
        return std::nullopt;
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 16384 ||
        height > 16384)
        return std::nullopt;
    Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<size_t>(width) * height);
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height,
                                     reinterpret_cast<BYTE*>(picture.pixels.data()))))
        return std::nullopt;
    return picture;
}

} // namespace

std::optional<Picture> loadPngResource(HMODULE module, int id) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found)
        return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const auto* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!data || size == 0)
        return std::nullopt;
    return decode(data, size);
}

Picture scaledPicture(const Picture& picture, int width, int height) {
    if (width == picture.width && height == picture.height)
        return picture;
    Picture result;
    result.width = std::max(width, 1);
    result.height = std::max(height, 1);
    result.pixels.resize(static_cast<size_t>(result.width) * static_cast<size_t>(result.height));
    if (picture.pixels.empty())
        return result;
    // Each target pixel's centre mapped back into the source, and the four
    // source pixels around it mixed; premultiplied colours mix without halos.
    const double sx = static_cast<double>(picture.width) / result.width;
    const double sy = static_cast<double>(picture.height) / result.height;
    for (int y = 0; y < result.height; ++y) {
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, picture.height - 1.0);
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, picture.height - 1);
        const double wy = fy - y0;
        for (int x = 0; x < result.width; ++x) {
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, picture.width - 1.0);
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, picture.width - 1);
            const double wx = fx - x0;
            const std::uint32_t corners[4] = {picture.at(x0, y0), picture.at(x1, y0),
                                              picture.at(x0, y1), picture.at(x1, y1)};
            const double weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
            std::uint32_t mixed = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                double channel = 0;
                for (int i = 0; i < 4; ++i)
                    channel += weights[i] * ((corners[i] >> shift) & 0xFF);
                mixed |= static_cast<std::uint32_t>(std::lround(std::min(channel, 255.0))) << shift;
            }
            result.pixels[static_cast<size_t>(y) * static_cast<size_t>(result.width) +
                          static_cast<size_t>(x)] = mixed;
        }
    }
    return result;
}

HBITMAP createPictureBitmap(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits)
        std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof(std::uint32_t));
    return bitmap;
}

Picture opaqueOverKey(const Picture& picture, COLORREF key) {
    // In a DIB's BGRA word: blue in the low byte.
    const std::uint32_t keyPixel =
        0xFF000000u | (static_cast<std::uint32_t>(GetRValue(key)) << 16) |
        (static_cast<std::uint32_t>(GetGValue(key)) << 8) | GetBValue(key);
    Picture result = picture;
    for (std::uint32_t& pixel : result.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha < 128) {
            pixel = keyPixel;
            continue;
        }
        std::uint32_t opaque = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t channel = (pixel >> shift) & 0xFF;
            opaque |= std::min<std::uint32_t>((channel * 255 + alpha / 2) / alpha, 255) << shift;
        }
        if (opaque == keyPixel)
            opaque ^= 1; // blue one step off
        pixel = opaque;
    }
    return result;
}
