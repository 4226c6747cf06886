// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
//
// Rasterises an SVG through SDL2_image (the loader the game uses) into a
// square PNG, for the launcher icon's fixed sizes: icon-raster IN.svg OUT.png SIZE

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icon-raster IN.svg OUT.png SIZE\n");
        return EXIT_FAILURE;
    }
    const int size = std::atoi(argv[3]);
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture =
        in != nullptr && size > 0 ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in != nullptr) SDL_RWclose(in);
    if (picture == nullptr) {
        std::fprintf(stderr, "icon-raster: cannot read %s: %s\n", argv[1], SDL_GetError());
        return EXIT_FAILURE;
    }
    const bool saved = IMG_SavePNG(picture, argv[2]) == 0;
    if (!saved) std::fprintf(stderr, "icon-raster: cannot write %s: %s\n", argv[2], SDL_GetError());
    SDL_FreeSurface(picture);
    return saved ? EXIT_SUCCESS : EXIT_FAILURE;
}
