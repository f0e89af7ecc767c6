// SPDX-License-Identifier: GPL-3.0-or-later
// Practice audio in every format as a player gets it: each file decoded by its format's own
// library reads back, by a Morse reader of the tests' own, to what was sent, with every tone
// within a millisecond of the WAV's; the tags name the lesson and carry the text; a split run
// gives whole characters in each file; a text too long for a WAV is refused before writing.
#include <FLAC/stream_decoder.h>
#include <gtest/gtest.h>
#include <mpg123.h>
#include <opusfile.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExportFormat.h"
#include "app/ExportWav.h"
#include "app/encoders/Mp3Writer.h"
#include "app/encoders/OpusWriter.h"
#include "state/VarsINI.h"
#include "support/MorseReader.h"
#include "support/ToneDetector.h"

using namespace quorix;
using quorix::testing::DetectedTone;

namespace {

struct Decoded {
    std::vector<float> samples;
    int rate = 0;
    std::string title, text;  // the tags
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Decoded decodeWav(const std::string& path) {
    const std::string bytes = slurp(path);
    Decoded d;
    d.rate = 48000;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        d.samples.push_back(
            static_cast<float>(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                         (static_cast<unsigned char>(bytes[i + 1]) << 8))) /
            32767.0f);
    return d;
}

Decoded decodeFlac(const std::string& path) {
    Decoded d;
    struct Sink {
        static FLAC__StreamDecoderWriteStatus write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                    const FLAC__int32* const buffer[], void* client) {
            auto* out = static_cast<Decoded*>(client);
            out->rate = static_cast<int>(frame->header.sample_rate);
            for (unsigned i = 0; i < frame->header.blocksize; ++i)
                out->samples.push_back(static_cast<float>(buffer[0][i]) / 32767.0f);
            return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
        }
        static void meta(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* m, void* client) {
            auto* out = static_cast<Decoded*>(client);
            if (m->type != FLAC__METADATA_TYPE_VORBIS_COMMENT) return;
            for (unsigned i = 0; i < m->data.vorbis_comment.num_comments; ++i) {
                const std::string c(reinterpret_cast<const char*>(m->data.vorbis_comment.comments[i].entry),
                                    m->data.vorbis_comment.comments[i].length);
                if (c.rfind("TITLE=", 0) == 0) out->title = c.substr(6);
                if (c.rfind("LYRICS=", 0) == 0) out->text = c.substr(7);
            }
        }
        static void error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}
    };
    FLAC__StreamDecoder* dec = FLAC__stream_decoder_new();
    FLAC__stream_decoder_set_metadata_respond(dec, FLAC__METADATA_TYPE_VORBIS_COMMENT);
    EXPECT_EQ(FLAC__stream_decoder_init_file(dec, path.c_str(), Sink::write, Sink::meta, Sink::error, &d),
              FLAC__STREAM_DECODER_INIT_STATUS_OK);
    EXPECT_TRUE(FLAC__stream_decoder_process_until_end_of_stream(dec));
    FLAC__stream_decoder_delete(dec);
    return d;
}

Decoded decodeOpus(const std::string& path) {
    Decoded d;
    int err = 0;
    OggOpusFile* f = op_open_file(path.c_str(), &err);
    EXPECT_NE(f, nullptr) << err;
    if (!f) return d;
    d.rate = 48000;
    const OpusTags* tags = op_tags(f, -1);
    if (const char* t = opus_tags_query(tags, "TITLE", 0)) d.title = t;
    if (const char* t = opus_tags_query(tags, "LYRICS", 0)) d.text = t;
    std::vector<float> buf(5760);
    for (int n; (n = op_read_float(f, buf.data(), static_cast<int>(buf.size()), nullptr)) > 0;)
        d.samples.insert(d.samples.end(), buf.begin(), buf.begin() + n);
    op_free(f);
    return d;
}

Decoded decodeMp3(const std::string& path) {
    Decoded d;
    mpg123_init();
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    // Gapless: the encoder's delay and padding from the info frame are taken off.
    mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_FORCE_FLOAT, 0);
    mpg123_format_none(h);
    mpg123_format(h, 24000, MPG123_MONO, MPG123_ENC_FLOAT_32);
    EXPECT_EQ(mpg123_open(h, path.c_str()), MPG123_OK);
    d.rate = 24000;
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        size_t got = 0;
        const int rc = mpg123_read(h, buf.data(), buf.size(), &got);
        const auto* f = reinterpret_cast<const float*>(buf.data());
        d.samples.insert(d.samples.end(), f, f + got / sizeof(float));
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;
    }
    mpg123_id3v1* v1 = nullptr;
    mpg123_id3v2* v2 = nullptr;
    if (mpg123_id3(h, &v1, &v2) == MPG123_OK && v2) {
        if (v2->title) d.title.assign(v2->title->p, v2->title->fill > 0 ? v2->title->fill - 1 : 0);
        if (v2->comment) d.text.assign(v2->comment->p, v2->comment->fill > 0 ? v2->comment->fill - 1 : 0);
    }
    mpg123_close(h);
    mpg123_delete(h);
    return d;
}

