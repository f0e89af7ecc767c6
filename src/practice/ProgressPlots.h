// SPDX-License-Identifier: GPL-3.0-or-later
// The progress page's two drawings, made with the engine's own shapes: accuracy per run in time
// order (axes, the 90% line, a point per run; many runs share a column as a range and its mean)
// and error rates per character as bars.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "practice/History.h"
#include "practice/Scoring.h"

namespace quorix::practice {

struct PlotColors {
    engine::Color axis{70, 78, 96, 255};
    engine::Color label{150, 158, 175, 255};
    engine::Color point{255, 176, 46, 255};
    engine::Color pass{80, 200, 120, 255};
    engine::Color bar{235, 90, 80, 255};
    engine::Color text{236, 239, 244, 255};
};

class AccuracyPlot : public engine::Graphic {
public:
    void setPoints(std::vector<RunPoint> points) { points_ = std::move(points); }
    const std::vector<RunPoint>& points() const { return points_; }
    // The text after a number on the axis ("%", " %").
    void setPercentSuffix(std::string s) { suffix_ = std::move(s); }
    PlotColors& colors() { return colors_; }

    // At most this many columns are drawn; more runs are grouped into them.
    static constexpr std::size_t kMaxColumns = 240;

    void draw(engine::DrawContext& ctx) override;

private:
    std::vector<RunPoint> points_;
    std::string suffix_ = "%";
    PlotColors colors_;
};

class ErrorBars : public engine::Graphic {
public:
    struct Bar {
        char32_t ch = 0;
        int sent = 0;
        double rate = 0;  // errors / sent
    };
    void setBars(std::vector<Bar> bars) { bars_ = std::move(bars); }
    const std::vector<Bar>& bars() const { return bars_; }
    PlotColors& colors() { return colors_; }

    void draw(engine::DrawContext& ctx) override;

private:
    std::vector<Bar> bars_;
    PlotColors colors_;
};

}  // namespace quorix::practice
