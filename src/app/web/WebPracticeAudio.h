// SPDX-License-Identifier: GPL-3.0-or-later
// The page's practice audio: renders a request with the desktop's export (the key screen headless
// in simulated time, much faster than real time) and streams its samples to the page
// (web/practice-audio.js), which encodes them (Opus in Ogg where the browser has an encoder, else
// WAV) and offers the file with its text through the share sheet or as a download.
#pragma once

namespace engine {
class Runtime;
}

namespace quorix {

// Installs the renderer in the runtime's PracticeAudio (web build only).
void installWebPracticeAudio(engine::Runtime& runtime);

}  // namespace quorix
