// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a program under measurement by bench_keylatency: every fwrite reaches the file at
// once, so a reader polling the file sees each audio buffer when the disk driver writes it, not
// when stdio's buffer happens to fill.
#include <dlfcn.h>

#include <cstdio>

extern "C" std::size_t fwrite(const void* data, std::size_t size, std::size_t count, std::FILE* stream) {
    using Fwrite = std::size_t (*)(const void*, std::size_t, std::size_t, std::FILE*);
    static const Fwrite real = reinterpret_cast<Fwrite>(dlsym(RTLD_NEXT, "fwrite"));
    const std::size_t n = real(data, size, count, stream);
    std::fflush(stream);
    return n;
}
