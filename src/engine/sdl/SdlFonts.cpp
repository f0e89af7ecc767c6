// SPDX-License-Identifier: GPL-3.0-or-later
// Font loading, per-code-point font choice, measuring and line rendering for the SDL backend.
#include "engine/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {

struct SdlFonts::FontFile {
    std::string path;
    std::vector<unsigned char> bytes;
};

struct SdlFonts::OpenFont {
    int file = 0;
    int px = 0;
    TTF_Font* font = nullptr;
    int ascent = 0;   // above the baseline
    int descent = 0;  // below the baseline, positive
    int lineSkip = 0;
    void readMetrics();
    ~OpenFont() {
        if (font) TTF_CloseFont(font);
    }
};

namespace {

struct FontChoice {
    const char* file;
    const char* debianFolder;
    const char* package;
    const char* covers;  // nullptr: needed for every language; else what goes missing without it
};

// In fallback order: the first font that has a code point draws it.
constexpr FontChoice kFonts[] = {
    {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu", "fonts-dejavu-core", nullptr},
    {"DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid", "fonts-droid-fallback", "Chinese and Japanese"},
};

constexpr int kMaxPixelSize = 512;

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

SdlFonts::SdlFonts() = default;

SdlFonts::~SdlFonts() {
    open_.clear();
    if (ttfStarted_) TTF_Quit();
}

bool SdlFonts::load(std::string& error) {
    if (loaded_) return true;
    const char* dir = std::getenv("QUORIX_FONT_DIR");
    std::vector<std::unique_ptr<FontFile>> files;
    for (const FontChoice& choice : kFonts) {
        auto file = std::make_unique<FontFile>();
        file->path = std::string(dir && *dir ? dir : choice.debianFolder) + "/" + choice.file;
        if (!readFile(file->path, file->bytes)) {
            const std::string missing = "Font not found: " + file->path + " (install the package " + choice.package +
                                        (dir && *dir ? ", or point QUORIX_FONT_DIR at a folder holding it)"
                                                     : ", or set QUORIX_FONT_DIR to a folder holding it)");
            if (!choice.covers) {
                error = missing;
                return false;
            }
            // The other languages do not need it: say what is missing and go on.
            logLine(missing + "; " + choice.covers + " text will not show");
            continue;
        }
        files.push_back(std::move(file));
    }
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            error = std::string("Could not start the font renderer: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    files_ = std::move(files);
    // A file that reads but is not a font fails here rather than on the first text.
    for (int i = 0; i < static_cast<int>(files_.size()); ++i) {
        if (!font(i, 16)) {
            error = "Could not open the font " + files_[i]->path + ": " + TTF_GetError();
            open_.clear();
            files_.clear();
            return false;
        }
    }
    loaded_ = true;
    return true;
}

int SdlFonts::pixelSize(float pxSize) {
    if (!(pxSize >= 1.0f)) return 0;  // also NaN
    return std::min(static_cast<int>(pxSize), kMaxPixelSize);
}

void SdlFonts::OpenFont::readMetrics() {
    ascent = TTF_FontAscent(font);
    descent = -TTF_FontDescent(font);
    lineSkip = TTF_FontLineSkip(font);
}

SdlFonts::OpenFont* SdlFonts::font(int index, int px) {
    std::size_t ofFile = 0;
    auto oldest = open_.end();
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if ((*it)->file != index) continue;
        if ((*it)->px == px) {
            if (it != open_.begin()) open_.splice(open_.begin(), open_, it);
            return open_.front().get();
        }
        ++ofFile;
        oldest = it;
    }
    // Each open face holds its file's tables and its glyphs (a hundred kilobytes and more): a
    // file's few faces take new sizes in turn, as cheap as a face opened afresh and far cheaper
    // than one more face for every size a best fit tries.
    if (ofFile >= kFacesPerFile && TTF_SetFontSize((*oldest)->font, px) == 0) {
        (*oldest)->px = px;
        (*oldest)->readMetrics();
        open_.splice(open_.begin(), open_, oldest);
        return open_.front().get();
    }
    const FontFile& file = *files_[index];
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    if (!rw) return nullptr;
    TTF_Font* f = TTF_OpenFontRW(rw, 1, px);
    if (!f) return nullptr;
    auto entry = std::make_unique<OpenFont>();
    entry->file = index;
    entry->px = px;
    entry->font = f;
    entry->readMetrics();
    open_.push_front(std::move(entry));
    // Only where a size could not be set on a face already open.
    while (open_.size() > kFacesPerFile * files_.size() + 1) open_.pop_back();
    return open_.front().get();
}

SdlFonts::OpenFont* SdlFonts::coverage(int index, int px) {
    // Which code points a file has does not depend on the size: any face of it answers, and a
    // file no code point needs is not set to this size.
    for (const auto& f : open_)
        if (f->file == index) return f.get();
    return font(index, px);
}

std::vector<SdlFonts::Run> SdlFonts::splitRuns(std::string_view utf8, int px) {
    std::vector<TTF_Font*> fonts;
    for (int i = 0; i < static_cast<int>(files_.size()); ++i) {
        const OpenFont* f = coverage(i, px);
        fonts.push_back(f ? f->font : nullptr);
    }
    std::vector<Run> runs;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t begin = i;
        const char32_t cp = utf8::decode(utf8, i);
        int chosen = -1;
        for (int k = 0; k < static_cast<int>(fonts.size()) && chosen < 0; ++k)
            if (fonts[k] && TTF_GlyphIsProvided32(fonts[k], static_cast<Uint32>(cp))) chosen = k;
        // A code point no font has is drawn by the first font (its missing-glyph box).
        if (chosen < 0) chosen = 0;
        if (!fonts[static_cast<std::size_t>(chosen)]) continue;
        if (runs.empty() || runs.back().font != chosen) runs.push_back({chosen, {}});
        runs.back().text.append(utf8.substr(begin, i - begin));
    }
    return runs;
}

float SdlFonts::width(std::string_view utf8, float pxSize) {
    if (!loaded_) return fixed_.width(utf8, pxSize);
    const int px = pixelSize(pxSize);
    if (px == 0 || utf8.empty()) return 0;
    std::string key = std::to_string(px);
    key += '\x01';
    key.append(utf8);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int total = 0;
    for (const Run& run : splitRuns(utf8, px)) {
        int w = 0, h = 0;
        const OpenFont* f = font(run.font, px);
        if (f && TTF_SizeUTF8(f->font, run.text.c_str(), &w, &h) == 0) total += w;
    }
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), static_cast<float>(total));
    return static_cast<float>(total);
}

