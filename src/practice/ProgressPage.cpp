// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the history into the progress page.
#include "practice/ProgressPage.h"

#include <algorithm>
#include <ctime>
#include <cmath>
#include "engine/core/NumberText.h"
#include <optional>

#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "morse/Alphabet.h"
#include "morse/MorseTables.h"
#include "engine/core/Utf8.h"
#include "practice/FocusDrill.h"
#include "practice/CallTrainer.h"
#include "practice/CallsignTrainer.h"
#include "practice/History.h"
#include "practice/HistoryStore.h"
#include "practice/HistoryTransfer.h"
#include "practice/IcrStats.h"
#include "practice/PracticeVars.h"
#include "practice/ProgressPlots.h"
#include "practice/Scoring.h"
#include "state/AlphabetChoice.h"
#include "state/SceneNames.h"
#include "state/VarsINI.h"
#include "texts/BandTexts.h"
#include "texts/ChoiceTexts.h"
#include "texts/IcrTexts.h"
#include "texts/PracticeTexts.h"
#include "texts/EchoTexts.h"
#include "texts/SourceTexts.h"
#include "texts/TransferTexts.h"

namespace quorix::practice {

ProgressPage::ProgressPage(PracticeVars& vars) : vars_(vars) {}

ProgressPage::~ProgressPage() { *alive_ = false; }

namespace {

// The callsign trainer's sessions: the top speed reached, and the session with the best share
// right (the longer one of equal shares).
std::string trainerSummary(const std::vector<RunRecord>& all, TextSet set) {
    int top = 0, bestRight = 0, bestTried = 0;
    double bestShare = -1;
    for (const RunRecord& r : all) {
        if (r.source != CallTrainer::kSourceName) continue;
        top = std::max(top, CallSpeed{r.speedLevel, static_cast<float>(r.toneFactor)}.wordsPerMinute());
        const int tried = static_cast<int>(std::count(r.sent.begin(), r.sent.end(), ' ')) + (r.sent.empty() ? 0 : 1);
        const int right = static_cast<int>(std::lround(r.accuracy * tried / 100.0));
        if (r.accuracy > bestShare || (r.accuracy == bestShare && tried > bestTried)) {
            bestShare = r.accuracy;
            bestRight = right;
            bestTried = tried;
        }
    }
    if (bestShare < 0) return sourceText(SourceTexts::NoTrainer, set);
    return sourceText(SourceTexts::Best, set,
                      {std::to_string(top), std::to_string(bestRight), std::to_string(bestTried)});
}

// The recognition drill's figures for the lesson's characters: the median reaction and the share
// right over every answer, then drill by drill (the last few, oldest first).
std::string recognitionTable(const std::vector<std::string>& characters, const std::vector<IcrAnswer>& answers,
                             TextSet set) {
    constexpr std::size_t kSessionsShown = 4;
    std::string out = icrText(IcrTexts::PerCharacter, set);
    bool any = false;
    for (const IcrSummary& s : IcrStats::summarize(characters, answers)) {
        if (s.answers == 0) continue;
        any = true;
        out += "\n" + s.character + "   " +
               (s.medianMs < 0 ? std::string("\u2014") : std::to_string(s.medianMs) + "\u00a0ms") + "   " +
               practicePercent(std::to_string(std::lround(100 * s.shareRight())), set);
        const std::size_t from =
            s.medianBySession.size() > kSessionsShown ? s.medianBySession.size() - kSessionsShown : 0;
        std::string trend;
        for (std::size_t i = from; i < s.medianBySession.size(); ++i) {
            if (!trend.empty()) trend += " \u2192 ";
            const int m = s.medianBySession[i];
            trend += (m < 0 ? std::string("\u2014") : std::to_string(m)) + " (" +
                     practicePercent(std::to_string(std::lround(100 * s.shareBySession[i])), set) + ")";
        }
        if (s.medianBySession.size() > 1) out += "     " + trend;
    }
    return any ? out : icrText(IcrTexts::NoAnswers, set);
}

// The echo drill's answers: how many, the share right and the mean sending score.
std::string echoSummary(const std::vector<RunRecord>& answers, TextSet set) {
    if (answers.empty()) return quorix::echoText(EchoTexts::NoAnswers, set);
    double right = 0, score = 0, scored = 0;
    for (const RunRecord& r : answers) {
        right += r.exactShare >= 100 ? 1 : 0;
        // Answers with nothing the hand timed have no score.
        if (r.echo.score >= 0) {
            score += r.echo.score;
            ++scored;
        }
    }
    const double n = static_cast<double>(answers.size());
    return quorix::echoText(EchoTexts::Summary, set,
                            {std::to_string(answers.size()), std::to_string(std::lround(100 * right / n)),
                             scored > 0 ? std::to_string(std::lround(score / scored)) : std::string("\u2013")});
}

}  // namespace

// Fills the progress page for one lesson from the stored history. refresh() does all the reading
// and drawing, and runs at start and after a step to another lesson. Error rates are not stored:
// they are worked out again by scoring the sent and copied texts of recent runs. The selected
// lesson lives in VarsINI::idLesson, one above the number shown, and the copy test started from
// here uses the same value.
void ProgressPage::start() { refresh(); }

namespace {

// quorix-history-2027-01-04.json, by the day in UTC.
std::string exportName() {
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    gmtime_r(&now, &day);
    char name[40];
    std::strftime(name, sizeof name, "quorix-history-%Y-%m-%d.json", &day);
    return name;
}

std::string importedText(const ImportOutcome& o, bool durable, TextSet set) {
    using Kind = ImportOutcome::Kind;
    if (o.kind == Kind::Malformed) return transferText(TransferTexts::NotAnExport, set);
    if (o.kind == Kind::Newer) return transferText(TransferTexts::NewerExport, set);
    if (o.kind == Kind::WriteFailed || !durable) return transferText(TransferTexts::NotImported, set);
    std::string text =
        practiceFill(transferText(TransferTexts::Imported, set), "added", std::to_string(o.counts.added));
    text = practiceFill(std::move(text), "present", std::to_string(o.counts.present));
    if (o.counts.conflicts > 0)
        text += " " + practiceFill(transferText(TransferTexts::Conflicts, set), "conflicts",
                                   std::to_string(o.counts.conflicts));
    return text;
}

}  // namespace

void ProgressPage::tell(const std::string& text) {
    if (transferLine) transferLine->setText(text);
    if (transferNote) transferNote->setActive(!text.empty());
}

void ProgressPage::Export() {
    if (transferring_) return;
    if (!store_) store_ = &runtime().appService<HistoryStore>(runtime());
    transferring_ = true;
    tell("");
    auto json = std::make_shared<std::string>();
    auto read = std::make_shared<bool>(false);
    const std::weak_ptr<bool> alive = alive_;
    store_->withHistory(
        [json, read](History& h) { *read = exportHistory(h, *json); },
        [this, alive, json, read](bool) {
            const auto a = alive.lock();
            if (!a || !*a) return;
            const TextSet set = currentTextSet(runtime().platform());
            if (!*read) {
                transferring_ = false;
                tell(transferText(TransferTexts::NotExported, set));
                return;
            }
            runtime().platform().offerFile(exportName(), "application/json", *json, [this, alive, set](bool offered) {
                const auto b = alive.lock();
                if (!b || !*b) return;
                transferring_ = false;
                tell(transferText(offered ? TransferTexts::Exported : TransferTexts::NotExported, set));
            });
        });
}

void ProgressPage::Import() {
    if (transferring_) return;
    if (!store_) store_ = &runtime().appService<HistoryStore>(runtime());
    const std::weak_ptr<bool> alive = alive_;
    runtime().platform().pickFile(".json,application/json", [this, alive](std::optional<std::string> bytes) {
        const auto a = alive.lock();
        if (!a || !*a || !bytes || transferring_) return;
        transferring_ = true;
        tell(transferText(TransferTexts::Importing, currentTextSet(runtime().platform())));
        auto outcome = std::make_shared<ImportOutcome>();
        store_->withHistory([outcome, text = std::move(*bytes)](History& h) { *outcome = importHistory(h, text); },
                            [this, alive, outcome](bool durable) {
                                const auto b = alive.lock();
                                if (!b || !*b) return;
                                transferring_ = false;
                                tell(importedText(*outcome, durable, currentTextSet(runtime().platform())));
                                if (outcome->kind == ImportOutcome::Kind::Done) refresh();
                            });
    });
}

void ProgressPage::ToggleRecognition() {
    icrView_ = !icrView_;
    applyView();
}

void ProgressPage::applyView() {
    if (charts) charts->setActive(!icrView_ && runs_ > 0);
    if (emptyText) emptyText->setEnabled(!icrView_ && runs_ == 0);
    if (icrCard) icrCard->setActive(icrView_);
}

void ProgressPage::refresh() {
    const TextSet set = currentTextSet(runtime().platform());
    const int lesson = VarsINI::idLesson >= 2 ? VarsINI::idLesson - 1 : 1;
    if (lessonText) lessonText->setText(practiceLesson(lesson, set));
    if (!store_) store_ = &runtime().appService<HistoryStore>(runtime());
    reading_ = true;
    // A page already filled keeps its drawings until the answer comes, so paging does not flash.
    if (!filled_) {
        if (charts) charts->setActive(false);
        if (emptyText) {
            emptyText->setText(practiceText(PracticeTexts::Reading, set));
            emptyText->setEnabled(true);
        }
    }
    const std::uint64_t asked = ++asked_;
    const std::weak_ptr<bool> alive = alive_;
    const std::string alphabet(chosenAlphabet(runtime().preferences()).id());
    store_->readProgress(lesson, kRecentRuns, alphabet, CallTrainer::kSourceName,
                         [this, alive, asked, lesson](const History::Progress& p) {
                             const auto a = alive.lock();
                             if (a && *a && asked == asked_) show(lesson, p);
                         });
}

void ProgressPage::show(int lesson, const History::Progress& p) {
    const TextSet set = currentTextSet(runtime().platform());
    reading_ = false;
    filled_ = true;
    runs_ = p.points.size();

    // The lesson's characters in the chosen alphabet, each with its errors over the last runs in it.
    const morse::Alphabet& alphabet = chosenAlphabet(runtime().preferences());
    const std::vector<RunRecord>& recentRuns = p.recentInAlphabet;
    std::vector<CharTally> total;
    for (const RunRecord& r : recentRuns) addTallies(total, scoreCopy(r.sent, r.copied).tallies);
    std::vector<ErrorBars::Bar> barList;
    for (int n = 1; n <= lesson + 1; ++n) {
        const std::string_view text = alphabet.kochText(n);
        std::size_t i = 0;
        const char32_t ch = engine::utf8::decode(text, i);
        ErrorBars::Bar b{ch};
        for (const CharTally& t : total)
            if (t.ch == ch) {
                b.sent = t.sent;
                b.rate = t.errorRate();
            }
        barList.push_back(b);
    }
    if (bars) bars->setBars(std::move(barList));
    if (plot) {
        plot->setPercentSuffix(practiceText(PracticeTexts::Percent, set));
        plot->setPoints(p.points);
    }
    if (bandText) {
        const auto shown = [&](const std::optional<float>& snr) {
            if (!snr) return quorix::bandText(BandTexts::NotYet, set);
            std::string number = engine::numberText(*snr);
            if (number[0] == '-') number = "\u2212" + number.substr(1);
            return number + "\u00a0dB";
        };
        bandText->setText(quorix::bandText(BandTexts::LowestSnr, set) + " " +
                          quorix::bandText(BandTexts::NoiseOnly, set) + " " + shown(p.snrNoiseOnly) + " \u00b7 " +
                          quorix::bandText(BandTexts::WithFading, set) + " " + shown(p.snrWithFadingOrQrm));
    }
    // Why new runs cannot be stored, when they cannot.
    std::string why;
    switch (store_->notice()) {
        case History::Notice::ReadOnly: why = practiceText(PracticeTexts::HistoryReadOnly, set); break;
        case History::Notice::DiskFull: why = practiceText(PracticeTexts::HistoryDiskFull, set); break;
        case History::Notice::Locked: why = practiceText(PracticeTexts::HistoryLocked, set); break;
        case History::Notice::Newer: why = practiceText(PracticeTexts::Newer, set); break;
        case History::Notice::NotWritable: why = practiceText(PracticeTexts::NotStored, set); break;
        default: break;
    }
    if (runsText) {
        std::vector<std::string> kept;
        for (const RunRecord& r : store_->pending()) kept.push_back(r.uid);
        // Newest first: the run just finished heads the list.
        std::string list = quorix::bandText(BandTexts::LastRuns, set);
        std::size_t listed = 0;
        for (auto it = p.recent.rbegin(); it != p.recent.rend() && listed < kListedRuns; ++it, ++listed) {
            list += "\n" + practicePercent(formatAccuracy(it->accuracy), set) + " \u00b7 " +
                    (it->band.any() ? quorix::describeBand(it->band) : quorix::bandText(BandTexts::NoConditions, set));
            if (std::find(kept.begin(), kept.end(), it->uid) != kept.end())
                list += " \u00b7 " + practiceText(PracticeTexts::NotSavedYet, set);
        }
        if (!why.empty()) list += "\n" + why;
        runsText->setText(list);
    }
    if (trainerText) trainerText->setText(trainerSummary(p.fromSource, set));
    if (echoText) echoText->setText(echoSummary(p.echoAnswers, set));
    if (weightsText) {
        std::string line = choiceText(ChoiceTexts::Weights, set);
        for (const FocusWeight& w : FocusDrill::weights(alphabet, lesson, recentRuns)) {
            line += "  " + w.character + "\u00a0" + engine::fixedText(static_cast<double>(w.weight) / 1000, 1);
        }
        weightsText->setText(line);
    }
    if (icrTable) {
        std::vector<std::string> characters;
        for (std::string_view c : alphabet.lessonCharacters(lesson)) characters.emplace_back(c);
        icrTable->setText(recognitionTable(characters, p.icr, set));
    }
    if (emptyText) {
        std::string empty = practiceText(PracticeTexts::EmptyHistory, set);
        if (!why.empty()) empty += "\n\n" + why;
        emptyText->setText(empty);
    }
    applyView();
}

void ProgressPage::PrevLesson() {
    // Stops at 2, which is lesson 1; 3 is the lowest value that can still step down.
    if (VarsINI::idLesson >= 3) --VarsINI::idLesson;
    refresh();
}

void ProgressPage::NextLesson() {
    if (VarsINI::idLesson <= 55) ++VarsINI::idLesson;
    refresh();
}

void ProgressPage::CopyTest() {
    if (VarsINI::idLesson < 2) VarsINI::idLesson = 2;
    vars_.copyTest = true;
    runtime().loadScene(scenes::kKey);
}

void ProgressPage::Back() { runtime().loadScene(scenes::kMenu); }

}  // namespace quorix::practice
