// SPDX-License-Identifier: GPL-3.0-or-later
// The range label and the range's order, refreshed every frame.
#include "keyscreen/BandUpdate.h"

#include <cstdint>
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "keyscreen/KeyMover.h"
#include "morse/Alphabet.h"
#include "morse/MorseTables.h"

namespace quorix {

std::string_view BandUpdate::CoderSymbol(int nsymbol) { return morse::coderSymbolText(nsymbol); }

void BandUpdate::update() {
    if (!bandSliderStart || !bandSlider) return;
    const auto start = static_cast<std::int32_t>(bandSliderStart->value());
    if (keyMover) keyMover->indexBandStart = start;
    // The start never stays above the end: moving it past the end drags the end along.
    if (bandSliderStart->value() > bandSlider->value()) bandSlider->setValue(bandSliderStart->value());
    const auto end = static_cast<std::int32_t>(bandSlider->value());
    if (keyMover) keyMover->indexBand = end;
    // In the key's alphabet; the International one where no key is wired.
    const morse::Alphabet& alphabet = keyMover ? keyMover->alphabet() : morse::international();
    if (bandText) bandText->setText(std::string(alphabet.kochText(start)) + "-" + std::string(alphabet.kochText(end)));
}

}  // namespace quorix