Decoded decode(AudioFormat f, const std::string& path) {
    switch (f) {
        case AudioFormat::Flac: return decodeFlac(path);
        case AudioFormat::Opus: return decodeOpus(path);
        case AudioFormat::Mp3: return decodeMp3(path);
        case AudioFormat::Wav: break;
    }
    return decodeWav(path);
}

std::string withoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

struct ExportFormatsTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        char pattern[] = "/tmp/quorix-formats-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        VarsINI::resetToDefaults();
    }
    std::string at(const std::string& name) const { return dir + "/" + name; }
    int run(ExportOptions o, AudioFormat f, std::string& err) {
        VarsINI::resetToDefaults();
        if (f != AudioFormat::Wav) o.format = exportFormat(f, 0);
        return runExportWav(o, err);
    }
    ExportOptions lesson(const std::string& out, std::uint32_t seed, double seconds) const {
        ExportOptions o;
        o.out = at(out);
        o.lesson = 9;
        o.speed = 5;
        o.seconds = seconds;
        o.seed = seed;
        o.received = at(out + ".txt");
        return o;
    }
};

}  // namespace

TEST_F(ExportFormatsTest, EveryFormatDecodesToTheSentCharactersAtTheWavsTimes) {
    std::string err;
    ASSERT_EQ(run(lesson("ref.wav", 21, 25), AudioFormat::Wav, err), kExitDone) << err;
    const std::vector<DetectedTone> reference = quorix::testing::detectTones(decodeWav(at("ref.wav")).samples, 48000);
    const std::string sent = slurp(at("ref.wav.txt"));
    ASSERT_GT(reference.size(), 40u);
    ASSERT_EQ(withoutSpaces(quorix::testing::readMorse(reference)), withoutSpaces(sent));

    struct Case {
        const char* name;
        AudioFormat format;
    };
    const Case cases[] = {{"a.flac", AudioFormat::Flac}, {"a.ogg", AudioFormat::Opus}, {"a.mp3", AudioFormat::Mp3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(lesson(c.name, 21, 25), c.format, err), kExitDone) << err;
        EXPECT_EQ(slurp(at(std::string(c.name) + ".txt")), sent);
        const Decoded d = decode(c.format, at(c.name));
        EXPECT_NEAR(static_cast<double>(d.samples.size()) / d.rate,
                    static_cast<double>(decodeWav(at("ref.wav")).samples.size()) / 48000, 0.002);
        const std::vector<DetectedTone> tones = quorix::testing::detectTones(d.samples, d.rate);
        EXPECT_EQ(quorix::testing::readMorse(tones), quorix::testing::readMorse(reference));
        ASSERT_EQ(tones.size(), reference.size());
        double worst = 0;
        for (std::size_t i = 0; i < tones.size(); ++i)
            worst = std::max(
                {worst, std::abs(tones[i].start - reference[i].start), std::abs(tones[i].end - reference[i].end)});
        EXPECT_LT(worst, 0.001) << "the largest shift of a tone's edge, in seconds";
        EXPECT_NE(d.title.find("Quorix \u00b7 lesson 9 \u00b7 "), std::string::npos) << d.title;
        EXPECT_NE(d.title.find(" wpm \u00b7 groups"), std::string::npos) << d.title;
        EXPECT_EQ(withoutSpaces(d.text), withoutSpaces(sent));
    }
}

