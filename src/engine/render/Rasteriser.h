// SPDX-License-Identifier: GPL-3.0-or-later
// Turns DrawLists into picture files, with the text metrics the lists are laid out by: what a
// backend without a window (the headless host) is handed to measure text and take screenshots.
#pragma once
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

namespace engine {

class Rasteriser {
public:
    virtual ~Rasteriser() = default;
    // False (with a message) when it cannot draw text or pictures.
    virtual bool ok() const = 0;
    virtual const std::string& error() const = 0;
    virtual TextMetrics& metrics() = 0;
    virtual bool savePng(const DrawList& list, const std::string& path, std::string& error) = 0;
};

// Fixed-width metrics and no pictures: layout that is the same on every machine, with no fonts.
class FixedRasteriser : public Rasteriser {
public:
    bool ok() const override { return false; }
    const std::string& error() const override { return error_; }
    TextMetrics& metrics() override { return metrics_; }
    bool savePng(const DrawList&, const std::string&, std::string& error) override {
        error = error_;
        return false;
    }

private:
    FixedTextMetrics metrics_;
    std::string error_ = "no picture renderer was given to this host";
};

}  // namespace engine
