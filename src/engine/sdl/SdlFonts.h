// SPDX-License-Identifier: GPL-3.0-or-later
// The backend's fonts: DejaVu Sans for Latin and Cyrillic, then Droid Sans Fallback for Chinese and
// Japanese. Text is split into runs, each code point in the first font that has it, and the runs
// share one baseline. Fonts are opened per whole pixel size (truncated) from files read once into
// memory, a few faces per file taking the sizes asked for in turn.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/TextMetrics.h"

struct SDL_Surface;

namespace engine {

class SdlFonts : public TextMetrics {
public:
    SdlFonts();
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Reads the font files (from QUORIX_FONT_DIR when set, else the Debian paths). False with a
    // one-line message naming the missing file and its package when the Latin and Cyrillic font
    // is missing; the metrics then stay fixed-width. Without the Chinese and Japanese font it logs
    // which package gives it and goes on with the other.
    bool load(std::string& error);
    bool loaded() const { return loaded_; }

    // The whole pixel size that text of pxSize is drawn at; 0 means too small to draw.
    static int pixelSize(float pxSize);

    float width(std::string_view utf8, float pxSize) override;
    float ascent(float pxSize) override;
    float descent(float pxSize) override;
    float lineHeight(float pxSize) override;

    // One line rendered white on transparent (ARGB8888), to be tinted by the caller. The baseline
    // lies `baseline` pixels below the surface's top. Empty when there is nothing to draw.
    struct Line {
        SDL_Surface* surface = nullptr;  // owned by the caller (SDL_FreeSurface)
        int baseline = 0;
    };
    Line renderLine(std::string_view utf8, float pxSize);

private:
    struct FontFile;
    struct OpenFont;
    struct Run {
        int font;
        std::string text;
    };

    // The open font of file `index` at `px`; null when it cannot be opened.
    OpenFont* font(int index, int px);
    // A face of file `index` to ask which code points it has.
    OpenFont* coverage(int index, int px);
    // The largest ascent, descent and line skip over the files at a pixel size, kept so that
    // measuring a text at many sizes (best fit) does not reopen every font at each size.
    struct SizeMetrics {
        int ascent = 0, descent = 0, lineSkip = 0;
    };
    const SizeMetrics& sizeMetrics(int px);
    std::vector<Run> splitRuns(std::string_view utf8, int px);

    std::vector<std::unique_ptr<FontFile>> files_;
    bool loaded_ = false;
    bool ttfStarted_ = false;
    FixedTextMetrics fixed_;

    // Open faces, most recently used first.
    std::list<std::unique_ptr<OpenFont>> open_;
    std::unordered_map<int, SizeMetrics> sizeMetrics_;
    // Faces per file: what is measured is kept (widths_, sizeMetrics_) and what is drawn is kept
    // as textures, so the faces serve only new texts, and a best fit's search at most moves a
    // face to the next size.
    static constexpr std::size_t kFacesPerFile = 16;

    // Widths asked for again every rendered frame; cleared whole when it grows too big.
    std::unordered_map<std::string, float> widths_;
    static constexpr std::size_t kMaxWidths = 16384;
};

}  // namespace engine