TEST_F(ExportFormatsTest, ChunksEncodedApartJoinIntoOneStreamWithEveryToneInPlace) {
    // Tones of uneven lengths and gaps, some gaps too short for a cut, as 48 kHz input.
    std::vector<float> input;
    std::uint32_t x = 7;
    const auto next = [&x] { return (x = x * 1664525u + 1013904223u) >> 8; };
    while (input.size() < 48000u * 20) {
        const std::size_t tone = 2400 + next() % 9600, gap = 2400 + next() % 24000;
        for (std::size_t i = 0; i < tone; ++i) {
            const double edge = std::min({1.0, static_cast<double>(i) / 240, static_cast<double>(tone - i) / 240});
            const double ramp = 0.5 - 0.5 * std::cos(3.14159265358979 * edge);
            input.push_back(static_cast<float>(0.5 * ramp * std::sin(2 * 3.14159265358979 * 700 * i / 48000.0)));
        }
        input.insert(input.end(), gap, 0.0f);
    }
    const std::vector<DetectedTone> sent = quorix::testing::detectTones(input, 48000);

    struct Case {
        const char* name;
        AudioFormat format;
    };
    for (const Case& c : {Case{"chunks.mp3", AudioFormat::Mp3}, Case{"chunks.ogg", AudioFormat::Opus}}) {
        SCOPED_TRACE(c.name);
        // Chunks of a second or so, where an export's are half a minute.
        Mp3Writer mp3(32, 1.0);
        OpusWriter opus(24, 1.0);
        AudioFileWriter& w = c.format == AudioFormat::Mp3 ? static_cast<AudioFileWriter&>(mp3) : opus;
        std::string err;
        ASSERT_TRUE(w.open(at(c.name), 48000, AudioTags{}, err)) << err;
        for (std::size_t i = 0; i < input.size(); i += 480)
            w.write(input.data() + i, static_cast<int>(std::min<std::size_t>(480, input.size() - i)));
        ASSERT_TRUE(w.close(err)) << err;
        EXPECT_GE(c.format == AudioFormat::Mp3 ? mp3.chunks() : opus.chunks(), 8);

        const Decoded d = decode(c.format, at(c.name));
        EXPECT_NEAR(static_cast<double>(d.samples.size()) / d.rate, static_cast<double>(input.size()) / 48000, 1e-4);
        const std::vector<DetectedTone> heard = quorix::testing::detectTones(d.samples, d.rate);
        ASSERT_EQ(heard.size(), sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(heard[i].start, sent[i].start, 0.001);
            EXPECT_NEAR(heard[i].end, sent[i].end, 0.001);
            EXPECT_NEAR(heard[i].peak, sent[i].peak, 0.1 * sent[i].peak);
        }
    }
}

TEST_F(ExportFormatsTest, ASplitRunEndsEachFileAfterAWholeCharacter) {
    std::string err;
    ASSERT_EQ(run(lesson("whole.mp3", 8, 50), AudioFormat::Mp3, err), kExitDone) << err;
    ExportOptions o = lesson("part.mp3", 8, 50);
    o.splitMinutes = 0.25;
    ASSERT_EQ(run(o, AudioFormat::Mp3, err), kExitDone) << err;
    ASSERT_TRUE(std::filesystem::exists(at("part-04.mp3")));
    EXPECT_FALSE(std::filesystem::exists(at("part-05.mp3")));
    EXPECT_FALSE(std::filesystem::exists(at("part.mp3")));

    std::string texts, tagged;
    std::size_t tones = 0;
    for (int part = 1; part <= 4; ++part) {
        SCOPED_TRACE(part);
        const std::string name = splitPartName(at("part.mp3"), part);
        const Decoded d = decodeMp3(name);
        const std::vector<DetectedTone> found = quorix::testing::detectTones(d.samples, d.rate);
        ASSERT_FALSE(found.empty());
        const double length = static_cast<double>(d.samples.size()) / d.rate;
        // Each file but the last is at least its share long and keeps some of the silence after its
        // last character; the last ends after its character, as an unsplit export does.
        if (part < 4) {
            EXPECT_GE(length, 15.0);
            EXPECT_LT(found.back().end, length - 0.1);
        }
        EXPECT_LT(found.back().end, length);
        EXPECT_GT(found.front().start, 0.0);
        const std::string received = slurp(splitPartName(at("part.mp3.txt"), part));
        EXPECT_EQ(withoutSpaces(quorix::testing::readMorse(found)), withoutSpaces(received));
        EXPECT_EQ(withoutSpaces(d.text), withoutSpaces(received));
        EXPECT_NE(d.title.find("part " + std::to_string(part)), std::string::npos) << d.title;
        texts += received;
        tones += found.size();
    }
    EXPECT_EQ(withoutSpaces(texts), withoutSpaces(slurp(at("whole.mp3.txt"))));
    EXPECT_EQ(tones, quorix::testing::detectTones(decodeMp3(at("whole.mp3")).samples, 24000).size());
}

TEST_F(ExportFormatsTest, ATextLongerThanAFileHoldsIsRefusedBeforeWriting) {
    // A WAV holds twelve hours; a format held to a minute shows the same rule in less time.
    std::string text;
    for (int i = 0; i < 300; ++i) text += i % 6 == 5 ? ' ' : '0';
    ExportOptions o;
    o.out = at("long.wav");
    o.text = text;
    o.speed = 3;
    o.format.maxSeconds = 60;
    std::string err;
    EXPECT_EQ(run(o, AudioFormat::Wav, err), kExitNothingOrWriteFailed);
    EXPECT_NE(err.find("the text would make about 0 h "), std::string::npos) << err;
    EXPECT_NE(err.find("more than a WAV file holds (60 s)"), std::string::npos) << err;
    EXPECT_NE(err.find("--split "), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing is written";

    // Split, the same text fits; so does a short one whole.
    o.splitMinutes = 0.5;
    EXPECT_EQ(run(o, AudioFormat::Wav, err), kExitDone) << err;
    EXPECT_TRUE(std::filesystem::exists(at("long-03.wav")));
    o.splitMinutes.reset();
    o.text = "PARIS PARIS";
    EXPECT_EQ(run(o, AudioFormat::Wav, err), kExitDone) << err;
}
