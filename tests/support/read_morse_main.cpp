// SPDX-License-Identifier: GPL-3.0-or-later
// quorix_read_morse FILE.wav [--tones]: the tests' own reading of a 16-bit mono WAV (a decoded
// practice-audio file): the Morse its tones spell on the first line, then with --tones each
// tone's start and end in seconds. For the browser tests, which cannot link the decoder.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/MorseReader.h"
#include "support/ToneDetector.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quorix_read_morse FILE.wav [--tones]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The samples follow the "data" chunk's header, wherever the writer put it.
    const std::size_t data = bytes.find("data");
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || data == std::string::npos) {
        std::fprintf(stderr, "%s: not a WAV file\n", argv[1]);
        return 2;
    }
    std::uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + 24, 4);
    std::vector<float> samples;
    for (std::size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i]), hi = static_cast<unsigned char>(bytes[i + 1]);
        samples.push_back(static_cast<float>(static_cast<std::int16_t>(lo | (hi << 8))) / 32767.0f);
    }
    const auto tones = quorix::testing::detectTones(samples, static_cast<int>(rate));
    std::printf("%s\n", quorix::testing::readMorse(tones).c_str());
    if (argc > 2 && std::string(argv[2]) == "--tones")
        for (const auto& t : tones) std::printf("%.6f %.6f\n", t.start, t.end);
    return 0;
}
