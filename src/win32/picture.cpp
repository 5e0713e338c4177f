/*
 * Turns a PNG resource into premultiplied 32-bit pixels, and such pixels into a GDI bitmap.
 * Loading finds the resource's bytes in the module and passes them through a chain of WIC objects:
 * stream, decoder, first frame, format converter. Each needs the one before it, and a failure
 * along the chain gives an empty result. The bitmap is made in a separate call, so a caller can
 * scale the pixels in between.
 */
#include "picture.h"

#include "com_scope.h"

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstring>

namespace {

using elnuv::Picture;
using Microsoft::WRL::ComPtr;

std::optional<Picture> decode(const BYTE* data, DWORD size) {
    // WIC is COM, whoever called.
    ComScope com;
    // Declared after the COM scope, the pointers are released before it closes; released later,
    // they would call into COM already shut down.
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory))))
        return std::nullopt;
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.GetAddressOf())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), size)))
        return std::nullopt;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(
            stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.GetAddressOf())))
        return std::nullopt;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.GetAddressOf())))
        return std::nullopt;
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.GetAddressOf())) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    UINT width = 0;
    UINT height = 0;
    // The limit keeps the 32-bit byte count passed to CopyPixels from overflowing: 16384 x 4 x
    // 16384 is 1073741824.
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

std::optional<elnuv::Picture> loadPngResource(HMODULE module, int id) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found)
        return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    // Resource memory belongs to the module and needs no freeing; the WIC stream reads it in
    // place, without a copy.
    const auto* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!data || size == 0)
        return std::nullopt;
    return decode(data, size);
}

HBITMAP createPictureBitmap(const elnuv::Picture& picture) {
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
    // Rows of 32-bit pixels have no padding, so one copy fills them all: 3 x 2 pixels take 24
    // bytes. The picture must hold no more than width x height pixels, or the copy overruns the
    // section.
    if (bitmap && bits)
        std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof(std::uint32_t));
    return bitmap;
}