const SdlFonts::SizeMetrics& SdlFonts::sizeMetrics(int px) {
    if (auto it = sizeMetrics_.find(px); it != sizeMetrics_.end()) return it->second;
    SizeMetrics m;
    for (int i = 0; px > 0 && i < static_cast<int>(files_.size()); ++i)
        if (OpenFont* f = font(i, px)) {
            m.ascent = std::max(m.ascent, f->ascent);
            m.descent = std::max(m.descent, f->descent);
            m.lineSkip = std::max(m.lineSkip, f->lineSkip);
        }
    return sizeMetrics_.emplace(px, m).first->second;
}

float SdlFonts::ascent(float pxSize) {
    if (!loaded_) return fixed_.ascent(pxSize);
    return static_cast<float>(sizeMetrics(pixelSize(pxSize)).ascent);
}

float SdlFonts::descent(float pxSize) {
    if (!loaded_) return fixed_.descent(pxSize);
    return static_cast<float>(sizeMetrics(pixelSize(pxSize)).descent);
}

float SdlFonts::lineHeight(float pxSize) {
    if (!loaded_) return fixed_.lineHeight(pxSize);
    return static_cast<float>(sizeMetrics(pixelSize(pxSize)).lineSkip);
}

SdlFonts::Line SdlFonts::renderLine(std::string_view utf8, float pxSize) {
    const int px = pixelSize(pxSize);
    if (!loaded_ || px == 0 || utf8.empty()) return {};
    const SDL_Color white{255, 255, 255, 255};

    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    int baseline = 0, below = 0, totalWidth = 0;
    for (const Run& run : splitRuns(utf8, px)) {
        OpenFont* f = font(run.font, px);
        SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f->font, run.text.c_str(), white) : nullptr;
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = converted;
        }
        if (!s) continue;
        pieces.push_back({s, f->ascent});
        baseline = std::max(baseline, f->ascent);
        below = std::max(below, s->h - f->ascent);
        totalWidth += s->w;
    }
    if (pieces.empty()) return {};
    if (pieces.size() == 1) return {pieces[0].surface, pieces[0].ascent};

    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, totalWidth, baseline + below, 32, SDL_PIXELFORMAT_ARGB8888);
    if (line) {
        SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, 255, 255, 255, 0));
        // Every piece is white, so composing is keeping the larger coverage of each pixel; an
        // alpha blit would darken the edges where a glyph overhangs into its neighbour.
        int x0 = 0;
        for (const Piece& p : pieces) {
            SDL_Surface* src = p.surface;
            const int y0 = baseline - p.ascent;
            SDL_LockSurface(src);
            for (int y = 0; y < src->h; ++y) {
                const int dy = y + y0;
                if (dy < 0 || dy >= line->h) continue;
                const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * src->pitch);
                auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(line->pixels) +
                                                      static_cast<std::ptrdiff_t>(dy) * line->pitch);
                for (int x = 0; x < src->w && x0 + x < line->w; ++x) {
                    const Uint32 a = in[x] >> 24, have = out[x0 + x] >> 24;
                    if (a > have) out[x0 + x] = (a << 24) | 0x00FFFFFFu;
                }
            }
            SDL_UnlockSurface(src);
            x0 += src->w;
        }
    }
    for (const Piece& p : pieces) SDL_FreeSurface(p.surface);
    if (!line) return {};
    return {line, baseline};
}

}  // namespace engine
