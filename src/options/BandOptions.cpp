// SPDX-License-Identifier: GPL-3.0-or-later
// The band-condition controls and the copy test's conditions kept in step.
#include "options/BandOptions.h"

#include <cmath>
#include "engine/core/NumberText.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quorix {

namespace {

std::string number(float v) {
    std::string t = engine::numberText(v);
    return t[0] == '-' ? "\u2212" + t.substr(1) : t;
}

}  // namespace

void BandOptions::start() {
    const quorix::BandChoice b = band_;
    const auto set = [](Row& r, float v) {
        if (r.slider) r.slider->setValue(v);
    };
    // Setting the controls runs Changed() before started_ is set: it must not write yet.
    if (noise) noise->setIsOn(b.noise);
    if (qsb) qsb->setIsOn(b.qsb);
    if (qrm) qrm->setIsOn(b.qrm);
    set(snr, b.snrDb);
    set(qsbRate, b.qsbRateHz);
    set(qsbDepth, b.qsbDepthDb);
    set(qrmDb, b.qrmDb);
    set(qrmOffset, b.qrmOffsetHz);
    started_ = true;
    show();
}

void BandOptions::Changed() {
    if (!started_) return;
    quorix::BandChoice& b = band_;
    if (noise) b.noise = noise->isOn();
    if (qsb) b.qsb = qsb->isOn();
    if (qrm) b.qrm = qrm->isOn();
    if (snr.slider) b.snrDb = snr.slider->value();
    if (qsbRate.slider) b.qsbRateHz = qsbRate.slider->value();
    if (qsbDepth.slider) b.qsbDepthDb = qsbDepth.slider->value();
    if (qrmDb.slider) b.qrmDb = qrmDb.slider->value();
    if (qrmOffset.slider) b.qrmOffsetHz = qrmOffset.slider->value();
    show();
}

void BandOptions::show() {
    for (Row* r : {&snr, &qsbRate, &qsbDepth, &qrmDb, &qrmOffset})
        if (r->slider && r->value) r->value->setText(number(r->slider->value()));
}

}  // namespace quorix
