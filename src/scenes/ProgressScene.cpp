// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the progress page. Canvas units (1200 x 2600, origin at the centre, y up).
#include "scenes/ProgressScene.h"

#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "navigation/MenuReturn.h"
#include "practice/ProgressPage.h"
#include "practice/ProgressPlots.h"
#include "practice/RememberedSettings.h"
#include "scenes/SceneKit.h"
#include "state/AppState.h"
#include "texts/CommonTexts.h"
#include "texts/IcrTexts.h"
#include "texts/PracticeTexts.h"
#include "texts/TransferTexts.h"

namespace quorix {

using namespace engine;

namespace {

constexpr float kHeaderY = 1232, kLessonY = 1060;
constexpr float kPlotTop = 930, kPlotBottom = 110, kBarsTop = -20, kBarsBottom = -640;
constexpr float kWidth = 1140;

practice::PlotColors plotColors() {
    practice::PlotColors c;
    c.axis = theme::outline;
    c.label = theme::textDim;
    c.point = theme::accent;
    c.pass = theme::positive;
    c.bar = theme::danger;
    c.text = theme::text;
    return c;
}

}  // namespace

void buildProgressScene(Scene& scene, AppState& state) {
    SceneObject& canvas = kit::makeCanvas(scene, "Canvas");
    const Platform& platform = scene.runtime().platform();
    const auto say = [&platform](PracticeTexts::Id id) { return practiceText(id, platform); };
    auto& page = canvas.addComponent<practice::ProgressPage>(state.practice);
    canvas.addComponent<MenuReturn>();
    canvas.addComponent<practice::SettingsKeeper>(state.practice);

    Button& back =
        kit::makeButton(canvas, "BackButton", {-450, kHeaderY}, {260, 100}, "\u2039 " + say(PracticeTexts::Back), 36);
    kit::fitted(kit::buttonLabel(back), 22);
    kit::fitted(
        kit::makeText(canvas, "Title", {0, kHeaderY}, {600, 100}, say(PracticeTexts::Progress), 64, theme::text), 36);
    // Where the platform offers files, the history's export and import stand either side of the
    // copy test's button, and what they came to shows over the plot card's top until the page is
    // left. Their texts stay at 11 CSS px or more on a phone 412 px wide.
    const bool files = platform.offersFiles();
    if (files) {
        constexpr int kReadable = 33;
        const TextSet set = currentTextSet(platform);
        Button& out = kit::makeButton(canvas, "ExportHistory", {-440, -840}, {260, 160},
                                      transferText(TransferTexts::Export, set), 36);
        Button& in = kit::makeButton(canvas, "ImportHistory", {440, -840}, {260, 160},
                                     transferText(TransferTexts::Import, set), 36);
        for (Button* b : {&out, &in}) kit::fitted(kit::buttonLabel(*b), kReadable);
        out.onClick.connect([&page] { page.Export(); });
        in.onClick.connect([&page] { page.Import(); });
    }

    Button& prev = kit::makeButton(canvas, "PrevLesson", {-440, kLessonY}, {200, 110}, "\u2039", 72);
    Button& next = kit::makeButton(canvas, "NextLesson", {440, kLessonY}, {200, 110}, "\u203a", 72);
    prev.setAccessibleName(CommonTexts::text(CommonTexts::PreviousLesson, platform));
    next.setAccessibleName(say(PracticeTexts::NextLesson));
    page.lessonText =
        &kit::fitted(kit::makeText(canvas, "LessonText", {0, kLessonY}, {620, 110}, "", 60, theme::accent), 30);

    SceneObject& charts = kit::makeObject(canvas, "Charts", {0, 0}, {0, 0});
    page.charts = &charts;
    const float plotMid = (kPlotTop + kPlotBottom) / 2, barsMid = (kBarsTop + kBarsBottom) / 2;
    Panel& plotCard =
        kit::makePanel(charts, "PlotCard", {0, plotMid}, {kWidth, kPlotTop - kPlotBottom}, theme::surface, 36);
    plotCard.setRaycastTarget(false);
    SceneObject& pc = plotCard.object();
    const float ph = kPlotTop - kPlotBottom;
    kit::fitted(kit::makeText(pc, "PlotCaption", {0, ph / 2 - 50}, {kWidth - 60, 60},
                              say(PracticeTexts::AccuracyPerRun), 36, theme::text, TextAnchor::MiddleLeft),
                22);
    SceneObject& plotArea = kit::makeObject(pc, "Plot", {0, -40}, {kWidth - 60, ph - 150});
    auto& plot = plotArea.addComponent<practice::AccuracyPlot>();
    plot.setRaycastTarget(false);
    plot.colors() = plotColors();
    page.plot = &plot;

    Panel& barsCard =
        kit::makePanel(charts, "BarsCard", {0, barsMid}, {kWidth, kBarsTop - kBarsBottom}, theme::surface, 36);
    barsCard.setRaycastTarget(false);
    SceneObject& bc = barsCard.object();
    const float bh = kBarsTop - kBarsBottom;
    kit::fitted(kit::makeText(bc, "BarsCaption", {0, bh / 2 - 50}, {kWidth - 60, 60}, say(PracticeTexts::ErrorsPerChar),
                              36, theme::text, TextAnchor::MiddleLeft),
                22);
    SceneObject& barsArea = kit::makeObject(bc, "Bars", {0, -40}, {kWidth - 60, bh - 150});
    auto& bars = barsArea.addComponent<practice::ErrorBars>();
    bars.setRaycastTarget(false);
    bars.colors() = plotColors();
    page.bars = &bars;

    // Under the bars: the lowest SNR copied at the pass mark, noise alone and with QSB or QRM.
    page.bandText = &kit::fitted(kit::makeText(charts, "LowestSnr", {0, -700}, {kWidth, 90}, "", 30, theme::text), 20);

    // Under the copy test's button: the last runs and the conditions each was sent under.
    page.runsText = &kit::fitted(kit::makeText(charts, "RunConditions", {0, -1100}, {kWidth, 180}, "", 30,
                                               theme::textDim, TextAnchor::UpperLeft),
                                 18);
    // Beside the copy tests, whatever the lesson: the callsign trainer's best.
    page.trainerText =
        &kit::fitted(kit::makeText(canvas, "TrainerBest", {0, -950}, {kWidth, 44}, "", 30, theme::text), 18);
    // Under it, the echo drill's answers.
    page.echoText = &kit::fitted(kit::makeText(canvas, "EchoBest", {0, -992}, {kWidth, 40}, "", 28, theme::text), 16);
    // At the bottom: how often the weak-character drill brings each of the lesson's characters.
    page.weightsText =
        &kit::fitted(kit::makeText(charts, "FocusWeights", {0, -1235}, {kWidth, 60}, "", 28, theme::textDim), 14);

    page.emptyText = &kit::fitted(kit::makeText(canvas, "EmptyText", {0, 400}, {kWidth - 100, 500},
                                                say(PracticeTexts::EmptyHistory), 48, theme::text),
                                  28);

    // The recognition drill's figures, in place of the charts when chosen in the header.
    Panel& icrCard = kit::makePanel(canvas, "IcrCard", {0, (kPlotTop + kBarsBottom) / 2},
                                    {kWidth, kPlotTop - kBarsBottom}, theme::surface, 36);
    icrCard.setRaycastTarget(false);
    kit::fitted(kit::makeText(icrCard.object(), "IcrCaption", {0, (kPlotTop - kBarsBottom) / 2 - 50}, {kWidth - 60, 60},
                              icrText(IcrTexts::ProgressCaption, platform), 34, theme::text, TextAnchor::MiddleLeft),
                18);
    page.icrTable =
        &kit::fitted(kit::makeText(icrCard.object(), "IcrTable", {0, -50}, {kWidth - 60, kPlotTop - kBarsBottom - 150},
                                   "", 40, theme::text, TextAnchor::UpperLeft),
                     14);
    page.icrCard = &icrCard.object();
    icrCard.object().setActive(false);
    Button& icrView = kit::makeButton(canvas, "IcrViewButton", {450, kHeaderY}, {260, 100},
                                      icrText(IcrTexts::ProgressButton, platform), 32);
    kit::fitted(kit::buttonLabel(icrView), 18);
    icrView.onClick.connect([&page] { page.ToggleRecognition(); });

    Button& copy = kit::makeButton(canvas, "CopyTestButton", {0, -840}, {files ? 580.0f : 800.0f, 160},
                                   say(PracticeTexts::CopyTest), 52, theme::accent, theme::black);
    kit::fitted(kit::buttonLabel(copy), 28);

    if (files) {
        // Last, so that it is drawn over the plot card.
        Panel& note = kit::makePanel(canvas, "TransferNote", {0, 905}, {kWidth, 150}, theme::surfaceRaised, 30);
        page.transferNote = &note.object();
        page.transferLine = &kit::fitted(
            kit::makeText(note.object(), "TransferText", {0, 0}, {kWidth - 50, 130}, "", 36, theme::text), 33);
        note.object().setActive(false);
    }

    prev.onClick.connect([&page] { page.PrevLesson(); });
    next.onClick.connect([&page] { page.NextLesson(); });
    copy.onClick.connect([&page] { page.CopyTest(); });
    back.onClick.connect([&page] { page.Back(); });
}

}  // namespace quorix
