// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "platform/render/ImageDecoder.h"
#include "platform/render/SdlDeleter.h"

namespace dravel::platform {
namespace {

// A 2 x 1 GIF: a white and a black pixel.
constexpr char kGifBytes[] =
    "GIF89a\x02\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
    ",\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0a\x00;";
// The length is passed because the bytes contain zeros: built from the pointer alone, the string
// would end after seven characters. The - 1 drops the literal's own terminator.
const std::string kGif(kGifBytes, sizeof kGifBytes - 1);

// A BMP of `w` x `h` as SDL writes it.
std::string Bmp(int w, int h) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, 0xFF3366FFu);
    // The memory stream cannot grow, so the buffer starts with room for the pixels plus 1024 bytes
    // for the headers: 1084 bytes for 5 x 3.
    std::string bytes(static_cast<size_t>(w * h * 4 + 1024), '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_SaveBMP_RW(surface.get(), out, 0);
    // The position after saving is the file's length, so it must be read before the stream is
    // closed. The 0 passed to the save call keeps the stream open for this.
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return bytes;
}

// `bytes` with a little-endian number of `count` bytes written at `at`.
std::string With(std::string bytes, size_t at, std::uint32_t value, size_t count) {
    // Lowest byte first: 5000 is 0x1388 and is stored as 88 13. The range from at to at + count
    // must lie inside the string, as nothing here checks it.
    for (size_t i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    int width;  // 0: refused
    int height;

    // GoogleTest finds this by argument lookup and prints the name in place of the struct's raw
    // contents.
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, ReadsGifAndBmpAndRefusesHugeHeadersBeforeDecoding) {
    const DecodeCase& c = GetParam();
    const DecodeResult result = ImageDecoder::DecodeNow(c.bytes);
    if (c.width == 0) {
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_NE(std::get<std::string>(result).find("too large"), std::string::npos)
            << std::get<std::string>(result);
        // A refusal holds a message and no image, so the checks below do not apply.
        return;
    }
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const DecodedImage>>(result))
        << std::get<std::string>(result);
    const auto& image = *std::get<std::shared_ptr<const DecodedImage>>(result);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    // Four bytes per pixel with no row padding: 5 x 3 gives 60.
    EXPECT_EQ(image.rgba.size(), static_cast<size_t>(c.width * c.height * 4));
}

// The patched offsets are the screen width after the GIF's six-byte signature, and the width and
// height in the BMP's info header. A negative BMP height means rows stored top down, so the limit
// has to hold for its magnitude too.
INSTANTIATE_TEST_SUITE_P(
    ImageDecoder, Decoding,
    ::testing::Values(DecodeCase{"Gif", kGif, 2, 1}, DecodeCase{"Bmp", Bmp(5, 3), 5, 3},
                      DecodeCase{"GifClaimingAHugeScreen", With(kGif, 6, 5000, 2), 0, 0},
                      DecodeCase{"BmpClaimingAHugeWidth", With(Bmp(5, 3), 18, 5000, 4), 0, 0},
                      DecodeCase{"BmpClaimingAHugeTopDownHeight",
                                 With(Bmp(5, 3), 22, static_cast<std::uint32_t>(-5000), 4), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dravel::platform
