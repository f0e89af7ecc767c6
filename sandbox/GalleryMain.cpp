// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the widget gallery in a window: quorix-gallery [--quit-after SECONDS]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Gallery.h"
#include "engine/sdl/SdlHost.h"

int main(int argc, char** argv) {
    engine::SdlOptions options;
    options.title = "Quorix widget gallery";
    // It shares the trainer's preferences file; the window's place there is the trainer's.
    options.rememberWindow = false;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--quit-after") == 0) options.quitAfter = std::atof(argv[i + 1]);
    engine::SdlHost host(options);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "quorix-gallery: %s\n", error.c_str());
        return 1;
    }
    quorix::sandbox::registerGallery(host.runtime());
    return host.run(quorix::sandbox::kGalleryScene);
}
