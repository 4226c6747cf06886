// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
//
// Renders every SVG of a folder through SDL2_image (the loader the game uses)
// into one labelled PNG grid on a checkerboard, so that art can be reviewed at
// a glance: contact-sheet SPRITE_DIR OUT.png [CELL] [FONT.ttf]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Gathers the folder's .svg paths, sorts them, sizes one sheet to fit and then fills it cell by
// cell: checkerboard, picture, name. A picture that fails to load is reported and leaves its cell
// bare, while the rest are still drawn. The exit code is 2 for missing arguments, 1 if some
// picture failed and 0 otherwise.
constexpr int kMaxColumns = 8;
// Height of the strip below each cell that holds the file's name.
constexpr int kLabel = 18;

// Tiles are counted from the area's own corner, so each cell gets the same pattern. The last ones
// are cut to fit: a side of 152 takes 12 whole tiles and one of 8 pixels.
void FillChecker(SDL_Surface* sheet, SDL_Rect area) {
    constexpr int kTile = 12;
    for (int y = area.y; y < area.y + area.h; y += kTile) {
        for (int x = area.x; x < area.x + area.w; x += kTile) {
            const bool dark = ((x - area.x) / kTile + (y - area.y) / kTile) % 2 == 0;
            SDL_Rect tile{x, y, std::min(kTile, area.x + area.w - x),
                          std::min(kTile, area.y + area.h - y)};
            SDL_FillRect(sheet, &tile,
                         dark ? SDL_MapRGB(sheet->format, 200, 200, 205)
                              : SDL_MapRGB(sheet->format, 232, 232, 236));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SPRITE_DIR OUT.png [CELL] [FONT.ttf]\n", argv[0]);
        return 2;
    }
    const int cell = argc > 3 ? std::atoi(argv[3]) : 160;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the sheet's layout the same from run to run.
    std::sort(files.begin(), files.end());
    SDL_Init(0);
    TTF_Init();
    TTF_Font* font = argc > 4 ? TTF_OpenFont(argv[4], 11) : nullptr;
    // At least one column, so that an empty folder doesn't divide by zero below.
    const int kColumns = std::max(1, std::min(kMaxColumns, static_cast<int>(files.size())));
    // Rounds up: 17 files in 8 columns give (17 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(files.size()) + kColumns - 1) / kColumns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * cell, rows * (cell + kLabel),
                                                        32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 60, 60, 70));
    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // Leaves a 4 pixel margin on each side, so a cell of 160 has a 152 pixel picture area.
        const SDL_Rect area{col * cell + 4, row * (cell + kLabel) + 4, cell - 8, cell - 8};
        FillChecker(sheet, area);
        SDL_RWops* rw = SDL_RWFromFile(files[i].c_str(), "rb");
        SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, area.w, area.h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (picture == nullptr) {
            std::fprintf(stderr, "cannot load %s: %s\n", files[i].c_str(), IMG_GetError());
            ++failures;
        } else {
            // The loader keeps the picture's proportions, so it may be smaller than the area one
            // way and is centred: 152 by 76 sits 38 pixels down.
            SDL_Rect at{area.x + (area.w - picture->w) / 2, area.y + (area.h - picture->h) / 2,
                        picture->w, picture->h};
            // Blending lets the checkerboard show through transparent parts.
            SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(picture, nullptr, sheet, &at);
            SDL_FreeSurface(picture);
        }
        if (font != nullptr) {
            const std::string name = files[i].stem().string();
            SDL_Surface* text =
                TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Rect at{col * cell + 4, row * (cell + kLabel) + cell, text->w, text->h};
            SDL_BlitSurface(text, nullptr, sheet, &at);
            SDL_FreeSurface(text);
        }
    }
    IMG_SavePNG(sheet, argv[2]);
    std::printf("%zu pictures, %d failed -> %s\n", files.size(), failures, argv[2]);
    return failures == 0 ? 0 : 1;
}
