// SPDX-License-Identifier: GPL-3.0-or-later
// The ALSA sequencer reader (see AlsaMidi.h).
#include "engine/sdl/AlsaMidi.h"

#include "engine/core/Log.h"
#include "engine/input/MidiStatus.h"

#ifdef QUORIX_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <poll.h>
#endif

namespace engine {

#ifdef QUORIX_HAVE_ALSA

namespace {

// ALSA prints its own diagnostics to standard error; we say what matters in one line instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

struct AlsaMidi::Seq {
    snd_seq_t* handle = nullptr;
    int own = -1;  // our port
    int self = -1;

    // Listens to a device's port and sends it the mode switch where it takes input.
    void attach(int client, int port, unsigned caps, unsigned type) {
        if (client == self || client == SND_SEQ_CLIENT_SYSTEM) return;
        if (!(type & SND_SEQ_PORT_TYPE_MIDI_GENERIC) || (type & SND_SEQ_PORT_TYPE_SOFTWARE)) return;
        if ((caps & SND_SEQ_PORT_CAP_READ) && (caps & SND_SEQ_PORT_CAP_SUBS_READ))
            snd_seq_connect_from(handle, own, client, port);
        if ((caps & SND_SEQ_PORT_CAP_WRITE) && (caps & SND_SEQ_PORT_CAP_SUBS_WRITE)) {
            snd_seq_event_t ev;
            snd_seq_ev_clear(&ev);
            snd_seq_ev_set_source(&ev, own);
            snd_seq_ev_set_dest(&ev, client, port);
            snd_seq_ev_set_direct(&ev);
            snd_seq_ev_set_controller(&ev, 0, 0, 0);
            snd_seq_event_output_direct(handle, &ev);
        }
    }
    void attach(int client, int port) {
        snd_seq_port_info_t* info;
        snd_seq_port_info_alloca(&info);
        if (snd_seq_get_any_port_info(handle, client, port, info) < 0) return;
        attach(client, port, snd_seq_port_info_get_capability(info), snd_seq_port_info_get_type(info));
    }
    void attachAll() {
        snd_seq_client_info_t* client;
        snd_seq_port_info_t* info;
        snd_seq_client_info_alloca(&client);
        snd_seq_port_info_alloca(&info);
        snd_seq_client_info_set_client(client, -1);
        while (snd_seq_query_next_client(handle, client) >= 0) {
            const int c = snd_seq_client_info_get_client(client);
            snd_seq_port_info_set_client(info, c);
            snd_seq_port_info_set_port(info, -1);
            while (snd_seq_query_next_port(handle, info) >= 0)
                attach(c, snd_seq_port_info_get_port(info), snd_seq_port_info_get_capability(info),
                       snd_seq_port_info_get_type(info));
        }
    }
};

AlsaMidi::AlsaMidi() = default;
AlsaMidi::~AlsaMidi() { stop(); }

bool AlsaMidi::start(std::function<double()> now, std::function<void()> wake) {
    if (seq_) return true;
    snd_lib_error_set_handler(quietAlsa);
    auto seq = std::make_unique<Seq>();
    if (snd_seq_open(&seq->handle, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0) {
        logLine("MIDI: no ALSA sequencer on this machine (no /dev/snd?); the keyboard and the screen keep keying");
        MidiStatus::state = MidiStatus::State::Missing;
        return false;
    }
    snd_seq_set_client_name(seq->handle, "Quorix");
    seq->self = snd_seq_client_id(seq->handle);
    seq->own = snd_seq_create_simple_port(
        seq->handle, "paddle in",
        SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE | SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (seq->own < 0) {
        logLine("MIDI: the ALSA sequencer gave no port; the keyboard and the screen keep keying");
        MidiStatus::state = MidiStatus::State::Missing;
        snd_seq_close(seq->handle);
        return false;
    }
    // Devices plugged in later announce themselves here.
    snd_seq_connect_from(seq->handle, seq->own, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    seq->attachAll();
    seq_ = std::move(seq);
    now_ = std::move(now);
    wake_ = std::move(wake);
    stopping_ = false;
    reader_ = std::thread([this] { run(); });
    logLine("MIDI: listening for paddle adapters");
    MidiStatus::state = MidiStatus::State::Listening;
    return true;
}

void AlsaMidi::stop() {
    if (!seq_) return;
    stopping_ = true;
    if (reader_.joinable()) reader_.join();
    snd_seq_close(seq_->handle);
    seq_.reset();
}

void AlsaMidi::run() {
    const int n = snd_seq_poll_descriptors_count(seq_->handle, POLLIN);
    std::vector<pollfd> fds(static_cast<std::size_t>(n > 0 ? n : 1));
    snd_seq_poll_descriptors(seq_->handle, fds.data(), static_cast<unsigned>(fds.size()), POLLIN);
    while (!stopping_) {
        // Wakes now and then to see whether to stop.
        if (poll(fds.data(), static_cast<nfds_t>(fds.size()), 100) <= 0) continue;
        snd_seq_event_t* ev = nullptr;
        bool any = false;
        while (snd_seq_event_input(seq_->handle, &ev) >= 0 && ev) {
            const double at = now_();
            if (ev->type == SND_SEQ_EVENT_PORT_START) {
                seq_->attach(ev->data.addr.client, ev->data.addr.port);
            } else if (ev->type == SND_SEQ_EVENT_NOTEON || ev->type == SND_SEQ_EVENT_NOTEOFF) {
                const std::uint8_t status = static_cast<std::uint8_t>((ev->type == SND_SEQ_EVENT_NOTEON ? 0x90 : 0x80) |
                                                                      (ev->data.note.channel & 0x0F));
                std::lock_guard lock(mutex_);
                pending_.push_back({{status, static_cast<std::uint8_t>(ev->data.note.note & 0x7F),
                                     static_cast<std::uint8_t>(ev->data.note.velocity & 0x7F)},
                                    at});
                any = true;
            }
        }
        if (any && wake_) wake_();
    }
}

#else

struct AlsaMidi::Seq {};

AlsaMidi::AlsaMidi() = default;
AlsaMidi::~AlsaMidi() = default;

bool AlsaMidi::start(std::function<double()>, std::function<void()>) {
    logLine("MIDI: this build has no ALSA support; the keyboard and the screen keep keying");
    MidiStatus::state = MidiStatus::State::Missing;
    return false;
}

void AlsaMidi::stop() {}
void AlsaMidi::run() {}

#endif

std::vector<AlsaMidi::Message> AlsaMidi::drain() {
    std::lock_guard lock(mutex_);
    std::vector<Message> out;
    out.swap(pending_);
    return out;
}

}  // namespace engine
