// The desktop's export (runExportWav) compiled with emscripten and run under node: the same lesson
// and seed must give the same WAV as the native build, byte for byte (libc++ 13 against
// libstdc++, wasm floating point against x86-64). Usage: web_export OUT.wav LESSON SEED SECONDS
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ExportWav.h"

using namespace quorix;

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: web_export OUT.wav LESSON SEED SECONDS\n");
        return 2;
    }
    quorix::ExportOptions o;
    o.out = argv[1];
    o.lesson = std::atoi(argv[2]);
    o.seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    o.seconds = std::atof(argv[4]);
    std::string err;
    const int code = quorix::runExportWav(o, err);
    if (!err.empty()) std::fprintf(stderr, "%s\n", err.c_str());
    return code;
}
